// The controls sheet and the first day's guide as a player meets them: the
// menu's options open the sheet and switch the guide off, and the switch
// outlives the new game begun next; the sheet opens by itself at the new
// game's first sit-down only, and again from the pause panel; the booth's
// options switch the guide back on.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(ControlsSheetScript, TheSheetFromTheMenuThePauseAndTheFirstSitDownAndTheGuidesSwitch) {
    TempDir d;
    d.Write("play.txt", R"(wait 3.5
click Canvas/OptionsButton
frames 2
expect Dialogs/Options/Box/GuideButton/Label:Text.text == "On"
click Dialogs/Options/Box/GuideButton
frames 1
expect Dialogs/Options/Box/GuideButton/Label:Text.text == "Off"
expect store guideoff == 50
click Dialogs/Options/Box/Controls
wait 0.5
expect UICanvas/ControlsPanel/Box/Title:Text.text == "Controls"
expect UICanvas/ControlsPanel/Box/WalkTitle:Text.text == "Walking"
expect Dialogs/Options:GameObject.active == false
click UICanvas/ControlsPanel/Box/Ok
wait 0.5
click Canvas/NewGame
wait 4.5
expect store guideoff == 50
expect store controlspending == 50
expect Booth/GuideCanvas/Box:GameObject.active == false
)" + testing_support::kSitDownAtTheDesk +
                            R"(expect UICanvas/ControlsPanel:GameObject.active == true
expect UICanvas/ControlsPanel/Box/DeskTitle:Text.text == "At the desk"
expect store controlspending == 0
click UICanvas/ControlsPanel/Box/Ok
wait 0.5
expect Booth/GuideCanvas/Box:GameObject.active == false
click UICanvas/GamePanel/Pause
wait 0.5
click UICanvas/PausePanel/Box/Controls
wait 0.5
expect UICanvas/ControlsPanel:GameObject.active == true
expect UICanvas/ControlsPanel/Box/CarTitle:Text.text == "Driving"
click UICanvas/ControlsPanel/Box/Ok
wait 0.5
click UICanvas/PausePanel/Box/Resume
wait 0.5
press esc
frames 3
expect OptionsCanvas/Options/Box/GuideButton/Label:Text.text == "Off"
click OptionsCanvas/Options/Box/GuideButton
frames 1
expect store guideoff == 0
click OptionsCanvas/Options/Box/Close
frames 3
expect Booth/GuideCanvas/Box:GameObject.active == true
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("play.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
