// A store the game can't write to (a full disk, a file gone read-only, a
// second copy holding it): the writes are kept and tried again at every save,
// the player sees why the game isn't saved until a save goes through, and two
// copies of the game starting on a store that isn't there yet both start.

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

#include "engine/core/World.h"
#include "engine/render/SaveNotice.h"
#include "engine/store/OnDisk.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFlusher.h"
#include "engine/store/TempFolder.h"

using namespace eng;
using testutil::OnDisk;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct SaveTrouble : ::testing::Test {
    testutil::TempFolder dir;
    std::string file = dir.File("store.db");
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(Prefs::Open(file, err)) << err;
    }
    void TearDown() override {
        SaveNotice::SetLanguageSource(nullptr);
        Prefs::Close();
    }
    // Fills the file to its current size, as a full disk would leave it.
    void FillTheDisk() {
        Prefs::SetInt("money", 10);
        ASSERT_TRUE(Prefs::Current()->Save());
        ASSERT_TRUE(Prefs::Current()->SetPageLimit(1));
    }
};
}  // namespace

TEST_F(SaveTrouble, AFullDiskKeepsTheWritesShowsWhyAndRetriesUntilASaveGoesThrough) {
    FillTheDisk();
    World w;
    std::string big(64 * 1024, 'x');  // more than the file has room for
    Prefs::SetString("diary", big);
    Prefs::SetInt("money", 25);
    EXPECT_FALSE(SaveNotice::shown()) << "nothing to say before a save has failed";

    ::testing::internal::CaptureStderr();
    w.Advance(static_cast<float>(StoreFlusher::kInterval) + 0.1f, kFrame);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("full"), std::string::npos) << said;
    EXPECT_EQ(Prefs::Current()->problem(), Store::Problem::DiskFull);
    EXPECT_TRUE(SaveNotice::shown());
    EXPECT_EQ(SaveNotice::Text(),
              "The game can't be saved. The disk is full. Your progress is kept and will be "
              "saved as soon as possible.");
    EXPECT_EQ(OnDisk(file, "money"), "10") << "the file keeps its last good save";
    EXPECT_EQ(Prefs::GetInt("money"), 25) << "and the game its newer values";
    EXPECT_TRUE(Prefs::Current()->dirty());

    // Still full at the next periodic save: still said, still kept.
    ::testing::internal::CaptureStderr();
    w.Advance(static_cast<float>(StoreFlusher::kInterval) + 0.1f, kFrame);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SaveNotice::shown());

    // Room again: the next periodic save writes everything kept, and the notice goes.
    ASSERT_TRUE(Prefs::Current()->SetPageLimit(100000));
    w.Advance(static_cast<float>(StoreFlusher::kInterval) + 0.1f, kFrame);
    EXPECT_FALSE(SaveNotice::shown());
    EXPECT_EQ(SaveNotice::Text(), "");
    EXPECT_EQ(OnDisk(file, "money"), "25");
    EXPECT_EQ(OnDisk(file, "diary"), big);
}

TEST_F(SaveTrouble, TheNoticeSpeaksThePlayersLanguageAndSaysWhy) {
    using P = Store::Problem;
    // Every language has its own words for every problem.
    for (P p : {P::ReadOnly, P::DiskFull, P::Locked, P::Other}) {
        std::set<std::string> texts;
        for (int l = 0; l < SaveNotice::kLanguages; ++l) texts.insert(SaveNotice::TextFor(p, l));
        EXPECT_EQ(texts.size(), static_cast<size_t>(SaveNotice::kLanguages));
        EXPECT_EQ(texts.count(""), 0u);
    }
    for (int l = 0; l < SaveNotice::kLanguages; ++l) {
        std::set<std::string> reasons;
        for (P p : {P::ReadOnly, P::DiskFull, P::Locked, P::Other})
            reasons.insert(SaveNotice::TextFor(p, l));
        EXPECT_EQ(reasons.size(), 4u) << "language " << l << " tells the problems apart";
        EXPECT_EQ(SaveNotice::TextFor(P::None, l), "");
    }
    EXPECT_EQ(SaveNotice::TextFor(P::ReadOnly, 1),
              "无法保存游戏：存档文件为只读。你的进度会暂时保留，并将尽快保存。");

    FillTheDisk();
    Prefs::SetString("diary", std::string(64 * 1024, 'x'));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Prefs::Current()->Save());
    ::testing::internal::GetCapturedStderr();
    SaveNotice::SetLanguageSource([] { return 7; });  // Turkish
    EXPECT_EQ(SaveNotice::Text(), SaveNotice::TextFor(P::DiskFull, 7));
    EXPECT_NE(SaveNotice::Text().find("Disk dolu."), std::string::npos);
    SaveNotice::SetLanguageSource([] { return 42; });  // nonsense: English
    EXPECT_EQ(SaveNotice::Text(), SaveNotice::TextFor(P::DiskFull, 0));

    // Drawn along the bottom of the screen, inside it.
    const Rect r = SaveNotice::LayoutFor(1280, 720);
    EXPECT_GT(r.width, 0);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.xMax(), 1280);
    EXPECT_LT(r.yMax(), 720 / 2);
}

TEST(SaveTroubleStart, TwoGamesMakingOneNewStoreAtOnceBothStart) {
    // The two start on the same instant, as two copies of the game launched
    // together; each try uses a store that isn't there yet.
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        testutil::TempFolder dir;
        const std::string file = dir.File("new/store.db");
        std::latch go(2);
        std::unique_ptr<Store> stores[2];
        std::string errors[2];
        auto open = [&](int i) {
            go.arrive_and_wait();
            stores[i] = Store::Open(file, errors[i]);
        };
        ::testing::internal::CaptureStderr();
        std::thread a(open, 0), b(open, 1);
        a.join();
        b.join();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(stores[0]) << errors[0];
        ASSERT_TRUE(stores[1]) << errors[1];
        EXPECT_EQ(said, "") << "neither found the other's half-made file unreadable";
        EXPECT_EQ(stores[0]->setAsidePath(), "");
        EXPECT_EQ(stores[1]->setAsidePath(), "");
        // And both can write to it.
        stores[0]->SetInt("first", 1);
        stores[1]->SetInt("second", 2);
        EXPECT_TRUE(stores[0]->Save()) << stores[0]->lastError();
        EXPECT_TRUE(stores[1]->Save()) << stores[1]->lastError();
        EXPECT_EQ(OnDisk(file, "first"), "1");
        EXPECT_EQ(OnDisk(file, "second"), "2");
    }
}
