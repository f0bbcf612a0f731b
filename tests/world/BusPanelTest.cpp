// The bus: the fare must be below the money (equal is refused with the
// message, the panel staying up), the ride charges it, fades the screen and
// puts the officer and his car at the chosen stop, and one bus stands where
// it went; from the border the slider's far end is home at the day's fare.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/Money.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"
#include "world/BusPanel.h"
#include "world/WalkFixture.h"

namespace {

// Builds a bus stop by hand on top of the walking fixture and drives its panel as a player would:
// open it, move the slider, travel. Time is then advanced in steps to check each stage of the
// ride. The objects are wired to the BusPanel while its holder is switched off, and switching the
// holder on must come after that. The tests follow the charge, the fade, the player, the car and
// the three bus objects, of which one is shown at a time.
class Bus : public world_test::Walk {
protected:
    BusPanel* bus = nullptr;
    eng::GameObject *atHome = nullptr, *atHighway = nullptr, *atBorder = nullptr;
    eng::GameObject *panel = nullptr, *car = nullptr;
    eng::Slider* slider = nullptr;
    eng::Text *station = nullptr, *fee = nullptr, *money = nullptr;
    eng::Button* travel = nullptr;
    eng::Animator* fader = nullptr;

    // Makes an empty object to serve as a place; the panel is given its transform as a
    // destination.
    eng::Transform* Point(const char* name, eng::Vec3 at) {
        eng::GameObject* g = w.CreateObject(name);
        g->transform()->SetPosition(at);
        return g->transform();
    }

    void SetUp() override {
        Walk::SetUp();
        // The fares expected below, 4 and 9, are those of the first day.
        eng::Prefs::SetInt(shell::keys::kImmigrationSection, 1);
        // Made switched off, so it wakes with its fields filled, as content's does.
        eng::GameObject* holder = w.CreateObject("BusStop");
        holder->SetActive(false);
        atHome = w.CreateObject("AtHome", holder->transform());
        atHighway = w.CreateObject("AtHighway", holder->transform());
        atBorder = w.CreateObject("AtBorder", holder->transform());
        panel = w.CreateObject("BusPanelUi");
        car = w.CreateObject("Car");
        eng::GameObject* ui = w.CreateObject("Texts");
        slider = w.CreateObject("Slider", ui->transform())->AddComponent<eng::Slider>();
        // Three whole positions, 0 to 2, one for each stop; which stop a position names depends on
        // where the bus stands.
        slider->minValue = 0;
        slider->maxValue = 2;
        slider->wholeNumbers = true;
        station = w.CreateObject("Station", ui->transform())->AddComponent<eng::Text>();
        fee = w.CreateObject("Fee", ui->transform())->AddComponent<eng::Text>();
        money = w.CreateObject("Money", ui->transform())->AddComponent<eng::Text>();
        travel = w.CreateObject("Travel", ui->transform())->AddComponent<eng::Button>();
        eng::GameObject* f = w.CreateObject("Fader");
        fader = f->AddComponent<eng::Animator>();
        std::string err;
        fader->controller = eng::Assets::Load<eng::AnimatorController>("anim/fader.json", err);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the fader's controller.
        ASSERT_TRUE(fader->controller) << err;
        // The fader starts switched off, and the first test expects it to be off again when the
        // ride is over.
        f->SetActive(false);

        bus = holder->AddComponent<BusPanel>();
        bus->playerController = motor;
        bus->busPanel = panel;
        bus->busHomeObj = atHome;
        bus->busHighwayObj = atHighway;
        bus->busWorkObj = atBorder;
        bus->car = car->transform();
        bus->fader = fader;
        // The stops lie at z 0, 60 and 150, and the car's places share those values, so z alone
        // tells where the player and the car ended up.
        bus->homePos = Point("HomePos", {0, 0.95f, 0});
        bus->highwayPos = Point("HighwayPos", {0, 0.95f, 60});
        bus->workPos = Point("WorkPos", {0, 0.95f, 150});
        bus->carHomePos = Point("CarHomePos", {4, 0, 0});
        bus->carHighwayPos = Point("CarHighwayPos", {4, 0, 60});
        bus->carWorkPos = Point("CarWorkPos", {4, 0, 150});
        bus->stationSlider = slider;
        bus->stationText = station;
        bus->feeText = fee;
        bus->moneyText = money;
        bus->travelButton = travel;
        holder->SetActive(true);
        w.StepFrames(2, world_test::kFrame);
    }

