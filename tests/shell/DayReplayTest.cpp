// A day played again from its start: what the day changed goes back to what
// it was when the game scene began the day.

#include <gtest/gtest.h>

#include "desk/ImmigrantManager.h"
#include "shell/DayStart.h"
#include "shell/ShellFixture.h"

using eng::Prefs;
using shell_test::ShellWorld;

namespace {
struct DayReplay : ShellWorld {};
}  // namespace

TEST_F(DayReplay, RestartingOrContinuingADayUndoesWhatItChanged) {
    Prefs::SetInt("gamestart", 50);
    Prefs::SetInt("immigrationsection", 2);
    Prefs::SetInt("money", 40);
    Prefs::SetInt("endgamescp", 2);
    Load("Main");
    EXPECT_EQ(Get<ImmigrantManager>("Booth/Manager")->section, 2);
    // The day: a wage, a spy let through, a quest taken.
    Prefs::SetInt("money", 75);
    Prefs::SetInt("endgamescp", 4);
    Prefs::SetInt("medic", 50);
    for (const char* again : {"restart", "continue"}) {
        SCOPED_TRACE(again);
        Load("Main");
        EXPECT_EQ(Prefs::GetInt("money"), 40);
        EXPECT_EQ(Prefs::GetInt("endgamescp"), 2);
        EXPECT_FALSE(Prefs::HasKey("medic")) << "a key the day wrote is gone again";
        Prefs::SetInt("money", 75);  // earned again, to be undone again
    }
    // A day closed: the next one starts from what the last one left.
    Prefs::SetInt("immigrationsection", 3);
    Load("Main");
    EXPECT_EQ(Get<ImmigrantManager>("Booth/Manager")->section, 3);
    EXPECT_EQ(Prefs::GetInt("money"), 75);
    EXPECT_EQ(shell::DayStartDay(), 3);
}

TEST_F(DayReplay, ANewGameStartsDayOneFresh) {
    Prefs::SetInt("money", 15);
    Prefs::SetInt("immigrationsection", 1);
    Load("Main");
    EXPECT_EQ(shell::DayStartDay(), 1);
    Prefs::SetInt("money", 60);
    Prefs::DeleteAll();  // the next new game
    Prefs::SetInt("money", 15);
    Load("Main");
    EXPECT_EQ(Prefs::GetInt("money"), 15);
    EXPECT_EQ(shell::DayStartDay(), 1);
}
