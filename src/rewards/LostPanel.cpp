/*
 * Shows the end of a lost game and leads out of it by a restart or by the menu. Restart leaves the
 * stamina check, scene load and hiding to rewards::RestartDay, while GoHome hands its work to the
 * loading panel as a callback. The placement reported to the channel follows the panel: lost when
 * shown, in-game when hidden.
 */
#include "rewards/LostPanel.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/ChannelService.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "rewards/PausePanel.h"
#include "shell/AudioManager.h"
#include "shell/LoadPanel.h"
#include "shell/ShellAudio.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"

ENG_REGISTER(LostPanel)

void LostPanel::Reflect(eng::ComponentBuilder<LostPanel>& b) {
    ReflectBase(b);
    b.Field("restartBtn", &LostPanel::restartBtn)
        .Field("homeBtn", &LostPanel::homeBtn)
        .Method("Restart", &LostPanel::Restart)
        .Method("GoHome", &LostPanel::GoHome);
}

void LostPanel::ShowPanel() {
    BasePanel::ShowPanel();
    shell::ShellAudio::Instance().PlaySound("Sounds/Lost");
    eng::Services::Channel().ReportOperation(4);
    eng::Services::Channel().ReportPlacement(eng::Placement::kLost);
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    eng::Services::Channel().ReportPlacement(eng::Placement::kInGame);
}

void LostPanel::Restart() {
    rewards::RestartDay("LostPanel");
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}

void LostPanel::GoHome() {
    eng::Time::SetTimeScale(1);
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>()) {
        // The callback captures nothing of this panel, so it can run whatever has become of it by
        // then.
        load->Run([] {
            // Through the shell's player: the scene and its catalogue are
            // about to go, the click must not go with them.
            if (AudioManager* am = AudioManager::Instance.get())
                shell::ShellAudio::Instance().PlaySound(am->gamblingClick, 1);
            UIManager::Instance().HidePanel("LostPanel");
            // MainPanel reads this key to offer "Continue" and to ask before a new game, so it
            // goes before the menu scene is loaded.
            eng::Prefs::DeleteKey(shell::keys::kGameStart);
            eng::Scenes::LoadScene("Menu");
            // Reported after the hiding, because HidePanel of this class reports in-game.
            eng::Services::Channel().ReportPlacement(eng::Placement::kHome);
        });
    }
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}
