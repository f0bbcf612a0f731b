/*
 * Runs the options panel. Start fills the controls from the stored volume and the platform's
 * screen sizes, Update turns the esc button into Open or CloseOptionsMenu, and the setters hand
 * new values to the mixer and the screen. Opening and closing change three things together: the
 * panel, the time scale and the look lock, which is shared. holdsLook_ records whether this menu
 * holds that lock.
 */
#include "shell/SettingsMenu.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "shell/AudioManager.h"
#include "shell/LookLock.h"
#include "shell/MasterVolume.h"
#include "shell/UIManager.h"

ENG_REGISTER(SettingsMenu)

void SettingsMenu::Reflect(eng::ComponentBuilder<SettingsMenu>& b) {
    // mixerVolume can be read but not set: its setter drops the value, so writing it leaves the
    // mixer as it was.
    b.Field("audioMixer", &SettingsMenu::audioMixer)
        .Field("resolutionDropdown", &SettingsMenu::resolutionDropdown)
        .Field("currentResolutionIndex", &SettingsMenu::currentResolutionIndex)
        .Field("volumeSlider", &SettingsMenu::volumeSlider)
        .Field("fullScreenToggle", &SettingsMenu::fullScreenToggle)
        .Field("isMainOptions", &SettingsMenu::isMainOptions)
        .Field("optionsPanel", &SettingsMenu::optionsPanel)
        .Field("cursorActuallyVisible", &SettingsMenu::cursorActuallyVisible)
        .Property<float>(
            "mixerVolume", [](const SettingsMenu& m) { return shell::MixerDb(m.audioMixer.get()); },
            [](SettingsMenu&, float) {})
        .Method("SetResolution", &SettingsMenu::SetResolution)
        .Method("SetVolume", &SettingsMenu::SetVolume)
        .Method("SetFullScreen", &SettingsMenu::SetFullScreen)
        .Method("CloseOptionsMenu", &SettingsMenu::CloseOptionsMenu)
        .Method("OpenMenu", &SettingsMenu::OpenMenu);
}

void SettingsMenu::Start() {
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(shell::StoredVolume());
    shell::ApplyStoredVolume(audioMixer.get());

    // The screen sizes the platform offers, the current one chosen.
    resolutions = eng::Screen::resolutions();
    const eng::Resolution now = eng::Screen::currentResolution();
    // Stays 0, the first entry, when no offered size equals the current one.
    currentResolutionIndex = 0;
    std::vector<std::string> names;
    for (size_t i = 0; i < resolutions.size(); ++i) {
        names.push_back(std::to_string(resolutions[i].width) + " x " +
                        std::to_string(resolutions[i].height));
        // There is no break, so if a size is listed twice the later entry is chosen. Only width
        // and height are compared.
        if (resolutions[i].width == now.width && resolutions[i].height == now.height)
            currentResolutionIndex = static_cast<int>(i);
    }
    if (resolutionDropdown) {
        resolutionDropdown->ClearOptions();
        resolutionDropdown->AddOptions(names);
        // The index is into `resolutions`, so the names must stay in the same order, one for each
        // size, for SetResolution to pick the size the player sees.
        resolutionDropdown->SetValueWithoutNotify(currentResolutionIndex);
        resolutionDropdown->RefreshShownValue();
    }
}

void SettingsMenu::Update() {
    if (!isMainOptions || !eng::Input::GetButtonDown("esc") || !optionsPanel) return;
    // Paused, Escape takes the pause panel away rather than opening the
    // options behind it.
    if (UIManager::Instance().IsShown("PausePanel")) {
        UIManager::Instance().HidePanel("PausePanel");
        return;
    }
    if (optionsPanel->activeSelf())
        CloseOptionsMenu();
    else
        Open();
}

// Needs optionsPanel to be set; Update tests it before calling.
void SettingsMenu::Open() {
    optionsPanel->SetActive(true);
    // F11 may have changed the window since the box was last seen.
    if (eng::Toggle* t = fullScreenToggle.get()) t->SetIsOnWithoutNotify(eng::Screen::fullScreen());
    eng::Time::SetTimeScale(0);
    AudioManager::Play(&AudioManager::gamblingClick, 0.1f, 0);
    HoldLook(true);
}

void SettingsMenu::CloseOptionsMenu() {
    if (optionsPanel) optionsPanel->SetActive(false);
    eng::Time::SetTimeScale(1);
    AudioManager::Play(&AudioManager::gamblingClick, 0.1f, 0);
    HoldLook(false);
}

// Lets go only if this menu holds the look. Clearing the lock unconditionally would also drop a
// hold that something else had taken.
void SettingsMenu::OnDestroy() {
    if (holdsLook_) HoldLook(false);
}

// The one place that writes the shared lock here, so that holdsLook_ and the lock change together.
void SettingsMenu::HoldLook(bool hold) {
    holdsLook_ = hold;
    shell::LookLock::mouseStuck = hold;
}

void SettingsMenu::OpenMenu() {
    // Leaving for the menu from an open options menu: the clock and the look
    // come back, or the menu would start frozen.
    eng::Time::SetTimeScale(1);
    HoldLook(false);
    eng::Scenes::LoadScene("Menu");
}

void SettingsMenu::SetResolution(int resolutionIndex) {
    // Until Start has filled the list it is empty, and every index is refused.
    if (resolutionIndex < 0 || resolutionIndex >= static_cast<int>(resolutions.size())) return;
    const eng::Resolution& r = resolutions[static_cast<size_t>(resolutionIndex)];
    currentResolutionIndex = resolutionIndex;
    // Passes the present full screen state along, so choosing a size does not change the window
    // mode.
    eng::Screen::SetResolution(r.width, r.height, eng::Screen::fullScreen());
}

void SettingsMenu::SetVolume(float volume) {
    shell::SetMasterVolume(audioMixer.get(), volume);
}

void SettingsMenu::SetFullScreen(bool isFullscreen) {
    eng::Screen::SetFullScreen(isFullscreen);
}
