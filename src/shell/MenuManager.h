#pragma once
// The game's own menu in the menu scene: New Game, Continue, Options, Exit,
// the languages and the volume. A new game over a game in progress asks
// first; starting either way greys the buttons out and hands over to the
// scene loader, so a second press does nothing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioMixer;
class AudioSource;
class Button;
class GameObject;
class Slider;
class AudioClip;
}  // namespace eng
class LanguagePanel;
class SceneLoader;

class MenuManager : public eng::Behaviour {
    ENG_COMPONENT(MenuManager)
public:
    eng::Ref<eng::Button> newGameButton;
    eng::Ref<eng::Button> continueBtn;
    eng::Ref<eng::GameObject> checkWindow;
    eng::Ref<eng::GameObject> optionsPanel;
    eng::Ref<eng::AudioSource> mySource;
    std::shared_ptr<const eng::AudioClip> clipButton;
    eng::Ref<SceneLoader> sceneLoader;
    eng::Ref<eng::Slider> volumeSlider;
    std::shared_ptr<const eng::AudioMixer> audioMixer;
    eng::Ref<LanguagePanel> languagePanel;
    bool adsDelete = false;

    void Start() override;

    void OpenOptionsPanel();
    void CloseOptionsPanel();
    void ButtonSfx();
    void ExitGame();
    void NewGameButton();
    void CheckWindowOkayButton();
    void CheckWindowCancelButton();
    void ContinueButton();
    void StartGame();
    // The volume slider: 0 silent to 1 full.
    void SetVolume(float volume);

    static void Reflect(eng::ComponentBuilder<MenuManager>& b);

private:
    void NewGameReset();
};
