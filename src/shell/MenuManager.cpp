/*
 * Runs the menu from the stored keys: Start brings the slider, the mixer, the Continue button and
 * the language in line with them, and the handlers bound in Reflect do the rest. New Game either
 * opens the check window or resets at once; the window's okay button resets too, while Continue
 * doesn't. All three ways end in StartGame, which hands over to the scene loader. References left
 * empty in the scene are skipped, so a menu without some of its parts still works.
 */
#include "shell/MenuManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "shell/LanguagePanel.h"
#include "shell/MasterVolume.h"
#include "shell/NewGame.h"
#include "shell/SceneLoader.h"
#include "shell/ShellAudio.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(MenuManager)

void MenuManager::Reflect(eng::ComponentBuilder<MenuManager>& b) {
    // The mixerVolume property reads the mixer's decibels, and its setter drops what is written;
    // the level changes through SetVolume.
    b.Field("newGameButton", &MenuManager::newGameButton)
        .Field("continueBtn", &MenuManager::continueBtn)
        .Field("checkWindow", &MenuManager::checkWindow)
        .Field("optionsPanel", &MenuManager::optionsPanel)
        .Field("mySource", &MenuManager::mySource)
        .Field("clipButton", &MenuManager::clipButton)
        .Field("sceneLoader", &MenuManager::sceneLoader)
        .Field("volumeSlider", &MenuManager::volumeSlider)
        .Field("audioMixer", &MenuManager::audioMixer)
        .Field("languagePanel", &MenuManager::languagePanel)
        .Field("adsDelete", &MenuManager::adsDelete)
        .Property<float>(
            "mixerVolume", [](const MenuManager& m) { return shell::MixerDb(m.audioMixer.get()); },
            [](MenuManager&, float) {})
        .Method("OpenOptionsPanel", &MenuManager::OpenOptionsPanel)
        .Method("CloseOptionsPanel", &MenuManager::CloseOptionsPanel)
        .Method("ButtonSfx", &MenuManager::ButtonSfx)
        .Method("ExitGame", &MenuManager::ExitGame)
        .Method("NewGameButton", &MenuManager::NewGameButton)
        .Method("CheckWindowOkayButton", &MenuManager::CheckWindowOkayButton)
        .Method("CheckWindowCancelButton", &MenuManager::CheckWindowCancelButton)
        .Method("ContinueButton", &MenuManager::ContinueButton)
        .Method("StartGame", &MenuManager::StartGame)
        .Method("SetVolume", &MenuManager::SetVolume);
}

void MenuManager::Start() {
    using eng::Prefs;
    // Read once and kept: a reset deletes every key, and NewGameReset writes this one back only
    // from the copy held here.
    adsDelete = shell::IsSet(Prefs::GetInt(shell::keys::kNoAds));
    eng::Time::SetTimeScale(1);
    // "Continue" is offered for anything above 4: a game at 5 can be
    // continued, though the game scene restores its day only above 5.
    if (continueBtn) continueBtn->interactable = Prefs::GetInt(shell::keys::kGameStart) > 4;
    // Without notifying, so that placing the handle doesn't count as a change by the player; the
    // mixer gets the level from the next call instead.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(shell::StoredVolume());
    shell::ApplyStoredVolume(audioMixer.get());
    // The first start opens in the device's language (Simplified Chinese on
    // a Chinese device, else English); after that the language is the one
    // the player chose, until he picks another.
    if (!shell::ChosenLanguage())
        shell::WriteLanguageKeys(eng::Application::systemLanguage() == eng::SystemLanguage::Chinese
                                     ? shell::LanguageIndex::SimplifiedChinese
                                     : shell::LanguageIndex::English);
}

void MenuManager::OpenOptionsPanel() {
    if (optionsPanel) optionsPanel->SetActive(true);
}

void MenuManager::CloseOptionsPanel() {
    if (optionsPanel) optionsPanel->SetActive(false);
}

void MenuManager::ButtonSfx() {
    // Through the shell's player, which outlives the menu: the click of the
    // button that leaves the menu is still heard in the next scene.
    if (clipButton) shell::ShellAudio::Instance().PlaySound(clipButton, 0.6f);
}

// Only asks the channel to quit; nothing is closed here.
void MenuManager::ExitGame() {
    eng::Services::Channel().RequestQuit();
}

void MenuManager::NewGameReset() {
    // MenuTranslator copies the chosen language into languageInt every frame. Numbers 1 to 7 are
    // taken as they are; 0, a number outside the range such as 8, or a missing panel gives
    // English, so the cast can't make a language that doesn't exist.
    int chosen = languagePanel ? languagePanel->languageInt : 0;
    auto lang = chosen >= 1 && chosen <= 7 ? static_cast<shell::LanguageIndex>(chosen)
                                           : shell::LanguageIndex::English;
    shell::NewGameReset(adsDelete, shell::NewGameLanguage::Chosen(lang));
}

void MenuManager::NewGameButton() {
    // A game marked as started isn't wiped yet: only the window opens, and the reset waits for its
    // okay button.
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kGameStart))) {
        if (checkWindow) checkWindow->SetActive(true);
        return;
    }
    NewGameReset();
    StartGame();
}

// The reset must come before the start, so that the game scene is loaded on the fresh keys and not
// on the old progress.
void MenuManager::CheckWindowOkayButton() {
    NewGameReset();
    StartGame();
}

// Nothing has been reset by now, so hiding the window is all a cancel needs.
void MenuManager::CheckWindowCancelButton() {
    if (checkWindow) checkWindow->SetActive(false);
}

// The same start as a new game but with no reset, so the stored progress stays for the game scene.
void MenuManager::ContinueButton() {
    StartGame();
}

void MenuManager::StartGame() {
    if (newGameButton) newGameButton->interactable = false;
    if (continueBtn) continueBtn->interactable = false;
    if (sceneLoader) sceneLoader->GoGame();
}

// The level is stored as well as played, which is how Start can put the slider back to it next
// time.
void MenuManager::SetVolume(float volume) {
    shell::SetMasterVolume(audioMixer.get(), volume);
}
