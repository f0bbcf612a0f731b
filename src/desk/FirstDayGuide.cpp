/*
 * Works out the next step of the first day from the state of the desk, the queue and the computer,
 * and shows its text. Update asks NextStep every frame; NextStep first notes what the player has
 * done, then returns the id of the first step still open. An empty id hides the box.
 */
#include "desk/FirstDayGuide.h"

#include "desk/Comparison.h"
#include "desk/Computer.h"
#include "desk/Immigrant.h"
#include "desk/ImmigrantManager.h"
#include "desk/Papers.h"
#include "desk/Passport.h"
#include "desk/PlayerDeskController.h"
#include "desk/WorkDeskManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/GuideOption.h"
#include "shell/StoredKeys.h"
#include "shell/Words.h"

ENG_REGISTER(FirstDayGuide)

void FirstDayGuide::Reflect(eng::ComponentBuilder<FirstDayGuide>& b) {
    b.Field("box", &FirstDayGuide::box)
        .Field("stepText", &FirstDayGuide::stepText)
        .Field("work", &FirstDayGuide::work)
        .Field("queue", &FirstDayGuide::queue)
        .Field("desk", &FirstDayGuide::desk)
        .Field("computer", &FirstDayGuide::computer)
        .Field("comparison", &FirstDayGuide::comparison)
        .Method("Close", &FirstDayGuide::Close);
}

// Only stores the key; the next Update finds it set, gets an empty step and hides the box.
void FirstDayGuide::Close() {
    eng::Prefs::SetInt(kClosedKey, shell::kYes);
}

namespace {
bool Shown(const eng::Ref<eng::GameObject>& g) {
    const eng::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}
bool IsPassport(const eng::Ref<eng::GameObject>& g) {
    const eng::GameObject* o = g.get();
    return o && o->GetComponent<Passport>();
}
}  // namespace

std::string FirstDayGuide::NextStep() {
    const WorkDeskManager* w = work.get();
    const ImmigrantManager* q = queue.get();
    const PlayerDeskController* d = desk.get();
    const Computer* pc = computer.get();
    if (!w || !q || !d || !pc) return {};
    // Nothing is noted while the guide is away, as this returns before the flags below are
    // updated.
    if (q->section != 1 || shell::IsSet(eng::Prefs::GetInt(kClosedKey)) ||
        !GuideOption::GuideWanted())
        return {};
    const ImmigrantManager::ShiftFigures f = q->Figures();
    // What the player has done so far today.
    readRule_ = readRule_ || Shown(pc->announcementPanel);
    // These flags only ever turn on. The passport leaves the hand and the result text can be
    // emptied again, yet the step must not go back.
    tookPassport_ = tookPassport_ || IsPassport(d->movingObj) || IsPassport(d->movingObj2);
    if (const Comparison* c = comparison.get(); c && c->comparingResultText)
        compared_ = compared_ || !c->comparingResultText->text.empty();
    // Null entries are skipped, and the scan stops once a stamp has been seen, so the flag
    // outlives the passport.
    if (const Immigrant* im = q->activeImmigrant.get(); im && im->papers && !stamped_)
        for (const auto& doc : im->papers->spawnedPapers)
            if (const Passport* p = doc ? doc->GetComponent<Passport>() : nullptr)
                stamped_ = stamped_ || p->approved || p->denied;

    if (!w->isWork && !q->dayEnd) return "guide.sit";
    // At the day's end a seated officer is told to shut down an open computer, then to go home;
    // once he stands up, the guide is empty.
    if (q->dayEnd) return w->isWork ? (pc->isOpen ? "guide.shutdown" : "guide.home") : "";
    if (!readRule_) return "guide.computer";
    // Only the first citizen is guided step by step; after him the queue line stays until the day
    // ends.
    if (f.seen == 0) {
        if (!q->activeImmigrant) return "guide.call";
        if (!tookPassport_) return "guide.passport";
        // Two fields are compared only where the citizen brought two papers.
        const Immigrant* im = q->activeImmigrant.get();
        const bool pair = im && im->papers && im->papers->spawnedPapers.size() >= 2;
        // With one paper this is passed over, and a stamp given without comparing skips it too.
        if (pair && !compared_ && !stamped_) return "guide.compare";
        if (!stamped_) return "guide.stamp";
        return "guide.give";
    }
    return "guide.queue";
}

void FirstDayGuide::Update() {
    const std::string next = NextStep();
    // Out of the way while the officer works at the computer's screen.
    const Computer* pc = computer.get();
    // Hides only the box; the step still moves on behind the computer's screen.
    const bool show = !next.empty() && !(pc && pc->InView());
    if (eng::GameObject* b = box.get(); b && b->activeSelf() != show) b->SetActive(show);
    // The text is looked up only when the step changes.
    if (next == step_) return;
    step_ = next;
    if (eng::Text* t = stepText.get(); t && !step_.empty())
        shell::ApplyChosen(t->text, shell::WordTexts(shell::ControlId(step_)));
}
