// The services' overlays on the desktop: what the player sees of each kind,
// and the mouse closing them, through the same overlay queue the adverts
// and the channel use.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/DesktopOverlayPresenter.h"
#include "engine/services/OverlayRunner.h"

using namespace eng;

namespace {
constexpr int kW = 1920, kH = 1080;

struct Queue {
    DesktopOverlayPresenter* presenter;
    OverlayRunner runner;
    Queue() : Queue(std::make_unique<DesktopOverlayPresenter>()) {}
    explicit Queue(std::unique_ptr<DesktopOverlayPresenter> p)
        : presenter(p.get()), runner(std::move(p)) {}
};

Vec2 Centre(const Rect& r) {
    return r.center();
}
}  // namespace

TEST(DesktopOverlay, ARewardedVideoCountsDownAndItsCloseButtonEndsItEarly) {
    Queue q;
    int answers = 0;
    bool toTheEnd = true;
    q.runner.Show("Rewarded video", "A video would play here.", 6, false, [&](bool end) {
        ++answers;
        toTheEnd = end;
    });
    ASSERT_TRUE(q.presenter->current());
    EXPECT_TRUE(q.presenter->IsAdvert());
    q.runner.Update(0);
    q.runner.Update(1.5);
    EXPECT_EQ(q.presenter->CountdownText(), "Reward in 5 s");

    const auto l = q.presenter->LayoutFor(kW, kH);
    EXPECT_GT(l.tag.width, 0) << "labelled as an advertisement";
    // A click on the video itself does not end a rewarded video.
    EXPECT_TRUE(q.presenter->Pointer(Centre(l.body), true, kW, kH));
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(q.presenter->Pointer(Centre(l.button), true, kW, kH));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(toTheEnd);
    EXPECT_FALSE(q.presenter->current());
    EXPECT_FALSE(q.presenter->Pointer(Centre(l.button), true, kW, kH))
        << "nothing up: the game gets it";
}

TEST(DesktopOverlay, AnInterstitialClosesOnAnyClickAndAnAlertOnItsButton) {
    Queue q;
    std::vector<bool> ends;
    q.runner.Show("Advertisement", "An advert would play here.", 4, true,
                  [&](bool end) { ends.push_back(end); });
    q.runner.Show("Message", "Not enough stamina", 2.5f, true, nullptr);
    EXPECT_EQ(q.presenter->CountdownText(), "Closes in 4 s");
    // Anywhere at all: the whole screen is the advert's.
    EXPECT_TRUE(q.presenter->Pointer({5, 5}, true, kW, kH));
    EXPECT_TRUE(q.presenter->Pointer({5, 5}, false, kW, kH)) << "its release too";
    EXPECT_EQ(ends, std::vector<bool>{false});
    // The alert that waited behind it comes up, without the advert label.
    ASSERT_TRUE(q.presenter->current());
    EXPECT_EQ(q.presenter->current()->text, "Not enough stamina");
    EXPECT_FALSE(q.presenter->IsAdvert());
    const auto l = q.presenter->LayoutFor(kW, kH);
    EXPECT_EQ(l.tag.width, 0);
    EXPECT_TRUE(q.presenter->Pointer(Centre(l.button), true, kW, kH));
    EXPECT_FALSE(q.presenter->current());
}

TEST(DesktopOverlay, ThePanelFitsTheScreenAndTheBannerTakesNoClicks) {
    Queue q;
    q.presenter->SetBanner(true);
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}, std::pair{1080, 2400}}) {
        const auto l = q.presenter->LayoutFor(w, h);
        EXPECT_GT(l.banner.width, 0);
        EXPECT_LE(l.banner.yMax(), static_cast<float>(h));
        EXPECT_FALSE(q.presenter->Pointer(Centre(l.banner), true, w, h));
    }
    q.runner.Show("Rewarded video", "text", 6, false, nullptr);
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}, std::pair{1080, 2400}}) {
        const auto l = q.presenter->LayoutFor(w, h);
        for (const Rect& r : {l.panel, l.button, l.title, l.body, l.countdown}) {
            EXPECT_GE(r.x, 0) << w << "x" << h;
            EXPECT_GE(r.y, 0) << w << "x" << h;
            EXPECT_LE(r.xMax(), static_cast<float>(w)) << w << "x" << h;
            EXPECT_LE(r.yMax(), static_cast<float>(h)) << w << "x" << h;
        }
        EXPECT_TRUE(l.panel.Contains(Centre(l.button)));
        EXPECT_FALSE(l.button.Contains(Centre(l.body)));
    }
}

// The words come from the game in the player's language; the seconds go where
// the language puts them.
TEST(DesktopOverlay, ThePanelSpeaksTheWordsItIsGiven) {
    auto owned = std::make_unique<DesktopOverlayPresenter>();
    owned->SetWords([](std::string_view english) {
        return english == "Closes in %s s" ? std::string("%s sn sonra kapanır")
                                           : std::string(english);
    });
    Queue q(std::move(owned));
    q.runner.Show("Advertisement", "An advert would play here.", 4, true, nullptr);
    q.runner.Update(0);
    q.runner.Update(1.2);
    EXPECT_EQ(q.presenter->CountdownText(), "3 sn sonra kapanır");
}
