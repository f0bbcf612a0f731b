#pragma once
// The bus between home, the highway and the border. Getting on at the stop
// stops the officer walking and looking round and brings up the panel: the
// station slider, the fare and his money. Travel charges the fare (he must
// have more money than it), fades the screen and puts him and his car at
// the chosen stop; exit gives him his walk back.
//
// Where the bus stands is one value, and every change shows exactly that
// bus: the bus at home, at the highway or at the border. It waits at the
// border from the start of each shift (BusIsJob) and at home once the night
// is priced (BusIsHome). The day's fares come from the stored day.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "world/BusRoute.h"

class WalkingMotor;
namespace eng {
class Animator;
class Button;
class Slider;
class Text;
class Transform;
}  // namespace eng

class BusPanel : public eng::Behaviour {
    ENG_COMPONENT(BusPanel)
public:
    eng::Ref<WalkingMotor> playerController;
    eng::Ref<eng::GameObject> busPanel;
    bool busIsHome = true;  // where it stands when the scene starts: home, else the border
    eng::Ref<eng::GameObject> busHomeObj, busHighwayObj, busWorkObj;
    eng::Ref<eng::Transform> car;
    eng::Ref<eng::Animator> fader;  // its bool "on" covers the screen
    eng::Ref<eng::Transform> workPos, homePos, highwayPos;
    eng::Ref<eng::Transform> carWorkPos, carHomePos, carHighwayPos;
    eng::Ref<eng::Slider> stationSlider;
    eng::Ref<eng::Text> stationText, moneyText, feeText;
    eng::Ref<eng::Button> travelButton;

    void Awake() override;
    void Update() override;

    void OpenPanel();
    void Exit();
    void Travel();
    // The bus waits at the border: the officer is at work.
    void BusIsJob();
    // The bus waits at home: the night is priced.
    void BusIsHome();

    [[nodiscard]] bus::Stop standing() const { return at_; }
    [[nodiscard]] int fee() const { return fee_; }

    static void Reflect(eng::ComponentBuilder<BusPanel>& b);

private:
    void StandAt(bus::Stop s);
    [[nodiscard]] int Position() const;
    [[nodiscard]] int FareNow() const;
    eng::Routine TravelRoutine(bus::Stop to);

    bus::Stop at_ = bus::Stop::Home;
    int fee_ = 0;
};
