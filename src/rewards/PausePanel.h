#pragma once
// The pause panel over the game: resume, restart the day (one stamina), or
// go home to the menu keeping the game in progress. The game stands still
// while it is shown.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Button;
}

class PausePanel : public BasePanel {
    ENG_COMPONENT(PausePanel)
public:
    PausePanel() { sceneBound = true; }
    eng::Ref<eng::Button> restartBtn, homeBtn, resumeBtn;

    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Restart();
    void GoHome();
    void Resume();
    // Leaves the game, saved, as the menu's Exit does.
    void QuitGame();

    static void Reflect(eng::ComponentBuilder<PausePanel>& b);
};

namespace rewards {
// Restarts the running day for one stamina point, hiding `panel`; without
// stamina shows the stamina panel instead and the game runs on.
void RestartDay(const char* panel);
}  // namespace rewards
