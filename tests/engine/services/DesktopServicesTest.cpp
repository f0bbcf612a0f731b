// The desktop adverts and channel, stepped on the world's clock: rewarded
// videos that pay only when watched to the end, interstitials that go by
// themselves, overlays one after another, answers a frame later, and faults
// in the game's answer handlers kept to the log.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopChannel.h"
#include "engine/services/HeadlessOverlayPresenter.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/Services.h"

using namespace eng;

namespace {
// Drives the desktop channel and adverts through the Services entry points while stepping a World
// by hand, so a video or an advert gets older only when a test advances the world. The fixture
// installs a headless presenter and keeps a pointer to it: requests go in through Services, the
// overlay they raise is read back from the presenter, and handlers put what they hear into
// `answers`. UseDesktop has to run before the casts to the desktop types are used, and Reset ends
// each test. The last test does without the fixture, because it must begin with a world that has
// no clock yet.
constexpr float kFrame = 1.0f / 60.0f;

struct Desktop : ::testing::Test {
    World world;
    HeadlessOverlayPresenter* screen = nullptr;
    std::vector<bool> answers;

    void SetUp() override {
        auto p = std::make_unique<HeadlessOverlayPresenter>();
        screen = p.get();
        Services::UseDesktop(std::move(p), true);  // the stand-ins drawn
        world.Step(kFrame);
    }
    void TearDown() override { Services::Reset(); }

    // The casts are unchecked: they hold only while the services put in by UseDesktop are the
    // current ones.
    DesktopChannel& channel() { return static_cast<DesktopChannel&>(Services::Channel()); }
    DesktopAds& ads() { return static_cast<DesktopAds&>(Services::Ads()); }
    // Each answer appends one entry, so comparing the whole vector with {true} checks both the
    // outcome and that it came exactly once.
    void AskForVideo() {
        Services::Channel().ShowRewardedVideo("Brawns", 1,
                                              [this](bool ok) { answers.push_back(ok); });
    }
};
}  // namespace

// Without the stand-ins asked for, the desktop has no advert to show: the
// banner and the interstitial are refused, nothing is drawn, and the
// rewarded videos (the reward panels' own) still play.
TEST(DesktopAdverts, WithoutStandInsNoAdvertIsAvailableAndNothingIsDrawn) {
    World world;
    auto p = std::make_unique<HeadlessOverlayPresenter>();
    HeadlessOverlayPresenter* screen = p.get();
    Services::UseDesktop(std::move(p));
    world.Step(kFrame);
    Services::Ads().ShowBanner();
    EXPECT_FALSE(Services::Ads().bannerShown());
    EXPECT_FALSE(screen->banner());
    Services::Ads().ShowInterstitial();
    world.Advance(0.5f, kFrame);
    EXPECT_FALSE(screen->current()) << "no advert drawn";
    EXPECT_TRUE(world.log().Contains("adverts: no interstitial available"));
    EXPECT_TRUE(world.log().Contains("adverts: no banner available"));
    Services::Channel().ShowRewardedVideo("Brawns", 1, [](bool) {});
    EXPECT_TRUE(screen->current()) << "a rewarded video is not an advert of this service";
    Services::Reset();
}

TEST_F(Desktop, ARewardedVideoWatchedToTheEndSucceeds) {
    AskForVideo();
    ASSERT_TRUE(screen->current());
    EXPECT_EQ(screen->current()->title, "Rewarded video");
    screen->Click();  // a click on the picture does nothing to a video
    EXPECT_TRUE(screen->current());
    EXPECT_TRUE(answers.empty());
    const float length = channel().rewardedSeconds;

    // Stops 0.1 s, or six frames, short of the end. Advance moves in whole frames, hence the
    // two-frame tolerance on the countdown; the next 0.15 s passes the end by about three frames,
    // enough to absorb rounding.
    world.Advance(length - 0.1f, kFrame);
    EXPECT_TRUE(answers.empty());
    EXPECT_NEAR(screen->countdown(), 0.1f, 2 * kFrame);
    world.Advance(0.15f, kFrame);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(screen->current());
    EXPECT_TRUE(world.log().Contains("rewarded video watched to the end"));
}

