// The recording fakes tests use in place of the outside services: every
// request kept in order, and answers as the test chooses, to an asker that
// may be gone by then.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/RecordingAds.h"
#include "engine/services/RecordingChannel.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"

using namespace eng;

namespace {
// Checks the recording channel and adverts by sending requests through Services, as game code
// would, then reading them back from the fake. This component is the asker: it sends a rewarded
// video request tied to itself and collects the answers it hears. The fixture installs the fake
// and keeps a borrowed pointer to it, through which tests choose the answer, hold it back or
// deliver it later. Answers held for an asker that is being destroyed are dropped and not counted.
class ServicesTestAsker : public Behaviour {
    ENG_COMPONENT(ServicesTestAsker)
public:
    std::vector<bool> answers;
    void AskForVideo() {
        // The braces pair the handler with its owner. The lambda captures `this`, so the owner is
        // what lets the channel drop the answer instead of calling into a destroyed component.
        Services::Channel().ShowRewardedVideo("Coins", 1,
                                              {this, [this](bool ok) { answers.push_back(ok); }});
    }
    static void Reflect(ComponentBuilder<ServicesTestAsker>& b) {
        b.Method("AskForVideo", &ServicesTestAsker::AskForVideo);
    }
};
ENG_REGISTER(ServicesTestAsker)

struct FakeChannel : ::testing::Test {
    World world;
    RecordingChannel* channel = nullptr;
    // Built by a member initializer that uses `world`, so it must stay declared after it: members
    // are initialized in declaration order.
    ServicesTestAsker* asker = world.CreateObject("panel")->AddComponent<ServicesTestAsker>();
    void SetUp() override {
        auto c = std::make_unique<RecordingChannel>();
        channel = c.get();
        Services::SetChannel(std::move(c));
    }
    void TearDown() override { Services::Reset(); }
};
}  // namespace

TEST_F(FakeChannel, AnswersRewardedVideosAsTheTestChooses) {
    struct Case {
        RecordingChannel::Answer answer;
        std::vector<bool> heard;
    } cases[] = {
        {RecordingChannel::Answer::Succeed, {true}},
        {RecordingChannel::Answer::Fail, {false}},
        {RecordingChannel::Answer::Never, {}},
    };
    // The Never case has to come last: the checks after the loop count on its video still waiting,
    // and on `answers` having been cleared just before it.
    for (const Case& c : cases) {
        asker->answers.clear();
        channel->videoAnswer = c.answer;
        asker->AskForVideo();
        EXPECT_EQ(asker->answers, c.heard);
    }
    EXPECT_EQ(channel->videosWaiting(), 1u);
    // Returns how many askers were reached. Only the Never video was left, since the other two
    // were answered as they were asked.
    EXPECT_EQ(channel->AnswerVideos(true), 1u);
    EXPECT_EQ(asker->answers, std::vector<bool>{true});
    EXPECT_EQ(channel->videosWaiting(), 0u);
    EXPECT_EQ(channel->Of(ChannelCommand::kRewardedVideo).size(), 3u);
}

