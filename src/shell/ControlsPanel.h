#pragma once
// The controls sheet: the keys and the mouse for walking, for the desk, for
// the computer and for the car, in the player's language. The pause panel
// and the menu's options open it (a ControlsButton), and a new game's first
// sit-down at the desk opens it once by itself. OK closes it.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Text;
}  // namespace eng

class ControlsPanel : public BasePanel {
    ENG_COMPONENT(ControlsPanel)
public:
    eng::Ref<eng::Text> title, walkTitle, walk, deskTitle, desk, computerTitle, computer, carTitle,
        car, okLabel;

    static ControlsPanel* Show();
    // At a new game's first sit-down: shows the sheet once, as the new game
    // asked (NewGameReset), and never again in that game.
    static void ShowOnce();
    void Fill();

    static void Reflect(eng::ComponentBuilder<ControlsPanel>& b);
};

// A button's helper that opens the controls sheet, first putting away the
// dialog it sits in when that dialog would cover the sheet (`closes`).
class ControlsButton : public eng::Behaviour {
    ENG_COMPONENT(ControlsButton)
public:
    eng::Ref<eng::GameObject> closes;

    void Open();
    static void Reflect(eng::ComponentBuilder<ControlsButton>& b) {
        b.Field("closes", &ControlsButton::closes).Method("Open", &ControlsButton::Open);
    }
};