TEST_F(Desktop, ARewardedVideoClosedEarlyFailsAndPaysNothingLater) {
    AskForVideo();
    world.Advance(channel().rewardedSeconds / 2, kFrame);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(screen->PressClose());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(screen->current());
    // Together with the first half this makes one and a half lengths, well past the original end,
    // so a timer that outlived the close would have added a second answer by now.
    world.Advance(channel().rewardedSeconds, kFrame);
    EXPECT_EQ(answers, std::vector<bool>{false});  // no second answer
}

TEST_F(Desktop, TheVideoCountsRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0);  // the reward offer panel pauses the game
    AskForVideo();
    // Scaled time adds up to zero here, so the answer can come only from a timer that counts
    // unscaled time.
    world.Advance(channel().rewardedSeconds + 0.1f, kFrame);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Desktop, AnInterstitialClosesByItselfAfterItsTime) {
    Services::Ads().ShowInterstitial();
    ASSERT_TRUE(screen->current());
    EXPECT_EQ(screen->current()->title, "Advertisement");
    world.Advance(ads().interstitialSeconds - 0.1f, kFrame);
    EXPECT_TRUE(screen->current());
    world.Advance(0.15f, kFrame);
    EXPECT_FALSE(screen->current());
    EXPECT_TRUE(world.log().Contains("adverts: interstitial ended"));
}

// A second request while one is up is dropped rather than queued: one overlay was shown, and
// nothing follows it after the click. The log tells the two endings apart, "closed" for a click
// and "ended" for running out.
TEST_F(Desktop, AnInterstitialClosesOnAClickAndIsNotStackedTwice) {
    Services::Ads().ShowInterstitial();
    Services::Ads().ShowInterstitial();
    EXPECT_EQ(screen->shown().size(), 1u);
    EXPECT_TRUE(screen->Click());
    EXPECT_FALSE(screen->current());
    EXPECT_TRUE(world.log().Contains("adverts: interstitial closed"));
    Services::Ads().ShowInterstitial();  // a new one once the first is gone
    EXPECT_EQ(screen->shown().size(), 2u);
}

TEST_F(Desktop, OverlaysComeOneAfterAnotherInTheOrderAskedFor) {
    Services::Ads().ShowInterstitial();
    // The handler asks for another overlay from inside its own answer, so the presenter must
    // accept a request while the video is just finishing.
    Services::Channel().ShowRewardedVideo("Coins", 1, [this](bool ok) {
        answers.push_back(ok);
        Services::Channel().ShowAlert(ok ? "Congratulations" : "Failed");
    });
    EXPECT_EQ(screen->current()->title, "Advertisement");
    world.Advance(ads().interstitialSeconds + 0.05f, kFrame);
    ASSERT_TRUE(screen->current());
    EXPECT_EQ(screen->current()->title, "Rewarded video");
    // The video's own time starts when it shows, not when it was asked for.
    world.Advance(channel().rewardedSeconds - 0.2f, kFrame);
    // The video may already have run for up to 0.05 s when the advert ended, which puts it at
    // least 0.15 s short of its end here. The next 0.3 s takes it at least 0.1 s past the end.
    EXPECT_TRUE(answers.empty());
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(screen->current());
    EXPECT_EQ(screen->current()->text, "Congratulations");
    world.Advance(channel().alertSeconds + 0.05f, kFrame);
    EXPECT_FALSE(screen->current());
    // The advert, the video and the alert raised by the answer, each shown once.
    EXPECT_EQ(screen->shown().size(), 3u);
}

TEST_F(Desktop, InformationAndPicturesAnswerOnTheNextFrame) {
    channel().info.values["privacy"] = "true";
    bool privacy = false, pictureAnswered = false, pictureNull = false;
    // The handlers write to locals by reference, so they must have run before the test returns;
    // the single Step below sees to that.
    Services::Channel().RequestChannelInfo(
        [&](const ChannelInfo& i) { privacy = i.Flag("privacy"); });
    Services::Channel().RequestCustomPicture(3, [&](std::shared_ptr<const ChannelPicture> p) {
        pictureAnswered = true;
        // No picture was set up, so the answer still comes but carries a null pointer, which
        // askers have to expect.
        pictureNull = p == nullptr;
    });
    EXPECT_FALSE(privacy);
    EXPECT_FALSE(pictureAnswered);
    world.Step(kFrame);
    EXPECT_TRUE(privacy);
    EXPECT_TRUE(pictureAnswered && pictureNull);
}