    // Only the named bus is shown.
    void ExpectOneBus(eng::GameObject* shown) {
        // Checks both ways: the named bus must be on and the two others off.
        for (eng::GameObject* g : {atHome, atHighway, atBorder})
            EXPECT_EQ(g->activeSelf(), g == shown) << g->name;
    }
    // Steps one frame after moving the slider, so the panel has had a chance to update before its
    // texts and button are read.
    void Choose(float position) {
        slider->SetValue(position);
        w.StepFrames(1, world_test::kFrame);
    }
};

}  // namespace

// Tries the ride with 4 against a fare of 4, which is refused, and then with 5, which leaves 1.
// The ride is followed in three steps, at 1.1, 2.1 and 3.1 s after Travel.
TEST_F(Bus, AFareEqualToTheMoneyIsRefusedAndOneMoreRides) {
    ExpectOneBus(atHome);
    bus->OpenPanel();
    EXPECT_TRUE(motor->stuck);
    Choose(1);
    EXPECT_EQ(station->text, "Highway");
    EXPECT_EQ(fee->text, "4 Grevne");
    EXPECT_TRUE(travel->interactable);

    eng::Prefs::SetInt(shell::keys::kMoney, 4);
    bus->Travel();
    // Looks at 0.2 s, while the message should be up, and again at 0.7 s, when it should be gone.
    w.Advance(0.2f);
    EXPECT_TRUE(UIManager::Instance().IsShown("MsgPanel")) << "no word of the money";
    EXPECT_EQ(shell::money::Get(), 4) << "charged for a ride refused";
    EXPECT_TRUE(panel->activeSelf()) << "the panel stays up";
    w.Advance(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsShown("MsgPanel")) << "the message stays past 0.5 s";

    eng::Prefs::SetInt(shell::keys::kMoney, 5);
    bus->Travel();
    // No time has passed since Travel, so the charge, the closing of the panel and the start of
    // the fade must happen within the call itself.
    EXPECT_EQ(shell::money::Get(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(fader->GetBool("on"));
    // By now the player and the car have been moved, but the controls stay locked while the screen
    // is still faded.
    w.Advance(1.1f);
    EXPECT_NEAR(player->transform()->position().z, 60, 0.5f) << "not at the highway";
    EXPECT_NEAR(car->transform()->position().z, 60, 0.01f);
    ExpectOneBus(atHighway);
    EXPECT_TRUE(motor->stuck) << "walking back before the fade";
    // At 2.1 s the player can walk again and the fade has been told to lift; its object is
    // switched off by 3.1 s.
    w.Advance(1.0f);
    EXPECT_FALSE(motor->stuck);
    EXPECT_FALSE(fader->GetBool("on"));
    w.Advance(1.0f);
    EXPECT_FALSE(fader->gameObject()->activeSelf()) << "the fade still up after 3 s";
}

TEST_F(Bus, OneBusStandsWhereItWentAndTheShiftBringsItToTheBorder) {
    eng::Prefs::SetInt(shell::keys::kMoney, 50);
    bus->OpenPanel();
    Choose(1);
    bus->Travel();
    // Longer than the whole ride, so the panel is opened again with nothing of the first trip
    // still running.
    w.Advance(3.2f);
    ExpectOneBus(atHighway);
    bus->OpenPanel();
    // The middle position is the highway, where the bus now stands, so there is no ride to press
    // for.
    Choose(1);
    EXPECT_FALSE(travel->interactable) << "a ride to where he stands";
    Choose(2);
    EXPECT_EQ(station->text, "Border");
    EXPECT_EQ(fee->text, "4 Grevne");
    bus->Exit();
    // OpenPanel locks the player in place, and leaving without a ride has to release him.
    EXPECT_FALSE(motor->stuck);

    // The shift begins: the bus waits at the border, and only there.
    bus->BusIsJob();
    ExpectOneBus(atBorder);
    bus->OpenPanel();
    // The same position read "Border" from the highway a moment ago; from the border the far end
    // is home, and the fare goes from 4 to 9.
    Choose(2);
    EXPECT_EQ(station->text, "Home");
    EXPECT_EQ(fee->text, "9 Grevne");
    Choose(0);
    EXPECT_FALSE(travel->interactable);
    const int before = shell::money::Get();
    // Calls Travel directly, past the greyed-out button, so the refusal to charge has to come from
    // Travel itself.
    bus->Travel();
    EXPECT_EQ(shell::money::Get(), before) << "charged for staying where he is";
    bus->Exit();
    bus->BusIsHome();
    ExpectOneBus(atHome);
}
