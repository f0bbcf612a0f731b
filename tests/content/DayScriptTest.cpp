// The working days of the game scene played from the desk, through the
// desk's buttons only: the officer sits down, reads the day's rules on the
// computer, calls every citizen with the "next" button, spreads his papers
// from the pile, stamps the passport with the stand's stamps, hands every
// paper back through the window, shuts the computer down and goes home.
// Ruled rightly, no mistake is counted and the day's wage is paid (the fat
// man's money lands on the desk, the farmer's gift appears, a messenger's
// deal pays for each of its country's citizens turned away); day 1 ruled
// wrongly shows each citizen's reason and cuts 5 grevne every fourth mistake.
// A new game's first day is played too as a newcomer plays it on a desktop:
// New Game in the menu, then only the pointer, the mouse buttons and the
// keys, following the first day's guide to the summary and the wage; the
// guide is not shown on the second day.
// The scripts are written by tools/days/make_days.py from the days' citizens.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

void Play(const std::string& script) {
    SCOPED_TRACE(script);
    TempDir d;
    const std::string path = std::string(DODUDUDUR_SOURCE_DIR) + "/tests/content/scripts/" + script;
    auto r = RunGame({"--headless", "--seed", "7", "--store", d.Path("s.db"), "--script", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace

TEST(DayScript, EveryDayRuledRightlyEndsWithTheWageAndNoPenalty) {
    for (int day = 1; day <= 6; ++day) Play("day" + std::to_string(day) + "_right.txt");
}

TEST(DayScript, DayOneRuledWronglyCutsFiveGrevneEveryFourthMistakeBeforeTheWage) {
    Play("day1_wrong.txt");
}

TEST(DayScript, ANewGamesFirstDayPlaysWithTheMouseAndTheKeysAlongTheGuide) {
    TempDir d;
    const std::string script =
        std::string(DODUDUDUR_SOURCE_DIR) + "/tests/content/scripts/day1_desktop.txt";
    auto r = RunGame({"--headless", "--seed", "1", "--size", "1280x720", "--store", d.Path("s.db"),
                      "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    d.Write("day2.txt", R"(expect store money == 33
set store immigrationsection int 2
load Main
frames 2
)" + testing_support::kSitDownAtTheDesk +
                            R"(expect Booth/Manager:ImmigrantManager.section == 2
expect Booth/GuideCanvas/Box:GameObject.active == false
)");
    r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("day2.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