TEST_F(Desktop, PlacementsReportsAndIconAdvertsAreLoggedAndQuitEndsTheGame) {
    Services::Channel().ReportPlacement("shop");
    Services::Channel().ReportOperation(4);
    Services::Channel().ShowIconAdvert("0_100");
    EXPECT_TRUE(world.log().Contains("channel: placement shop"));
    EXPECT_TRUE(world.log().Contains("channel: onReqOperate 4"));
    EXPECT_TRUE(world.log().Contains("channel: showIconNavtive 0_100"));
    EXPECT_FALSE(screen->current());
    EXPECT_FALSE(world.quitRequested());
    // No frame is stepped after this call, so the quit request must reach the world at once.
    Services::Channel().RequestQuit();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(Desktop, TheBannerIsAStripShownAndHidden) {
    EXPECT_FALSE(screen->banner());
    Services::Ads().ShowBanner();
    EXPECT_TRUE(screen->banner());
    EXPECT_TRUE(Services::Ads().bannerShown());
    Services::Ads().HideBanner();
    EXPECT_FALSE(screen->banner());
    // One show and one hide leave one matching line each.
    EXPECT_EQ(world.log().Count("adverts: banner"), 2u);
}

TEST_F(Desktop, AFaultInTheGamesAnswerIsLoggedAndTheFrameGoesOn) {
    Services::Channel().ShowRewardedVideo(
        "buy", 1, [](bool) -> void { throw std::runtime_error("empty reference to Panel"); });
    AskForVideo();  // waits behind the first
    // Ends the first video, whose handler throws. That handler never touches `answers`, so the
    // single true checked at the end belongs to the video that waited.
    world.Advance(channel().rewardedSeconds + 0.05f, kFrame);
    EXPECT_EQ(world.log().ErrorCount(), 1u);
    EXPECT_TRUE(world.log().Contains("empty reference to Panel"));
    ASSERT_TRUE(screen->current());  // the next one came up regardless
    world.Advance(channel().rewardedSeconds + 0.05f, kFrame);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// ---- the clock ---------------------------------------------------------------

namespace {
// An engine service that reaches the outside services from inside its own
// frame hook, as the interface does when a button is pressed.
class AsksInItsHook : public System {
public:
    explicit AsksInItsHook(World&) {}
    // Runs ahead of Bystander's 10, so the clock joins the world's systems while a later hook of
    // the same pass is still to come.
    [[nodiscard]] int Order() const override { return -10; }
    void AfterUpdate() override {
        // The hook runs every frame, so the flag keeps it to a single request.
        if (!asked)
            Services::Channel().ShowRewardedVideo("sign", 1,
                                                  [this](bool ok) { answer = ok ? 1 : 0; });
        asked = true;
    }
    bool asked = false;
    // Stays -1 until an answer comes, then 1 for a video watched to the end or 0 for a failed one.
    int answer = -1;
};
// Another engine service later in the frame: each hook once a frame.
class Bystander : public System {
public:
    explicit Bystander(World&) {}
    [[nodiscard]] int Order() const override { return 10; }
    void AfterUpdate() override { ++calls; }
    int calls = 0;
};
}  // namespace

TEST(ServiceClockStart, AServiceFirstUsedInsideAnotherSystemsHookStillRuns) {
    Services::Reset();
    World world;
    // Both references are used again after the clock has been added, so adding a system must not
    // move the existing ones.
    auto& asker = world.GetSystem<AsksInItsHook>();
    auto& bystander = world.GetSystem<Bystander>();
    EXPECT_EQ(world.FindSystem<ServiceClock>(), nullptr);
    world.Step(kFrame);  // the clock is made during AfterUpdate
    EXPECT_TRUE(asker.asked);
    // Exactly one call: adding a system in the middle of the pass neither skipped the later hook
    // nor ran it twice.
    EXPECT_EQ(bystander.calls, 1);
    ASSERT_NE(world.FindSystem<ServiceClock>(), nullptr);
    world.Advance(DesktopChannel::kRewardedSeconds + 0.1f, kFrame);
    EXPECT_EQ(asker.answer, 1);
    Services::Reset();
}
