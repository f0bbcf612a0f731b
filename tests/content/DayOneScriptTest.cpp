// Day 1 of the game scene played from the desk: every citizen called with
// the "next" button and his passport stamped with the stand's stamps. Ruled
// rightly, no mistake is counted and the money stays; ruled wrongly, every
// fourth mistake costs 5 grevne and the others show the citizen's reason.
// The scripts are written by tools/days/make_days.py from the day's citizens.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

void Play(const char* script) {
    TempDir d;
    const std::string path = std::string(DODUDUDUR_SOURCE_DIR) + "/tests/content/scripts/" + script;
    auto r = RunGame({"--headless", "--seed", "7", "--store", d.Path("s.db"), "--script", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace

TEST(DayOneScript, EveryCitizenRuledRightlyCostsNothing) {
    Play("day1_right.txt");
}

TEST(DayOneScript, EveryCitizenRuledWronglyCostsFiveGrevneEveryFourthMistake) {
    Play("day1_wrong.txt");
}
