/*
 * Turns the station slider into a stop, a fare and a button state each frame, and on travel
 * charges the fare and starts a timed routine that moves the officer, his car and the bus. Prices
 * and destinations are reckoned from at_, which changes through StandAt. Opening the panel sets
 * two flags that hold the officer still, and either Exit or the end of a ride has to clear them.
 * The row at the bottom lets the walking ray open the panel.
 */
#include "world/BusPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/Money.h"
#include "shell/MsgPanel.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(BusPanel)

void BusPanel::Reflect(eng::ComponentBuilder<BusPanel>& b) {
    b.Field("playerController", &BusPanel::playerController)
        .Field("busPanel", &BusPanel::busPanel)
        .Field("busIsHome", &BusPanel::busIsHome)
        .Field("busHomeObj", &BusPanel::busHomeObj)
        .Field("busHighwayObj", &BusPanel::busHighwayObj)
        .Field("busWorkObj", &BusPanel::busWorkObj)
        .Field("car", &BusPanel::car)
        .Field("fader", &BusPanel::fader)
        .Field("workPos", &BusPanel::workPos)
        .Field("homePos", &BusPanel::homePos)
        .Field("highwayPos", &BusPanel::highwayPos)
        .Field("carWorkPos", &BusPanel::carWorkPos)
        .Field("carHomePos", &BusPanel::carHomePos)
        .Field("carHighwayPos", &BusPanel::carHighwayPos)
        .Field("stationSlider", &BusPanel::stationSlider)
        .Field("stationText", &BusPanel::stationText)
        .Field("moneyText", &BusPanel::moneyText)
        .Field("feeText", &BusPanel::feeText)
        .Field("travelButton", &BusPanel::travelButton)
        .Method("OpenPanel", &BusPanel::OpenPanel)
        .Method("Exit", &BusPanel::Exit)
        .Method("Travel", &BusPanel::Travel)
        .Method("BusIsJob", &BusPanel::BusIsJob)
        .Method("BusIsHome", &BusPanel::BusIsHome);
}

void BusPanel::Awake() {
    StandAt(busIsHome ? bus::Stop::Home : bus::Stop::Border);
}

// Rounds to the nearest of the three positions, so 1.4 gives 1 and 1.5 gives 2. Without a slider
// the position is 0.
int BusPanel::Position() const {
    if (!stationSlider) return 0;
    return std::clamp(static_cast<int>(std::lround(stationSlider->value())), 0, 2);
}

// The fare to the stop the slider names, on the stored day.
int BusPanel::FareNow() const {
    // A missing day reads as 1, and a stored 0 or less is raised to 1. Otherwise bus::Fare would
    // charge its late-day price: from home to the highway 11 instead of 4.
    const int day = std::max(1, eng::Prefs::GetInt(shell::keys::kImmigrationSection, 1));
    return bus::Fare(day, at_, Position());
}

void BusPanel::Update() {
    const int position = Position();
    fee_ = FareNow();
    if (moneyText) moneyText->text = std::to_string(shell::money::Get());
    if (feeText) feeText->text = bus::FareText(fee_);
    if (stationText)
        stationText->text = shell::WordOrEnglish(bus::StationWord(bus::StationAt(at_, position)));
    if (travelButton) travelButton->interactable = bus::CanTravel(at_, position);
}

// Sets at_, busIsHome and the three bus objects together, so that what is seen and what is priced
// agree. Change the stop through here, not by assigning at_.
void BusPanel::StandAt(bus::Stop s) {
    at_ = s;
    busIsHome = s == bus::Stop::Home;
    if (eng::GameObject* g = busHomeObj.get()) g->SetActive(s == bus::Stop::Home);
    if (eng::GameObject* g = busHighwayObj.get()) g->SetActive(s == bus::Stop::Highway);
    if (eng::GameObject* g = busWorkObj.get()) g->SetActive(s == bus::Stop::Border);
}

void BusPanel::OpenPanel() {
    if (WalkingMotor* m = playerController.get()) m->stuck = true;
    // mouseStuck is static and so doesn't belong to one motor: it is set and cleared even when
    // playerController is empty.
    WalkingMotor::mouseStuck = true;
    if (eng::GameObject* g = busPanel.get()) g->SetActive(true);
}

void BusPanel::Exit() {
    if (WalkingMotor* m = playerController.get()) m->stuck = false;
    if (eng::GameObject* g = busPanel.get()) g->SetActive(false);
    WalkingMotor::mouseStuck = false;
}

void BusPanel::Travel() {
    const int position = Position();
    if (!bus::CanTravel(at_, position)) return;
    // Priced again at the moment of the click, since the slider may have moved after the last
    // Update.
    fee_ = FareNow();
    // He must have more money than the fare.
    if (fee_ >= shell::money::Get()) {
        UIManager::Instance().ShowPanel<MsgPanel>();
        return;
    }
    // Hides the panel without calling Exit, so both stuck flags stay set and the officer can't
    // walk off before the routine moves him.
    if (eng::GameObject* g = busPanel.get()) g->SetActive(false);
    if (fader) {
        // The last ride left the fader's object inactive, so it is activated before its bool is
        // set.
        fader->gameObject()->SetActive(true);
        fader->SetBool("on", true);
    }
    shell::money::Add(-fee_);
    StartCoroutine(TravelRoutine(bus::StationAt(at_, position)));
}

// Times from the click: at 1 second, behind the fade, everything is moved; at 2 seconds the fade
// is lifted and control returns; at 3 seconds the fader's object is switched off.
eng::Routine BusPanel::TravelRoutine(bus::Stop to) {
    co_await eng::WaitForSeconds{1};
    // The officer and his car at the stop, and the bus with them.
    const eng::Ref<eng::Transform> officerAt[] = {homePos, highwayPos, workPos};
    // Both arrays are indexed by the number of the bus::Stop, so their order must match the enum:
    // home, highway, border. A place left unset skips that move, but the bus still changes stop.
    const eng::Ref<eng::Transform> carAt[] = {carHomePos, carHighwayPos, carWorkPos};
    const auto i = static_cast<size_t>(to);
    if (WalkingMotor* m = playerController.get(); m && officerAt[i])
        m->transform()->SetPosition(officerAt[i]->position());
    if (car && carAt[i]) car->SetPositionAndRotation(carAt[i]->position(), carAt[i]->rotation());
    StandAt(to);
    co_await eng::WaitForSeconds{1};
    if (fader) fader->SetBool("on", false);
    if (WalkingMotor* m = playerController.get()) m->stuck = false;
    WalkingMotor::mouseStuck = false;
    if (eng::Prefs::GetInt(shell::keys::kNoAds) <= 4) eng::Services::Ads().ShowInterstitial();
    co_await eng::WaitForSeconds{1};
    if (fader) fader->gameObject()->SetActive(false);
}

void BusPanel::BusIsJob() {
    StandAt(bus::Stop::Border);
}

void BusPanel::BusIsHome() {
    StandAt(bus::Stop::Home);
}

namespace {
// The bus stop: "keye" opens the timetable.
const shell::UseRow<PlayerRaycast> kBusRow{"bus",

                                           [](PlayerRaycast&, eng::GameObject&) {
                                               // Word gives nothing until a language is chosen; the
                                               // prompt is then absent, yet the stop can still be
                                               // used.
                                               return shell::Offer(shell::Word("walk.bus.prompt"),
                                                                   true);
                                           },

                                           [](PlayerRaycast& ray, eng::GameObject&) {
                                               ray.SetGeneralInfo({});
                                               if (BusPanel* p = ray.busPanel.get()) p->OpenPanel();
                                           }};
}  // namespace
