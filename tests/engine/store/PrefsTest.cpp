// The game's store facade: it reaches the current store, falls back to memory
// when none is open, and the world saves it every few seconds of real time,
// paused or not, and when the world ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/store/OnDisk.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFlusher.h"
#include "engine/store/TempFolder.h"

using namespace eng;
using testutil::OnDisk;

namespace {
// Exercises the static Prefs facade against a real file in a temporary folder, comparing what the
// game reads through Prefs with what OnDisk finds committed in the file. A write is visible
// through Prefs at once but reaches the file only on Save, on Close, on the world's periodic save
// or when the world ends. The fixture opens the store before each test and closes it afterwards,
// as the facade's current store is shared by the whole process. The last two tests open or fall
// back to a store themselves.
struct PrefsOnFile : ::testing::Test {
    testutil::TempFolder dir;
    std::string file = dir.File("store.db");
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(Prefs::Open(file, err)) << err;
    }
    void TearDown() override { Prefs::Close(); }
};
}  // namespace

TEST_F(PrefsOnFile, ReadsAndWritesTheOpenStore) {
    Prefs::SetInt("money", 15);
    Prefs::SetFloat("GameSoundValue", 0.5f);
    Prefs::SetString("checkDay", "2024/03/05");
    // Reads past the facade to show that both reach the same store.
    EXPECT_EQ(Prefs::Current()->GetInt("money"), 15);
    EXPECT_EQ(Prefs::GetInt("money"), 15);
    EXPECT_EQ(Prefs::GetFloat("GameSoundValue"), 0.5f);
    EXPECT_EQ(Prefs::GetString("checkDay"), "2024/03/05");
    EXPECT_EQ(Prefs::GetInt("checkDayCount", 3), 3);
    EXPECT_EQ(Prefs::GetString("nothing", "x"), "x");
    EXPECT_TRUE(Prefs::HasKey("money"));
    Prefs::DeleteKey("money");
    EXPECT_FALSE(Prefs::HasKey("money"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("checkDay"));
    Prefs::SetInt("noads", 50);
    Prefs::Save();
    EXPECT_EQ(OnDisk(file, "noads"), "50");
    // Set earlier but never saved before DeleteAll, so Save must not bring it back.
    EXPECT_FALSE(OnDisk(file, "GameSoundValue"));
}

TEST_F(PrefsOnFile, CloseSavesAndAFailedOpenKeepsTheOpenStore) {
    Prefs::SetInt("immigrationsection", 3);
    std::string err;
    // A directory stands where the database file should be, so opening that path has to fail.
    std::filesystem::create_directory(dir.File("in-the-way"));
    EXPECT_FALSE(Prefs::Open(dir.File("in-the-way"), err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Prefs::GetInt("immigrationsection"), 3);
    // The failed Open neither replaced the current store nor saved it; the write is still only in
    // memory until Close.
    EXPECT_FALSE(OnDisk(file, "immigrationsection"));
    Prefs::Close();
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(OnDisk(file, "immigrationsection"), "3");
}

TEST_F(PrefsOnFile, TheWorldSavesEveryFewSecondsOfRealTime) {
    World w;
    Prefs::SetInt("money", 40);
    ASSERT_NE(w.FindSystem<StoreFlusher>(), nullptr);  // the write brought it in
    const float frame = 1.0f / 60.0f;
    // Stops 0.1 s before the save is due; the following 0.2 s ends 0.1 s after it.
    w.Advance(static_cast<float>(StoreFlusher::kInterval) - 0.1f, frame);
    EXPECT_FALSE(OnDisk(file, "money"));
    w.Advance(0.2f, frame);
    EXPECT_EQ(OnDisk(file, "money"), "40");

    // Paused: scaled time stands still, real time and the saving go on.
    Time::SetTimeScale(0);
    Prefs::SetInt("money", 45);
    w.Advance(static_cast<float>(StoreFlusher::kInterval) + 0.1f, frame);
    EXPECT_EQ(OnDisk(file, "money"), "45");
}

TEST_F(PrefsOnFile, TheEndOfTheWorldSaves) {
    {
        World w;
        Prefs::SetString("BrawnsTime", "now");
        // Three frames are only 0.05 s, too soon for the periodic save, so the value found after
        // the block was written as the world was destroyed.
        w.StepFrames(3);
        EXPECT_FALSE(OnDisk(file, "BrawnsTime"));
    }
    EXPECT_EQ(OnDisk(file, "BrawnsTime"), "now");
}

TEST(PrefsWithoutAStore, KeepsValuesInMemoryAndWarnsOnce) {
    // Drops any store left open, so the read below is the first use without one and gives the
    // warning.
    Prefs::Close();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Prefs::GetInt("money"), 0);
    Prefs::SetInt("money", 5);
    EXPECT_EQ(Prefs::GetInt("money"), 5);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no store is open"), std::string::npos) << said;
    // The first and last matches are at the same place, so the warning appears once although three
    // calls were made.
    EXPECT_EQ(said.find("no store is open"), said.rfind("no store is open"));
    ASSERT_NE(Prefs::Current(), nullptr);
    EXPECT_TRUE(Prefs::Current()->path().empty());
    Prefs::Close();
}

TEST(PrefsForTheProgram, OpensWhereTheFlagOrTheEnvironmentSays) {
    testutil::TempFolder dir;
    const char* old = std::getenv("DODUDUDUR_STORE");
    // Copied because the setenv below may invalidate the pointer from getenv; afterwards `old`
    // serves only to tell whether the variable was set.
    const std::string kept = old ? old : "";
    setenv("DODUDUDUR_STORE", dir.File("from-env/store.db").c_str(), 1);
    std::string err;
    ASSERT_TRUE(Prefs::OpenForProgram(std::nullopt, err)) << err;
    EXPECT_EQ(Prefs::Current()->path(), dir.File("from-env/store.db"));
    // The variable is still set here, so this shows that the flag wins over it.
    ASSERT_TRUE(Prefs::OpenForProgram(dir.File("flag.db"), err)) << err;
    EXPECT_EQ(Prefs::Current()->path(), dir.File("flag.db"));
    // An empty string is a flag given without a value, which is an error, unlike nullopt, which
    // means no flag and falls to the environment.
    EXPECT_FALSE(Prefs::OpenForProgram(std::string(), err));
    EXPECT_NE(err.find("--store"), std::string::npos) << err;
    EXPECT_EQ(Prefs::Current()->path(), dir.File("flag.db"));  // the open one stays
    Prefs::Close();
    // Puts the variable back for later tests in this process, keeping unset distinct from set but
    // empty.
    if (old)
        setenv("DODUDUDUR_STORE", kept.c_str(), 1);
    else
        unsetenv("DODUDUDUR_STORE");
}
