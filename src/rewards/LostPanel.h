#pragma once
// The lost panel of the endings: restart the day (one stamina) or go home,
// which ends the game in progress ("Continue" is gone from the menu).

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Button;
}

class LostPanel : public BasePanel {
    ENG_COMPONENT(LostPanel)
public:
    LostPanel() { sceneBound = true; }
    eng::Ref<eng::Button> restartBtn, homeBtn;

    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Restart();
    void GoHome();

    static void Reflect(eng::ComponentBuilder<LostPanel>& b);
};
