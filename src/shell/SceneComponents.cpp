/*
 * Brings up each scene's panels through the shared UIManager when the scene's root component
 * starts. The start, menu and loading scenes also set the clock back to normal speed, as the
 * options menu can stop it. The game scene puts off its report and its progress mark to a delayed
 * call.
 */
#include "shell/SceneComponents.h"

#include "engine/core/Time.h"
#include "engine/services/ChannelService.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "shell/LoadPanel.h"
#include "shell/ShellAudio.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"

ENG_REGISTER(StartScene)
ENG_REGISTER(MenuScene)
ENG_REGISTER(GameScene)
ENG_REGISTER(LoadScene)
ENG_REGISTER(FDScene)
ENG_REGISTER(FDYScene)

void StartScene::Start() {
    eng::Time::SetTimeScale(1);
    UIManager::Instance().ShowPanel("StartPanel");
    shell::ShellAudio::Instance().PlayMusic(music);
}

void MenuScene::Start() {
    eng::Time::SetTimeScale(1);
    UIManager::Instance().ShowPanel("MainPanel");
    eng::Services::Channel().ReportOperation(1);
}

void GameScene::Start() {
    UIManager::Instance().ShowPanel("GamePanel");
    Invoke(&GameScene::ShowAd, 0.5f);
}

// Runs half a second after Start, through Invoke. Only a stored value below 5 is replaced: 3
// becomes kYes, while 7 is kept.
void GameScene::ShowAd() {
    eng::Services::Channel().ReportOperation(2);
    // A game is under way from now on: the menu offers to continue it. The
    // day's own manager writes the same when it is in the scene.
    if (eng::Prefs::GetInt(shell::keys::kGameStart) < 5)
        eng::Prefs::SetInt(shell::keys::kGameStart, shell::kYes);
}

void LoadScene::Start() {
    eng::Time::SetTimeScale(1);
    UIManager::Instance().HidePanel("MainPanel");
    UIManager::Instance().HidePanel("GamePanel");
    // Run is called only when ShowPanel gives back a LoadPanel.
    if (auto* p = UIManager::Instance().ShowPanel<LoadPanel>()) p->Run({});
}

void FDScene::Start() {
    UIManager::Instance().ShowPanel("FDPanel");
}

void FDYScene::Start() {
    UIManager::Instance().ShowPanel("FDYPanel");
}
