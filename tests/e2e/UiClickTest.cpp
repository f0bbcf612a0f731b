// A console script taps a button of a small interface scene and reads the
// field its bound method changed.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(UiClick, AScriptClicksAButtonAndSeesWhatItsMethodDid) {
    TempDir d;
    d.Write("ui.txt",
            "load TestUi\n"
            "expect Canvas/Level:Slider.value == 0\n"
            "click Canvas/Plus\n"
            "expect Canvas/Level:Slider.value == 7\n");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("ui.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;

    d.Write("miss.txt", "load TestUi\nclick Canvas/Nothing\n");
    auto miss = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("miss.txt")});
    EXPECT_EQ(miss.exitCode, 1);
    EXPECT_NE(miss.err.find("miss.txt:2: click Canvas/Nothing"), std::string::npos) << miss.err;
}
