// The booth computer's screen: its buttons, leaving the view, switching the
// computer off inside it, the announcements' icon, and a screen that takes
// no taps while the officer is not looking into it.

#include <memory>

#include "desk/Computer.h"
#include "desk/DeskFixture.h"
#include "desk/ItemInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/RecordingChannel.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputReceiver.h"

using namespace desk_test;

namespace {

// Root path of the screen's interface; Tap and On put it before the short paths used in the tests.
constexpr const char* kScreen = "Booth/Computer/Desktop";

// Puts a recording channel in place of the services' channel, so that a test can count the
// placements the screen asks for, and adds helpers that start, enter and tap the computer.
class Pc : public Desk {
protected:
    Computer* pc = nullptr;
    // Only observes: the services own the channel once SetUp has handed it over. It must not be
    // used after TearDown resets them.
    eng::RecordingChannel* channel = nullptr;

    void SetUp() override {
        Desk::SetUp();
        // A failed assert in the base SetUp returns only from that function, so the failure has to
        // be checked here before the half-built booth is used.
        if (HasFatalFailure()) return;
        auto rec = std::make_unique<eng::RecordingChannel>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        channel = rec.get();
        eng::Services::SetChannel(std::move(rec));
        pc = w.FindPath("Booth/Computer")->GetComponent<Computer>();
        ASSERT_NE(pc, nullptr);
    }
    void TearDown() override {
        // Takes the recorder out before the booth goes, so the next test does not start with this
        // one's channel.
        eng::Services::Reset();
        Desk::TearDown();
    }

    // Starts the computer, waits for its desktop and sits in front of it.
    void BootAndEnter() {
        Look("Booth/Computer");
        Press("hand");
        // The desktop comes up 24 s after the start, so 24.5 s leaves half a second to spare.
        w.Advance(24.5f);
        ASSERT_TRUE(pc->UIMenu->activeSelf());
        Enter();
    }
    // The same button that starts the computer enters the view once it is running. The step at the
    // end gives the screen a frame in the new view before the first tap. A failed assert here ends
    // only this helper, not the test that called it.
    void Enter() {
        Look("Booth/Computer");
        Press("hand");
        ASSERT_TRUE(pc->InView());
        w.Step(kFrame);
    }
    // A tap on the screen; false when it did not land on `path`.
    bool Tap(const std::string& path) {
        // Steps a frame whether or not the tap landed, so callers can look at panels and sounds
        // straight away. Most callers assert the result, because a tap that missed would make the
        // later checks meaningless.
        std::string why;
        const bool landed =
            eng::EventSystem::current()->Click(std::string(kScreen) + "/" + path, &why);
        w.Step(kFrame);
        return landed;
    }
    eng::GameObject* On(const std::string& path) {
        return w.FindPath(std::string(kScreen) + "/" + path);
    }
    size_t InGamePlacements() const {
        size_t n = 0;
        for (const auto& r : channel->Of(eng::ChannelCommand::kPlacement))
            n += r.text == eng::Placement::kInGame;
        return n;
    }
};

}  // namespace

TEST_F(Pc, QuitTwiceWithinHalfASecondLeavesTheViewOnce) {
    BootAndEnter();
    EXPECT_FALSE(desk->deskCamera->GetComponent<eng::Camera>()->enabled());
    EXPECT_FALSE(pc->crosshair->activeSelf()) << "no crosshair in the computer view";
    EXPECT_TRUE(pc->canvas->enabled()) << "the screen takes taps";
    Press("quit");
    // Press steps two frames and the button is read in the first of them, so the moment of the
    // press is one frame back from now.
    const double first = w.time().time - kFrame;
    EXPECT_TRUE(pc->shutdown());
    // The second press falls inside the half second. If it restarted the delay, the view would
    // close near 0.7 s instead of 0.5 s.
    w.Advance(0.2f);
    Press("quit");
    StepUntil([&] { return !pc->InView(); }, 2);
    EXPECT_NEAR(w.time().time - first, 0.5, 3 * kFrame) << "the view closes half a second on";
    EXPECT_EQ(Plays("sounds/computer_view_close.wav").size(), 1u);
    EXPECT_TRUE(desk->deskCamera->GetComponent<eng::Camera>()->enabled());
    EXPECT_TRUE(pc->crosshair->activeSelf());
    EXPECT_EQ(pc->itemInfo->itemInfo, "OS");
    EXPECT_FALSE(pc->shutdown());
    EXPECT_TRUE(pc->isOpen) << "leaving the view keeps the computer running";
    // Waits past the time when a second close, caused by the second press, would have come.
    w.Advance(1.0f);
    EXPECT_EQ(Plays("sounds/computer_view_close.wav").size(), 1u);
    EXPECT_FALSE(pc->canvas->enabled());
}

