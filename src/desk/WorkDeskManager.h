#pragma once
// The work shift at the booth. The walking officer looks at the desk and
// presses "keye": the screen fades, he sits down (the walking officer is put
// away, the seated one, the desk camera and the desk interface come on), the
// day's wage is set and the curtain goes up. Once the day's queue is done
// and the computer is off, "home" pays the wage and gives him his legs back.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Image;
class Outline;
class Sprite;
}  // namespace eng
class BusPanel;
class Computer;
class Crosshair;
class ImmigrantManager;
class PlayerDeskController;
class PlayerRaycast;

class WorkDeskManager : public eng::Behaviour {
    ENG_COMPONENT(WorkDeskManager)
public:
    static constexpr float kSitTime = 1.0f;  // the fade covers the screen, then the view changes
    static constexpr float kCurtainTime = 2.0f;  // at the desk, the curtain goes up
    static constexpr float kThoughtDelay = 1.5f;
    static constexpr float kFadeLift = 1.0f;    // the fade lifts, then its object goes
    static constexpr float kMoneyDelay = 0.3f;  // then the money shows
    static constexpr float kCoinSoundDelay = 2.0f;

    // The day's wage, days 1 to 6.
    static constexpr int kSalary[6] = {18, 24, 28, 30, 32, 35};

    eng::Ref<eng::GameObject> civilMan;
    eng::Ref<eng::GameObject> playerMotor;
    eng::Ref<eng::GameObject> deskCanvas;
    eng::Ref<eng::GameObject> playerDeskCamera;
    eng::Ref<eng::GameObject> generalInfoText;
    eng::Ref<eng::Outline> tableOutline;
    eng::Ref<PlayerRaycast> playerRay;
    eng::Ref<eng::Image> crosshair;
    eng::Ref<Crosshair> tableCrosshair;
    std::shared_ptr<const eng::Sprite> crosshairNormal;
    eng::Ref<eng::Animator> fader;
    eng::Ref<eng::Animator> curtainAnimator;
    eng::Ref<eng::GameObject> wantedExeButton;
    eng::Ref<eng::GameObject> handIcon, hand2Icon;
    bool isWork = false;
    bool youCanExit = false;
    int salary = 0;
    eng::Ref<BusPanel> busPanel;
    eng::Ref<eng::GameObject> timetoGoHomeTips;
    eng::Ref<eng::GameObject> checkComputerClose;
    eng::Ref<Computer> computer;
    eng::Ref<PlayerDeskController> playerDeskController;
    eng::Ref<eng::GameObject> hudNavigationCanvas;
    eng::Ref<eng::GameObject> moveJoystick;

    void Start() override;
    void Update() override;

    // The timed steps of sitting down and getting up.
    void EnterWork();
    void ExitWork();
    void faderclose();
    void CurtainClsoe();
    void CloseHAndIcon();

    // The walking officer sits down at the desk for the shift.
    void SitDown();
    // The day's queue is over: no second shift today.
    [[nodiscard]] bool DeskClosed() const;

    static void Reflect(eng::ComponentBuilder<WorkDeskManager>& b);

private:
    void FadeIn();
    [[nodiscard]] bool ComputerBusy(bool withView) const;
    eng::Routine FadeOut();

    eng::Ref<ImmigrantManager> immigrantManager_;
};
