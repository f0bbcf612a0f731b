// A store the game can't write to (a full disk, a file gone read-only, a
// second copy holding it): the writes are kept and tried again at every save,
// the player sees why the game isn't saved until a save goes through, and two
// copies of the game starting on a store that isn't there yet both start.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// A real small disk: a 2 MB memory file system of the test's own, mounted in
// a mount namespace of a forked child (root, or a user namespace, may make
// one; elsewhere the test is skipped). The child plays the steps and exits
// with the number of the first that went wrong.
namespace {

enum SmallDiskStep {
    kAllWell = 0,
    kNoRoomToMount = 90,  // not a fault of the game: no mount here
    kManySaves = 1,       // fifty saves of 200 KB each on a 2 MB disk
    kWriteAheadLeft,      // the write-ahead file left with something in it
    kFullNotCalledFull,   // a full disk said as something else
    kNoSaveAfterRoom,     // room came back and the save still failed
    kValueLost,           // the last save's value was not on the disk
    kFullAtStartNotSaid,  // a full disk at start said as something else
};

int PlaySmallDisk(const std::string& mountAt) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return kNoRoomToMount;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountAt.c_str(), "tmpfs", 0, "size=2m") != 0)
        return kNoRoomToMount;
    const std::string file = mountAt + "/store.db";
    const std::string wal = file + "-wal";
    std::string err;
    {
        auto s = Store::Open(file, err);
        if (!s) return kManySaves;
        for (int i = 0; i < 50; ++i) {
            s->SetString("letter", std::string(200 * 1024, static_cast<char>('a' + i % 26)));
            s->SetInt("day", i);
            if (!s->Save()) return kManySaves;
            std::error_code ec;
            if (std::filesystem::file_size(wal, ec) != 0 && !ec) return kWriteAheadLeft;
        }
        // The disk fills up with something else.
        {
            std::ofstream fill(mountAt + "/fill", std::ios::binary);
            const std::string block(64 * 1024, 'x');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        s->SetString("letter", std::string(300 * 1024, 'z'));
        s->SetInt("day", 77);
        if (s->Save() || s->problem() != Store::Problem::DiskFull ||
            s->lastError() != "the disk is full")
            return kFullNotCalledFull;
        std::filesystem::remove(mountAt + "/fill");
        if (!s->Save()) return kNoSaveAfterRoom;
    }
    {
        auto again = Store::Open(file, err);
        if (!again || again->GetInt("day") != 77) return kValueLost;
    }
    {
        std::ofstream fill(mountAt + "/fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    std::filesystem::remove(wal);
    std::filesystem::remove(file + "-shm");
    auto full = Store::Open(file, err);
    if (full || err.find("the disk is full") == std::string::npos) return kFullAtStartNotSaid;
    return kAllWell;
}

}  // namespace

TEST(SaveTroubleSmallDisk, TheStoreKeepsSavingOnASmallDiskAndCallsAFullDiskFull) {
    testutil::TempFolder dir;
    const pid_t pid = fork();
    if (pid == 0) _exit(PlaySmallDisk(dir.path()));
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    const int step = WEXITSTATUS(status);
    if (step == kNoRoomToMount) GTEST_SKIP() << "no memory file system can be mounted here";
    const char* names[] = {"",
                           "fifty saves of 200 KB on a 2 MB disk",
                           "the write-ahead file cut back after each save",
                           "a full disk called a full disk",
                           "a save once room came back",
                           "the last save's value on the disk",
                           "a full disk at start called a full disk"};
    EXPECT_EQ(step, kAllWell) << "failed at: " << (step > 0 && step < 7 ? names[step] : "?");
}

// A saved game read only in part, or not at all, is said on screen at the
// start of the run, in the player's language, for its first seconds.
TEST(SaveNoticeAtStart, TheStripSaysWhatStartsAfreshAndGoesAway) {
    testutil::TempFolder dir;
    const std::string file = dir.File("store.db");
    {
        std::string err;
        auto s = Store::Open(file, err);
        ASSERT_TRUE(s) << err;
        s->SetInt("money", 15);
        s->SetInt("daystart", 2);
        ASSERT_TRUE(s->Save());
    }
    ASSERT_TRUE(testutil::RunSql(file, "UPDATE prefs SET kind = 9 WHERE key = 'money'"));
    ::testing::internal::CaptureStderr();
    std::string err;
    ASSERT_TRUE(Prefs::Open(file, err)) << err;
    ::testing::internal::GetCapturedStderr();
    World w;
    EXPECT_NE(SaveNotice::Text().find("start afresh (money)"), std::string::npos)
        << SaveNotice::Text();
    SaveNotice::SetLanguageSource([] { return 2; });
    EXPECT_NE(SaveNotice::Text().find("заново (money)"), std::string::npos) << SaveNotice::Text();
    EXPECT_FALSE(SaveNotice::shown()) << "saving itself works";
    w.Advance(static_cast<float>(SaveNotice::kStartSeconds) + 1);
    EXPECT_EQ(SaveNotice::Text(), "");
    SaveNotice::SetLanguageSource(nullptr);
    Prefs::Close();

    // A file that is no saved game at all: its name is given.
    std::ofstream(file, std::ios::trunc) << "not a saved game";
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Prefs::Open(file, err)) << err;
    ::testing::internal::GetCapturedStderr();
    World fresh;
    const std::string name =
        std::filesystem::path(Prefs::Current()->setAsidePath()).filename().string();
    EXPECT_NE(SaveNotice::Text().find("a new game starts. The old file was kept: " + name),
              std::string::npos)
        << SaveNotice::Text();
    Prefs::Close();
}