TEST_F(Pc, TheExitButtonLeavesTheViewWithoutAPlacement) {
    BootAndEnter();
    // Forgets what starting and entering sent, so the count below covers only the two taps.
    channel->Clear();
    ASSERT_TRUE(Tap("StartButton"));
    ASSERT_TRUE(Tap("StartMenu/Leave"));
    EXPECT_TRUE(pc->shutdown());
    // Just over the half second that leaving takes.
    w.Advance(0.6f);
    EXPECT_FALSE(pc->InView());
    EXPECT_EQ(InGamePlacements(), 1u) << "only the start menu's";
    EXPECT_EQ(Plays("sounds/computer_view_close.wav").size(), 1u);
}

// One row a tap: what shows after it, whether it clicks and whether the
// channel hears of it.
TEST_F(Pc, TheScreensButtonsOpenAndCloseTheirPanels) {
    manager->section = 1;
    manager->SitDownToForWorkFirstTime();
    BootAndEnter();
    // The order of the rows matters: each closing button sits inside the panel that the row before
    // it opened. StartMenu/Back is the one row without a click, though it still asks for a
    // placement.
    struct Row {
        const char* button;
        const char* panel;
        bool shown;
        bool clicks;
    } rows[] = {
        {"StartButton", "StartMenu", true, true},
        {"StartMenu/Back", "StartMenu", false, false},
        {"Map", "MapPanel", true, true},
        {"MapPanel/Close", "MapPanel", false, true},
        {"Details", "DetailsPanel", true, true},
        {"DetailsPanel/Close", "DetailsPanel", false, true},
        {"TextToSpeechIcon", "TextToSpeech", true, true},
        {"TextToSpeech/Close", "TextToSpeech", false, true},
        {"Announcements", "AnnouncementPanel", true, true},
        {"AnnouncementPanel/Close", "AnnouncementPanel", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // Both counts are taken before the tap and compared as differences, so a row does not
        // depend on what earlier rows played or sent.
        const size_t clicks = Plays("sounds/computer_click.wav").size();
        const size_t placements = InGamePlacements();
        ASSERT_TRUE(Tap(r.button));
        EXPECT_EQ(On(r.panel)->activeSelf(), r.shown);
        EXPECT_EQ(Plays("sounds/computer_click.wav").size() - clicks, r.clicks ? 1u : 0u);
        EXPECT_EQ(InGamePlacements() - placements, 1u);
    }
    // The diplomat button just clicks; the penalty notice, on the desk's own
    // interface, closes from the desk without a placement.
    const size_t placements = InGamePlacements();
    // This tap, leaving the view and closing the notice must all keep the placement count where
    // the table left it.
    ASSERT_TRUE(Tap("Diplomat"));
    Press("quit");
    w.Advance(0.6f);
    // Switched on directly, so the test needs no wrong ruling to get a penalty notice.
    pc->penaltyPanel->SetActive(true);
    w.Step(kFrame);
    std::string why;
    ASSERT_TRUE(eng::EventSystem::current()->Click("Booth/Canvas/PenaltyPanel/Close", &why)) << why;
    EXPECT_FALSE(pc->penaltyPanel->activeSelf());
    EXPECT_EQ(InGamePlacements(), placements);
    auto clicks = Plays("sounds/computer_click.wav");
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(clicks.empty());
    EXPECT_NEAR(clicks.back().info.volume, 0.7f, 1e-4f);
}

TEST_F(Pc, TheAnnouncementsHideTheIconUntilTheNextSitDown) {
    manager->section = 2;
    manager->SitDownToForWorkFirstTime();
    ASSERT_TRUE(pc->notificationIcon->activeSelf());
    BootAndEnter();
    ASSERT_TRUE(Tap("Announcements"));
    EXPECT_FALSE(pc->notificationIcon->activeSelf());
    EXPECT_TRUE(pc->announcements[0]->activeSelf());
    EXPECT_TRUE(pc->announcements[1]->activeSelf());
    // A result of 0 from rfind with start position 0 means that the text begins with "Day 2:";
    // anywhere else it gives npos.
    EXPECT_EQ(On("AnnouncementPanel/Day2")->GetComponent<eng::Text>()->text.rfind("Day 2:", 0), 0u);
    Press("quit");
    w.Advance(1.0f);
    EXPECT_FALSE(pc->notificationIcon->activeSelf()) << "read: it stays off";
    Enter();
    EXPECT_FALSE(pc->notificationIcon->activeSelf());
    // The same call that lit the icon at the start: reading clears it for this sitting only.
    manager->SitDownToForWorkFirstTime();
    EXPECT_TRUE(pc->notificationIcon->activeSelf()) << "sitting down again brings it back";
}

TEST_F(Pc, SwitchedOffInsideTheViewItStaysOpenOnABlackScreen) {
    // Chooses the language before the prompt is read, because the check further down expects the
    // English words.
    eng::Prefs::SetInt("english", 50);
    BootAndEnter();
    ASSERT_EQ(pc->computerRenderer->material, pc->blue);
    ASSERT_TRUE(Tap("StartButton"));
    // Taken before the tap as the zero point for the shutdown sound, due 0.2 s later.
    const double off = w.time().time;
    ASSERT_TRUE(Tap("StartMenu/ShutDown"));
    EXPECT_FALSE(pc->isOpen);
    EXPECT_FALSE(pc->UIMenu->activeSelf());
    EXPECT_FALSE(pc->startMenu->activeSelf());
    EXPECT_EQ(pc->computerRenderer->material, pc->black);
    EXPECT_FALSE(pc->_audio->enabled()) << "the hum stops";
    EXPECT_TRUE(pc->InView()) << "still looking at the dark screen";
    w.Advance(0.5f);
    auto down = Plays("sounds/computer_shutdown.wav");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_NEAR(down[0].info.time - off, 0.2, 3 * kFrame);
    EXPECT_TRUE(pc->InView());

    Press("quit");
    // Leaving takes the usual half second although the computer is already off.
    w.Advance(0.6f);
    ASSERT_FALSE(pc->InView());
    // Turns the eye back to the computer and lets a frame pass, so that the hint and the prompt
    // are refreshed for a machine that is off.
    Look("Booth/Computer");
    w.Step(kFrame);
    EXPECT_EQ(pc->itemInfo->itemInfo, "Turn On");
    EXPECT_EQ(PromptText(), "Press E to open the computer.");
    Press("hand");
    EXPECT_TRUE(pc->isOpen) << "and it starts again";
    EXPECT_TRUE(desk->bootScreen->activeSelf());
}

TEST_F(Pc, TheScreenTakesNoTapsOutsideTheView) {
    Look("Booth/Computer");
    Press("hand");
    w.Advance(24.5f);
    ASSERT_TRUE(pc->UIMenu->activeSelf());
    // Let the desk camera's taps reach the screen, as if the officer could
    // touch it from his chair: the screen still refuses them.
    w.FindPath(kScreen)->GetComponent<eng::Canvas>()->worldCamera = desk->cam;
    // Gives the new camera a frame to take effect, so the refused tap below is down to the
    // disabled canvas and not to a stale camera.
    w.Step(kFrame);
    EXPECT_FALSE(pc->canvas->enabled());
    EXPECT_FALSE(Tap("Map"));
    EXPECT_FALSE(pc->mapPanel->activeSelf());
    // Calls the button's handler directly, past the canvas, to show that the handler itself also
    // checks for an open view.
    pc->ShutdownBTN();
    EXPECT_FALSE(pc->shutdown()) << "there is no view to leave";
    EXPECT_TRUE(Plays("sounds/computer_click.wav").empty());
}
