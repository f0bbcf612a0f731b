// The shift at the booth: the officer walks in, sits down with "keye", works
// the day and goes home with "home"; the wage of the day, the coin sound,
// the closed desk after the day, the wanted-notices button, the computer
// that must be off, and the adverts only for players who haven't bought
// them away.

#include <memory>

#include "desk/BoothFixture.h"
#include "desk/Computer.h"
#include "desk/PlayerDeskController.h"
#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/services/RecordingAds.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "world/BusPanel.h"

using namespace desk_test;

namespace {

// This fixture starts with the officer on his feet, so sitting down is part of what is tested. It
// adds an ad recorder in place of a real ad service, and helpers that end the day's queue and send
// him home.
class Shift : public Booth {
protected:
    WorkDeskManager* work = nullptr;
    // The pointer does not own the recorder. Services holds it from SetUp on, so it must not be
    // used after Services::Reset in TearDown.
    eng::RecordingAds* ads = nullptr;

    bool StartsSeated() const override { return false; }
    void SetUp() override {
        auto rec = std::make_unique<eng::RecordingAds>();
        ads = rec.get();
        // The recorder goes in before the booth is built, so that code running at the start of the
        // scene already finds it. The raw pointer is taken first, because the move leaves rec
        // empty.
        eng::Services::SetAds(std::move(rec));
        Booth::SetUp();
        // A failed ASSERT in Booth::SetUp leaves only that function. Without this check the lookup
        // below would go on in a half-built booth.
        if (HasFatalFailure()) return;
        work = w.FindPath("Booth/WorkDesk")->GetComponent<WorkDeskManager>();
        ASSERT_NE(work, nullptr);
    }
    void TearDown() override {
        eng::Services::Reset();
        Booth::TearDown();
    }

    // An object that is switched on under a switched-off parent counts as not active, and so does
    // a path that finds nothing.
    bool Active(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        return g && g->activeInHierarchy();
    }
    std::string WalkingPrompt() {
        return w.FindPath("Booth/WalkCanvas/Prompt/Text")->GetComponent<eng::Text>()->text;
    }
    // Nobody comes today: the queue is over as soon as it is opened.
    void FinishTheDay() {
        manager->Day(manager->section)->clear();
        manager->Next();
        // The end of the day and the leave to go are set on successive updates, and the desk takes
        // the second over from the manager, so a single frame would not do.
        w.StepFrames(3, kFrame);
        ASSERT_TRUE(work->youCanExit);
    }
    void GoHome() {
        PressButton("home");
        // He stands up 1 s after the press; the extra 0.1 s puts the checks just behind that
        // change.
        w.Advance(1.1f);
    }
};

}  // namespace

