/*
 * Opens the controls sheet and writes its labels from the table of words. Both ways in, the
 * button's Open and the one-time ShowOnce, go through Show, which gets the panel from the manager
 * and then calls Fill. ShowOnce depends on a stored flag that it removes as it uses it.
 */
#include "shell/ControlsPanel.h"

#include <string>

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"
#include "shell/Words.h"

ENG_REGISTER(ControlsPanel)
ENG_REGISTER(ControlsButton)

void ControlsPanel::Reflect(eng::ComponentBuilder<ControlsPanel>& b) {
    ReflectBase(b);
    b.Field("title", &ControlsPanel::title)
        .Field("walkTitle", &ControlsPanel::walkTitle)
        .Field("walk", &ControlsPanel::walk)
        .Field("deskTitle", &ControlsPanel::deskTitle)
        .Field("desk", &ControlsPanel::desk)
        .Field("computerTitle", &ControlsPanel::computerTitle)
        .Field("computer", &ControlsPanel::computer)
        .Field("carTitle", &ControlsPanel::carTitle)
        .Field("car", &ControlsPanel::car)
        .Field("okLabel", &ControlsPanel::okLabel);
}

ControlsPanel* ControlsPanel::Show() {
    ControlsPanel* p = UIManager::Instance().ShowPanel<ControlsPanel>();
    // The labels are written again at each showing, so a language changed in between is picked up.
    if (p) p->Fill();
    return p;
}

void ControlsButton::Open() {
    if (eng::GameObject* d = closes.get()) d->SetActive(false);
    ControlsPanel::Show();
}

void ControlsPanel::ShowOnce() {
    if (!shell::IsSet(eng::Prefs::GetInt(shell::keys::kControlsPending))) return;
    // The flag goes before the sheet opens, so a second call finds it unset and returns early.
    eng::Prefs::DeleteKey(shell::keys::kControlsPending);
    Show();
}

void ControlsPanel::Fill() {
    const std::pair<const eng::Ref<eng::Text>*, const char*> texts[] = {
        {&title, "controls.title"},       {&walkTitle, "controls.walk.title"},
        {&walk, "controls.walk"},         {&deskTitle, "controls.desk.title"},
        {&desk, "controls.desk"},         {&computerTitle, "controls.computer.title"},
        {&computer, "controls.computer"}, {&carTitle, "controls.car.title"},
        {&car, "controls.car"},           {&okLabel, "shift.ok"},
    };
    // The table holds pointers to the Ref members, and a label that isn't assigned is skipped, so
    // a layout may leave some out.
    for (const auto& [text, id] : texts)
        if (eng::Text* t = text->get()) t->text = shell::WordOrEnglish(id);
}
