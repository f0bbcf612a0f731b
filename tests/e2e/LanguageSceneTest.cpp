// A script chooses a language through the store and through the language
// panel's buttons, and reads the menu label that follows it.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

// One script changes the language in two ways, by writing the store and by clicking buttons, and
// checks after a frame that the label has caught up. Clicking also has to clear the previous
// choice: after Chinese, its key holds 50 and English is back to 0. The panel's number must agree,
// 1 for Chinese and 7 for Turkish.
TEST(LanguageScene, LabelsFollowTheChosenLanguage) {
    TempDir d;
    d.Write("lang.txt",
            "load TestLanguage\n"
            "expect Canvas/NewGame:Text.text == \"New Game?\"\n"
            "set store english int 50\n"
            "frames 1\n"
            "expect Canvas/NewGame:Text.text == \"New Game\"\n"
            "expect Canvas/Languages/English:Button.interactable == false\n"
            "click Canvas/Languages/Chinese\n"
            "frames 1\n"
            "expect store simplifiedchinese == 50\n"
            "expect store english == 0\n"
            "expect Canvas/NewGame:Text.text == 新游戏\n"
            "expect Canvas/Languages:LanguagePanel.languageInt == 1\n"
            "click Canvas/Languages/Turkish\n"
            "frames 1\n"
            "expect Canvas/NewGame:Text.text == \"Yeni oyun\"\n"
            "expect Canvas/Languages:LanguagePanel.languageInt == 7\n");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("lang.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
