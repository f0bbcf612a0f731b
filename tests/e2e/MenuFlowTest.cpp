// The game as a player starts it: the splash, the menu, a new game in the
// booth, pause, home, continue and a restart of the day; the volume turned
// down in one run and still down in the next; and the picture settings chosen
// in the menu's and the booth's options, stored and shown in the player's
// language.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(MenuFlow, FromTheSplashThroughTheMenuIntoTheBoothAndBack) {
    TempDir d;
    d.Write("play.txt", R"(# The program opens on the start scene's splash.
expect Scene:StartScene.music == "Sounds/Music"
wait 3.5
expect Menu:GameObject.active == true
expect Canvas/Continue:Button.interactable == false
click Canvas/NewGame
wait 3.5
expect Booth/Manager:ImmigrantManager.section == 1
wait 1
expect store gamestart == 50
# As if two days had been closed since.
set store immigrationsection int 3
click UICanvas/GamePanel/Pause
wait 0.5
expect UICanvas/PausePanel:GameObject.active == true
click UICanvas/PausePanel/Box/Home
wait 2
expect Menu:GameObject.active == true
expect Canvas/Continue:Button.interactable == true
click Canvas/Continue
wait 3.5
expect Booth/Manager:ImmigrantManager.section == 3
expect store money == 15
# The day's takings, then the day restarted from the pause panel.
set store money int 99
click UICanvas/GamePanel/Pause
wait 0.5
click UICanvas/PausePanel/Box/Restart
wait 1
expect Booth/Manager:ImmigrantManager.section == 3
expect store money == 15
# The menu visit filled stamina again (the new game had removed it): 10, less one.
expect store Brawns == 9
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("play.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MenuFlow, TheVolumeTurnedToNothingStaysSilentAfterARestart) {
    TempDir d;
    d.Write("down.txt", R"(wait 3.5
click Canvas/OptionsButton
expect Dialogs/Options:GameObject.active == true
call Dialogs/Options/Box/Volume:Slider.SetValue 0
expect store volume == 0
expect Menu:MenuManager.mixerVolume <= -80
)");
    d.Write("again.txt", R"(wait 3.5
expect Menu:MenuManager.mixerVolume <= -80
load Main
expect Shell:SettingsMenu.mixerVolume <= -80
)");
    d.Write("fresh.txt", R"(wait 3.5
expect Menu:MenuManager.mixerVolume == 0
)");
    const std::string store = d.Path("s.db");
    auto down = RunGame({"--headless", "--store", store, "--script", d.Path("down.txt")});
    ASSERT_EQ(down.exitCode, 0) << down.err;
    auto again = RunGame({"--headless", "--store", store, "--script", d.Path("again.txt")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    auto fresh =
        RunGame({"--headless", "--store", d.Path("new.db"), "--script", d.Path("fresh.txt")});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err << " (a fresh store plays at full volume)";
}

TEST(MenuFlow, ThePictureSettingsAreChosenInBothOptionsMenusAndKept) {
    TempDir d;
    // In German: the menu's options step the shadows from high to off and the
    // render scale from the whole window round to a half.
    d.Write("menu.txt", R"(wait 3.5
set store english int 0
set store german int 50
click Canvas/OptionsButton
expect Dialogs/Options/Box/ShadowsButton/Label:Text.text == "Hoch"
expect Dialogs/Options/Box/ScaleButton/Label:Text.text == "100 %"
click Dialogs/Options/Box/ShadowsButton
expect store graphics.shadows == "off"
expect Dialogs/Options/Box/ShadowsButton/Label:Text.text == "Aus"
click Dialogs/Options/Box/ScaleButton
expect store graphics.renderscale == 0.5
expect Dialogs/Options/Box/ScaleButton/Label:Text.text == "50 %"
click Dialogs/Options/Box/ScaleButton
expect store graphics.renderscale == 0.625
)");
    // The next run: the booth's options show what was stored, and turn the
    // smoothing and the vertical sync off.
    d.Write("booth.txt", R"(load Main
frames 2
press esc
frames 3
expect OptionsCanvas/Options:GameObject.active == true
expect OptionsCanvas/Options/Box/Graphics/ShadowsLabel:Text.text == "Schatten"
expect OptionsCanvas/Options/Box/Graphics/ShadowsButton/Label:Text.text == "Aus"
expect OptionsCanvas/Options/Box/Graphics/ScaleButton/Label:Text.text == "63 %"
click OptionsCanvas/Options/Box/Graphics/EdgesButton
click OptionsCanvas/Options/Box/Graphics/VsyncButton
expect store graphics.smoothedges == 0
expect store graphics.vsync == 0
expect OptionsCanvas/Options/Box/Graphics/VsyncButton/Label:Text.text == "Aus"
expect store graphics.shadows == "off"
)");
    const std::string store = d.Path("s.db");
    auto menu = RunGame({"--headless", "--store", store, "--script", d.Path("menu.txt")});
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    auto booth = RunGame({"--headless", "--store", store, "--script", d.Path("booth.txt")});
    EXPECT_EQ(booth.exitCode, 0) << booth.err;
}

// The language the player picks stays his: back in the menu from the pause
// panel it is still chosen (the device's language counts on the first start
// only), and a new game keeps it.
TEST(MenuFlow, TheChosenLanguageOutlivesTheMenuAndANewGame) {
    TempDir d;
    d.Write("play.txt", R"(wait 3.5
click Canvas/Languages/German
frames 2
expect store german == 50
click Canvas/NewGame
wait 4.5
expect store german == 50
expect store english == 0
click UICanvas/GamePanel/Pause
wait 0.5
click UICanvas/PausePanel/Box/Home
wait 2
expect Menu:GameObject.active == true
expect store german == 50
expect store english == 0
click Canvas/NewGame
frames 2
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("play.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The pause panel's Quit game leaves the game at once, saved, as the menu's
// Exit does: the script goes no further and the next run reads the money.
TEST(MenuFlow, QuitGameFromThePauseLeavesSaved) {
    TempDir d;
    d.Write("quit.txt", R"(load Main
set store english int 50
frames 2
set store money int 77
click UICanvas/GamePanel/Pause
wait 0.5
expect UICanvas/PausePanel/Box/Quit/Label:Text.text == "Quit game"
click UICanvas/PausePanel/Box/Quit
wait 1
get store money
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("quit.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "the game ended at the click";
    d.Write("read.txt", "expect store money == 77\n");
    r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("read.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Paused, Escape takes the pause panel away (the game goes on) instead of
// opening the options behind it; unpaused, it opens the options.
TEST(MenuFlow, EscapeWhilePausedResumesAndOtherwiseOpensTheOptions) {
    TempDir d;
    d.Write("esc.txt", R"(load Main
set store english int 50
frames 2
click UICanvas/GamePanel/Pause
wait 0.5
expect UICanvas/PausePanel:GameObject.active == true
press esc
wait 0.5
expect OptionsCanvas/Options:GameObject.active == false
expect UICanvas/GamePanel/Pause:GameObject.active == true
press esc
frames 3
expect OptionsCanvas/Options:GameObject.active == true
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("esc.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The booth's Full screen box shows the window as it is each time the
// options open, whatever changed it meanwhile (F11, the box itself).
TEST(MenuFlow, TheFullScreenBoxShowsTheWindowAsItIs) {
    TempDir d;
    d.Write("full.txt", R"(load Main
set store english int 50
frames 2
press esc
frames 3
expect OptionsCanvas/Options/Box/Graphics/FullScreen:Toggle.isOn == false
press esc
frames 3
call Shell:SettingsMenu.SetFullScreen true
frames 2
press esc
frames 3
expect OptionsCanvas/Options/Box/Graphics/FullScreen:Toggle.isOn == true
press esc
frames 3
call Shell:SettingsMenu.SetFullScreen false
frames 2
press esc
frames 3
expect OptionsCanvas/Options/Box/Graphics/FullScreen:Toggle.isOn == false
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("full.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
