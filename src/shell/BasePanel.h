#pragma once
// The panel base of the shell's panel kit. A panel is an interface template
// ("UI/" + its class name) that the panel manager places on the root canvas.
// Init runs once, when the panel's object first starts; ShowPanel switches it
// on and plays the appear animation (a fade in with a small scale bounce);
// HidePanel plays the disappear animation and then calls back. Both run on
// real time, so a pause panel animates while the game is stopped.
//
// Showing a panel while it is still fading out cancels the fade: the panel
// stays, and the hide's callback never comes.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
}

class BasePanel : public eng::Behaviour {
    ENG_COMPONENT(BasePanel)
public:
    // The panel belongs to the scene it was shown in: the manager takes it
    // down when another scene is loaded (the pause panel, the game panel).
    bool sceneBound = false;

    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.2f;

    void Start() override;

    virtual void Init() {}
    virtual void ShowPanel();
    virtual void HidePanel(std::function<void()> cellBack);
    // The form buttons bind to: hide through the panel manager.
    void Close();

    [[nodiscard]] bool hiding() const { return hiding_; }
    [[nodiscard]] int initCount() const { return initCount_; }
    // The class name the manager keeps it under.
    std::string panelName;

    static void Reflect(eng::ComponentBuilder<BasePanel>& b);

protected:
    // Every panel is looked up as a BasePanel, so each one's record names it
    // as its base and takes its fields.
    template <class T>
    static void ReflectBase(eng::ComponentBuilder<T>& b) {
        b.template Base<BasePanel>();
    }
    eng::CanvasGroup* Group();

private:
    void StopAnimation();
    eng::Tween fade_, bounce_;
    bool hiding_ = false;
    bool inited_ = false;
    int initCount_ = 0;
};

// A panel of the reward shell whose screen is not in the game yet: it says
// so and closes.
class PendingPanel : public BasePanel {
    ENG_COMPONENT(PendingPanel)
public:
    static void Reflect(eng::ComponentBuilder<PendingPanel>& b) { ReflectBase(b); }
};
