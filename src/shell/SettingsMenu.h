#pragma once
// The options menu of the game scene: Escape (the "esc" button) opens and
// closes it over the running game, stopping the clock and the look while it
// is open. Volume, screen resolution and full screen, and the way back to
// the menu.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"

namespace eng {
class AudioMixer;
class Dropdown;
class GameObject;
class Slider;
class Toggle;
}  // namespace eng

class SettingsMenu : public eng::Behaviour {
    ENG_COMPONENT(SettingsMenu)
public:
    std::shared_ptr<const eng::AudioMixer> audioMixer;
    eng::Ref<eng::Dropdown> resolutionDropdown;
    std::vector<eng::Resolution> resolutions;
    int currentResolutionIndex = 0;
    eng::Ref<eng::Slider> volumeSlider;
    eng::Ref<eng::Toggle> fullScreenToggle;  // shows the window's state each time it opens
    bool isMainOptions = false;
    eng::Ref<eng::GameObject> optionsPanel;
    bool cursorActuallyVisible = false;

    void Start() override;
    void Update() override;
    // A menu that goes with its scene while open (the day restarted from the
    // pause panel) lets go of the look, or the next scene's would stay held.
    void OnDestroy() override;

    void SetResolution(int resolutionIndex);
    void SetVolume(float volume);
    void SetFullScreen(bool isFullscreen);
    void CloseOptionsMenu();
    void OpenMenu();

    static void Reflect(eng::ComponentBuilder<SettingsMenu>& b);

private:
    void Open();
    void HoldLook(bool hold);

    bool holdsLook_ = false;
};
