/*
 * Stops the game by setting the time scale to 0 while the panel shows, and sets it back to 1 on
 * the way out. Resume leaves that to HidePanel, while RestartDay and GoHome set it themselves
 * before anything else. A restart takes one stamina point and reloads the active scene; going home
 * takes none and loads the menu from a callback given to LoadPanel.
 */
#include "rewards/PausePanel.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/ChannelService.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "rewards/BrawnManager.h"
#include "shell/LoadPanel.h"
#include "shell/ShellAudio.h"
#include "shell/UIManager.h"

ENG_REGISTER(PausePanel)

namespace rewards {
void RestartDay(const char* panel) {
    eng::Time::SetTimeScale(1);
    BrawnManager& bm = BrawnManager::Instance();
    // With 1 point left the restart goes ahead and leaves 0. With 0 the function returns here,
    // before a point is taken, the scene reloaded or `panel` hidden.
    if (bm.Brawns() <= 0) {
        UIManager::Instance().ShowPanel("BrawnPanel");
        return;
    }
    bm.SetBrawns(bm.Brawns() - 1);
    eng::Scenes::LoadScene(eng::Scenes::GetActiveScene().name);
    UIManager::Instance().HidePanel(panel);
    eng::Services::Channel().ReportPlacement(eng::Placement::kInGame);
}
}  // namespace rewards

void PausePanel::Reflect(eng::ComponentBuilder<PausePanel>& b) {
    ReflectBase(b);
    b.Field("restartBtn", &PausePanel::restartBtn)
        .Field("homeBtn", &PausePanel::homeBtn)
        .Field("resumeBtn", &PausePanel::resumeBtn)
        .Method("Restart", &PausePanel::Restart)
        .Method("GoHome", &PausePanel::GoHome)
        .Method("Resume", &PausePanel::Resume)
        .Method("QuitGame", &PausePanel::QuitGame);
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    eng::Time::SetTimeScale(0);
    eng::Services::Channel().ReportPlacement(eng::Placement::kPause);
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    // Time runs again at once, not when the fade ends: the fade keeps to real time, and cellBack
    // comes only after it.
    eng::Time::SetTimeScale(1);
}

void PausePanel::Restart() {
    rewards::RestartDay("PausePanel");
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}

void PausePanel::GoHome() {
    eng::Time::SetTimeScale(1);
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>()) {
        // Hiding the panel, loading the menu and reporting the placement sit in one callback, so
        // they happen in this order when LoadPanel runs it.
        load->Run([] {
            UIManager::Instance().HidePanel("PausePanel");
            eng::Scenes::LoadScene("Menu");
            eng::Services::Channel().ReportPlacement(eng::Placement::kHome);
        });
    }
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}

void PausePanel::QuitGame() {
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
    eng::Services::Channel().RequestQuit();
}

void PausePanel::Resume() {
    UIManager::Instance().HidePanel("PausePanel");
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}