// The shift is followed by the clock from the press of "keye". The wage is added once, when he
// goes home, so 15 becomes 15 + 28 = 43 and must still be 43 after a second "home".
TEST_F(Shift, ADayThreeShiftPaysTwentyEightOnceWithTheCoinsTwoSecondsLater) {
    eng::Prefs::SetInt("english", 50);
    eng::Prefs::SetInt("money", 15);
    // The day has to be set before he sits down, because the wage is picked at that moment.
    manager->section = 3;
    EXPECT_TRUE(Active("Booth/PlayerMotor"));
    EXPECT_FALSE(Active("Booth/DeskCamera"));
    EXPECT_FALSE(Active("Booth/Canvas")) << "the desk interface waits for the shift";
    // Out of reach at the back of the booth, then up to the desk.
    LookWalking(w.FindPath("Booth/Desk/Top"));
    EXPECT_EQ(WalkingPrompt(), "");
    WalkForward(1.0f);
    LookWalking(w.FindPath("Booth/Desk/Top"));
    EXPECT_EQ(WalkingPrompt(), "Press E to start working.");
    PressButton("keye");
    EXPECT_TRUE(work->isWork) << "at the press, before the view changes";
    EXPECT_TRUE(Active("Booth/WalkCanvas/Fader"));
    EXPECT_FALSE(Active("Booth/WalkCanvas/HUD"));
    EXPECT_FALSE(Active("Booth/DeskCamera"));
    EXPECT_EQ(Plays("sounds/chair_sit.wav").size(), 1u);
    w.Advance(1.0f);
    EXPECT_TRUE(Active("Booth/DeskCamera"));
    EXPECT_TRUE(Active("Booth/Canvas"));
    EXPECT_TRUE(Active("Booth/CivilMan"));
    EXPECT_FALSE(Active("Booth/PlayerMotor"));
    EXPECT_EQ(work->salary, 28);
    EXPECT_FALSE(w.FindPath("Booth/Bus")->GetComponent<BusPanel>()->busIsHome);
    EXPECT_TRUE(Active("Booth/Bus/AtBorder"));
    // The fade lifts, the money shows, the curtain goes up with his thought.
    w.Advance(2.5f);
    EXPECT_FALSE(Active("Booth/WalkCanvas/Fader"));
    EXPECT_TRUE(Active("Booth/WalkCanvas/Money"));
    EXPECT_EQ(w.FindPath("Booth/WalkCanvas/Money/Text")->GetComponent<eng::Text>()->text, "15");
    EXPECT_FALSE(w.FindPath("Booth/Curtain")->GetComponent<eng::Animator>()->GetBool("open"));
    const auto curtain = Plays("sounds/curtain.wav");
    ASSERT_EQ(curtain.size(), 1u) << "the curtain sounds as it goes up";
    EXPECT_FLOAT_EQ(curtain[0].info.volume, 0.5f) << "and is heard";
    EXPECT_EQ(w.FindPath("Booth/Canvas/Talk/Text")->GetComponent<eng::Text>()->text,
              "I have to turn on the computer!");
    EXPECT_FALSE(Active("Booth/Canvas/GoHome"));
    // The money shows from 3.3 s after the press, for two and a half seconds.
    w.Advance(2.2f);
    EXPECT_TRUE(Active("Booth/WalkCanvas/Money"));
    w.Advance(0.2f);
    EXPECT_FALSE(Active("Booth/WalkCanvas/Money")) << "the money stays on screen";

    // The day's queue has not been opened yet, so the press must be refused: no wage is paid and
    // he stays at work.
    PressButton("home");
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15) << "not before the day's queue is over";
    EXPECT_TRUE(work->isWork);
    FinishTheDay();
    EXPECT_TRUE(Active("Booth/Canvas/GoHome"));
    EXPECT_TRUE(Active("Booth/Canvas/ComputerOff"));
    const double pressed = w.time().time;
    GoHome();
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15 + 28);
    EXPECT_FALSE(work->isWork);
    EXPECT_TRUE(Active("Booth/PlayerMotor")) << "1 s after home he stands again";
    EXPECT_FALSE(Active("Booth/DeskCamera"));
    EXPECT_TRUE(w.FindPath("Booth/Curtain")->GetComponent<eng::Animator>()->GetBool("open"));
    w.Step(kFrame);
    EXPECT_EQ(Plays("sounds/curtain.wav").size(), 2u) << "and as it comes down";
    auto coins = Plays("sounds/coins_win.wav");
    ASSERT_EQ(coins.size(), 0u) << "the coins sound 2 s after home";
    // GoHome took 1.1 s and one frame followed, so this second reaches about 2.1 s after the
    // press, just past the moment of the coins. The money itself was already paid before the
    // sound.
    w.Advance(1.0f);
    coins = Plays("sounds/coins_win.wav");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(coins[0].info.time - pressed, 2.0, 3 * kFrame);
    EXPECT_FLOAT_EQ(coins[0].info.volume, 1.0f);

    // The desk is closed for the rest of the day: no prompt, and "keye" is refused.
    LookWalking(w.FindPath("Booth/Desk/Top"));
    w.Advance(1.0f);
    EXPECT_EQ(WalkingPrompt(), "");
    PressButton("keye");
    w.Advance(1.5f);
    EXPECT_FALSE(work->isWork);
    EXPECT_FALSE(Active("Booth/DeskCamera"));
    EXPECT_FALSE(Active("Booth/WalkCanvas/Fader"));
    EXPECT_TRUE(w.log().Contains("Day End Error"));
    PressButton("home");
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15 + 28) << "one wage a day";
}

