// Coins, stamina and its regeneration, and the volume factors.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "rewards/BrawnManager.h"
#include "shell/StoredDate.h"

using eng::Prefs;
using namespace std::chrono_literals;

namespace {
// Runs the stamina and coin manager against an in-memory store that is new for each test, with the
// time passed in where regeneration is checked. The tests write store keys first, call the
// manager, then read both its getters and the store. That order matters for stamina, which the
// manager reads once and then keeps, while coins and volume factors follow the store at each read.
struct Brawns : ::testing::Test {
    eng::World w;
    // A fixed instant, so the expected clock texts don't depend on when the test runs.
    BrawnManager::Clock::time_point t0 =
        BrawnManager::Clock::time_point(std::chrono::seconds(1'800'000'000));
    void SetUp() override {
        w.MakeCurrent();
        Prefs::Install(eng::Store::InMemory());
    }
    void TearDown() override { Prefs::Close(); }
};
}  // namespace

TEST_F(Brawns, RegenerationAddsAllOfTheElapsedPeriodsOrNone) {
    struct Case {
        int stamina;
        std::chrono::seconds elapsed;
        int after;
        bool clockRestarts;
    };
    // Once more than 300 s have passed, whole periods are counted and added only if the sum stays
    // within 10: 601 s gives 2, so 8 becomes 10 but 9 stays 9. The clock restarts in both cases.
    for (const Case& c : {Case{8, 600s + 1s, 10, true},   // two periods: 8 becomes 10
                          Case{9, 600s + 1s, 9, true},    // 11 would pass the limit
                          Case{12, 900s + 1s, 12, true},  // above the limit stays
                          Case{7, 650s, 9, true},         // 650 / 300 = 2; the 50 s are dropped
                          Case{5, 300s, 5, false},        // not more than one period yet
                          Case{5, 299s, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.stamina) + " after " + std::to_string(c.elapsed.count()));
        Prefs::DeleteAll();
        Prefs::SetInt("Brawns", c.stamina);
        Prefs::SetString("BrawnsTime", shell::FormatTime(t0));
        // A new manager for each case, because one that had already read stamina would keep the
        // earlier value.
        BrawnManager bm;
        auto span = bm.Regenerate(t0 + c.elapsed);
        EXPECT_EQ(bm.Brawns(), c.after);
        EXPECT_EQ(Prefs::GetInt("Brawns"), c.after);
        const std::string clock = Prefs::GetString("BrawnsTime");
        // The restart is at the current time, not at the last full period, which is how the
        // remainder of 650 s gets lost.
        EXPECT_EQ(clock, shell::FormatTime(c.clockRestarts ? t0 + c.elapsed : t0));
        // The returned span is the time since the clock as it now stands: 0 after a restart,
        // otherwise the whole elapsed time.
        EXPECT_NEAR(span.count(), c.clockRestarts ? 0.0 : double(c.elapsed.count()), 1e-6);
    }
}

TEST_F(Brawns, StaminaIsReadOnceCoinsAlwaysFromTheStore) {
    Prefs::SetInt("Brawns", 4);
    Prefs::SetInt("money", 20);
    BrawnManager& bm = BrawnManager::Instance();
    EXPECT_EQ(bm.Brawns(), 4);
    Prefs::SetInt("Brawns", 9);  // nothing else writes stamina: the copy stands
    EXPECT_EQ(bm.Brawns(), 4);
    // The sum starts from the kept 4, not from the 9 in the store, and 12 overwrites that 9.
    bm.AddBrawns(8);
    EXPECT_EQ(Prefs::GetInt("Brawns"), 12) << "rewards add past the limit";
    // Unlike a reward, stamina gained by time respects the limit, so 12 doesn't become 13.
    bm.AddBrawnByTime(1);
    EXPECT_EQ(bm.Brawns(), 12);

    EXPECT_EQ(bm.Coins(), 20);
    Prefs::SetInt("money", 35);  // the day's wage, paid by the desk
    EXPECT_EQ(bm.Coins(), 35);
    bm.DelCoins(40);
    EXPECT_EQ(Prefs::GetInt("money"), -5) << "callers check the balance, the store does not";
    bm.AddCoins(10);
    EXPECT_EQ(bm.Coins(), 5);
}

TEST_F(Brawns, FactorsReadFullWhenAbsent) {
    BrawnManager& bm = BrawnManager::Instance();
    EXPECT_FLOAT_EQ(bm.MusicValue(), 1);
    EXPECT_FLOAT_EQ(bm.SoundValue(), 1);
    bm.SetMusicValue(0);
    bm.SetSoundValue(0);
    EXPECT_FLOAT_EQ(bm.MusicValue(), 0);
    bm.ChangeSoundValue(1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("GameSoundValue"), 1);
    Prefs::DeleteAll();  // a new game removes them
    EXPECT_FLOAT_EQ(bm.MusicValue(), 1);
    EXPECT_FLOAT_EQ(bm.SoundValue(), 1);
}

TEST_F(Brawns, AClockThatCantBeReadStartsAgain) {
    Prefs::SetInt("Brawns", 3);
    Prefs::SetString("BrawnsTime", "23/12/2026 5:13:00 PM");
    BrawnManager bm;
    bm.Regenerate(t0);
    EXPECT_EQ(bm.Brawns(), 3);
    EXPECT_EQ(Prefs::GetString("BrawnsTime"), shell::FormatTime(t0));
}
