/*
 * Keeps the family's sickness counters and lets the officer cure a member he looks at. The
 * member's tag picks the counter: Health reads it to choose the text, icons and prompt, and
 * GiveMedicine resets it to zero in exchange for one medicine. Both reach the panel through the
 * ray.
 */
#include "day/SleepPanel.h"

#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

ENG_REGISTER(SleepPanel)

void SleepPanel::Reflect(eng::ComponentBuilder<SleepPanel>& b) {
    b.Field("uncleSickPoint", &SleepPanel::uncleSickPoint)
        .Field("wifeSickPoint", &SleepPanel::wifeSickPoint)
        .Field("sonSickPoint", &SleepPanel::sonSickPoint)
        .Field("motherinLawSickPoint", &SleepPanel::motherinLawSickPoint);
}

// The pointer leads into this panel's own field, so a write through it changes the member's state
// directly.
int* SleepPanel::SickPoint(std::string_view memberTag) {
    if (memberTag == "uncle") return &uncleSickPoint;
    if (memberTag == "wife") return &wifeSickPoint;
    if (memberTag == "son") return &sonSickPoint;
    if (memberTag == "mother") return &motherinLawSickPoint;
    return nullptr;
}

namespace {

// A member of the family at home: the ray shows his health, and a sick one
// takes the medicine the officer carries.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

int* SickPointOf(PlayerRaycast& ray, const eng::GameObject& member) {
    SleepPanel* panel = ray.sleepPanel.get();
    return panel ? panel->SickPoint(member.tag) : nullptr;
}

shell::UseOffer Health(PlayerRaycast& ray, eng::GameObject& member) {
    shell::UseOffer o;
    const int* sick = SickPointOf(ray, member);
    // Without a panel or a known tag the offer stays at its defaults, and the text and icons are
    // left untouched.
    if (!sick) return o;
    eng::Text* line = ray.familySitutationText.get();
    // The limit itself still counts as healthy: 10 is well, 11 is ill.
    o.usable = *sick > SleepPanel::kIll;
    if (line)
        shell::ApplyChosen(line->text, shell::WordTexts(o.usable ? "walk.family.infected"
                                                                 : "walk.family.healthy"));
    Show(ray.healthIcon, true);
    Show(ray.giveMedicineIcon, o.usable);
    if (o.usable) o.prompt = shell::Word("walk.family.givemedicine");
    return o;
}

void GiveMedicine(PlayerRaycast& ray, eng::GameObject& member) {
    int* sick = SickPointOf(ray, member);
    if (!sick) return;
    // With no medicine left the counter stays as it is and ShowCurePotion is called instead.
    if (ray.medicineCount() < 1) {
        ray.ShowCurePotion();
        return;
    }
    ray.AddMedicine(-1);
    *sick = 0;
    Show(ray.giveMedicineIcon, false);
    AudioManager::Play(&AudioManager::drinkPotion, 0.5f, 0.0f);
}

// One pair of functions serves all four rows, since each finds its counter from the object's own
// tag.
shell::UseRow<PlayerRaycast> Member(const char* tag) {
    return {tag, Health, GiveMedicine};
}

const shell::UseRow<PlayerRaycast> kFamilyRows[] = {Member("mother"), Member("son"), Member("wife"),
                                                    Member("uncle")};

}  // namespace