// The queue is finished first, so that the computer is the one thing left to hold him back. It
// does so while starting, while running, and when it is off but its view is still open.
TEST_F(Shift, HomeWaitsUntilTheComputerIsOffAndItsViewLeft) {
    eng::Prefs::SetInt("money", 15);
    SitDown();
    FinishTheDay();
    auto* desk = w.FindPath("Booth/DeskCamera")->GetComponent<PlayerDeskController>();
    auto* pc = w.FindPath("Booth/Computer")->GetComponent<Computer>();
    // Starting up.
    const eng::Vec3 screen =
        w.FindPath("Booth/Computer")->GetComponent<eng::Collider>()->bounds().center;
    // The aim is the middle of the collider, not the object's origin, since it is the collider
    // that the desk ray has to hit.
    desk->cam->transform()->LookAt(screen);
    PressButton("hand");
    ASSERT_TRUE(Active("Booth/Computer/BootScreen"));
    PressButton("home");
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15);
    EXPECT_FALSE(Active("Booth/Canvas/ComputerOff"));
    EXPECT_TRUE(Active("Booth/Canvas/GoHome"));
    // Running, then switched off while he still looks at it.
    w.Advance(25.0f);
    ASSERT_TRUE(Active("Booth/Computer/Desktop"));
    // The same button has two uses here: the first press started the computer, and this one opens
    // its view because the desktop is now running.
    PressButton("hand");
    ASSERT_TRUE(pc->InView());
    PressButton("home");
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15);
    pc->TurnOffComputer();
    w.Step(kFrame);
    EXPECT_TRUE(Active("Booth/Canvas/ComputerOff"));
    PressButton("home");
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15) << "the computer's view is still open";
    EXPECT_TRUE(work->isWork);
    PressButton("quit");
    w.Advance(0.6f);
    ASSERT_FALSE(pc->InView());
    GoHome();
    // The day was left as the fixture sets it, and the wage added is the 18 of day 1.
    EXPECT_EQ(eng::Prefs::GetInt("money"), 15 + 18);
}

namespace {

struct DayCase {
    int day;
    int salary;
    bool wanted;
};
// The test framework finds this function through the type of its argument, so it must stay in the
// same namespace as DayCase. A failure then names the day and not the raw bytes of the struct.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << "day " << c.day;
}

// Shift brings the booth and WithParamInterface brings GetParam, so every row of the table runs in
// a freshly built booth.
class ShiftOfDay : public Shift, public ::testing::WithParamInterface<DayCase> {};

}  // namespace

TEST_P(ShiftOfDay, SetsTheWageAndShowsTheWantedButtonFromDayTwo) {
    const DayCase c = GetParam();
    manager->section = c.day;
    SitDown();
    EXPECT_EQ(work->salary, c.salary);
    EXPECT_EQ(Active("Booth/Canvas/Wanted"), c.wanted);
}

// Day 7 separates the two rules: the wage falls back to 18, while the button, which depends on day
// 2 having been reached, is still shown.
INSTANTIATE_TEST_SUITE_P(Days, ShiftOfDay,
                         ::testing::Values(DayCase{1, 18, false}, DayCase{2, 24, true},
                                           DayCase{3, 28, true}, DayCase{4, 30, true},
                                           DayCase{5, 32, true}, DayCase{6, 35, true},
                                           // Outside the six days the scene's wage stays.
                                           DayCase{7, 18, true}));

namespace {

// The number of ads covers a whole shift, so it is either 2 or 0, and half of it is expected after
// sitting down.
struct AdsCase {
    int noads;
    size_t interstitials;  // at sitting down and at getting up
};
void PrintTo(const AdsCase& c, std::ostream* os) {
    *os << "noads " << c.noads;
}

class ShiftAds : public Shift, public ::testing::WithParamInterface<AdsCase> {};

}  // namespace

TEST_P(ShiftAds, AnInterstitialAtEachEndOfTheShiftOnlyWhileNoAdsIsAtMostFour) {
    const AdsCase c = GetParam();
    // The value is stored before he sits down, since the first ad is already decided there.
    eng::Prefs::SetInt("noads", c.noads);
    SitDown();
    EXPECT_EQ(ads->Count(eng::AdCommand::kShowInterstitial), c.interstitials / 2);
    FinishTheDay();
    GoHome();
    // The recorder keeps counting through the shift, so this is the total of both ends and not the
    // second ad alone.
    EXPECT_EQ(ads->Count(eng::AdCommand::kShowInterstitial), c.interstitials);
}

// The values 4 and 5 stand on either side of the limit: 4 still shows both ads and 5 shows none. 0
// and 50 cover the ground farther out.
INSTANTIATE_TEST_SUITE_P(NoAds, ShiftAds,
                         ::testing::Values(AdsCase{0, 2}, AdsCase{4, 2}, AdsCase{5, 0},
                                           AdsCase{50, 0}));