TEST_F(FakeChannel, AnAnswerToAnAskerThatIsGoneIsDropped) {
    channel->videoAnswer = RecordingChannel::Answer::Never;
    GameObject* canvas = world.CreateObject("canvas");
    // Parented to the canvas, so destroying the canvas takes this asker with it without its own
    // object being named.
    auto* child =
        world.CreateObject("child panel", canvas->transform())->AddComponent<ServicesTestAsker>();
    asker->AskForVideo();
    child->AskForVideo();
    ServicesTestAsker* stays = world.CreateObject("stays")->AddComponent<ServicesTestAsker>();
    stays->AskForVideo();
    // The panels are hidden before the videos end; their destruction is
    // still pending this frame, and one goes with the object above it.
    world.Destroy(asker->gameObject());
    world.Destroy(canvas);
    // Three videos wait, but two askers are marked for destruction, so only `stays` is reached and
    // counted.
    EXPECT_EQ(channel->AnswerVideos(true), 1u);
    EXPECT_EQ(stays->answers, std::vector<bool>{true});

    // The component can still be called because its destruction is pending until the Step; after
    // that the pointer is dead, hence the reset to null.
    asker->AskForVideo();
    world.Step(1 / 60.0f);  // now they are gone for good
    asker = nullptr;
    EXPECT_EQ(channel->AnswerVideos(true), 0u);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(FakeChannel, RecordsEveryRequestInOrder) {
    auto& ch = Services::Channel();
    ChannelInfo got;
    // Filled in before the request, because the fake answers at once and no frame is stepped
    // before `got` is read.
    channel->info.values[ChannelInfoKey::kMoreGames] = "1";
    channel->info.values[ChannelInfoKey::kMail] = "help@example.invalid";
    ch.ReportOperation(1);
    ch.ReportPlacement(Placement::kHome);
    ch.RequestChannelInfo([&](const ChannelInfo& i) { got = i; });
    ch.ShowAlert("Signed in!");
    ch.RequestCustomPicture(3, [](std::shared_ptr<const ChannelPicture>) {});
    ch.ShowIconAdvert("0_100");
    ch.RequestQuit();
    // Each entry is the command, its text and its number, with "" or 0 where a request has none.
    // Comparing the whole list checks order and count as well as content.
    const std::vector<ServiceRequest> expected = {
        {ChannelCommand::kOperationReport, "", 1},
        {ChannelCommand::kPlacement, "home", 0},
        {ChannelCommand::kChannelInfo, "", 0},
        {ChannelCommand::kAlert, "Signed in!", 0},
        {ChannelCommand::kCustomPicture, "", 3},
        {ChannelCommand::kIconAdvert, "0_100", 0},
        {ChannelCommand::kQuit, "", 0},
    };
    EXPECT_EQ(channel->requests(), expected);
    EXPECT_EQ(channel->quitRequests(), 1);
    EXPECT_TRUE(got.Flag(ChannelInfoKey::kMoreGames));
    // This key was never set, and a missing key reads as false.
    EXPECT_FALSE(got.Flag(ChannelInfoKey::kPrivacy));
    EXPECT_EQ(got.Text(ChannelInfoKey::kMail), "help@example.invalid");
    EXPECT_FALSE(world.quitRequested());  // the fake only records the quit
}

TEST_F(FakeChannel, HeldInformationAndPicturesArriveWhenTheTestSays) {
    channel->holdInfoAndPictures = true;
    auto pic = std::make_shared<ChannelPicture>();
    pic->width = 2;
    channel->picture = pic;
    // Starts at -1 for no answer, while the handler stores 0 for a null picture, so 2 can only
    // mean that the prepared picture arrived.
    int infos = 0, width = -1;
    Services::Channel().RequestChannelInfo([&](const ChannelInfo&) { ++infos; });
    Services::Channel().RequestCustomPicture(
        3, [&](std::shared_ptr<const ChannelPicture> p) { width = p ? p->width : 0; });
    EXPECT_EQ(infos, 0);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(channel->AnswerHeld(), 2u);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(width, 2);
    // The first call emptied the held list, so no request is answered twice.
    EXPECT_EQ(channel->AnswerHeld(), 0u);
}

TEST(FakeAds, RecordEveryRequestInOrder) {
    World world;
    auto owned = std::make_unique<RecordingAds>();
    // Taken before the move, since `owned` is null afterwards.
    RecordingAds* ads = owned.get();
    Services::SetAds(std::move(owned));
    Services::Ads().ShowBanner();
    Services::Ads().ShowInterstitial();
    Services::Ads().HideBanner();
    Services::Ads().ShowInterstitial();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_EQ(ads->Count(AdCommand::kShowInterstitial), 2u);
    // Stops the test if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(ads->requests().size(), 4u);
    EXPECT_EQ(ads->requests()[0].command, AdCommand::kShowBanner);
    EXPECT_EQ(ads->requests()[2].command, AdCommand::kHideBanner);
    Services::Reset();
}
