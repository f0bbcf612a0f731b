// One whole working day of the booth test scene played as a player plays
// it: only buttons, axes, looks and taps. The officer walks up to the desk
// and sits down, starts the computer and reads the announcement, calls both
// citizens, takes, marks, compares, stamps and hands back their papers (Ana
// turned away wrongly), switches the computer off and goes home.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

// Two runs of the game share one store: a short script prepares the saved values, then a long one
// plays the day and checks the scene as it goes. The second script never sets game state directly;
// it looks at an object, presses or holds a button, lets time pass, and reads the result with
// expect. Its steps are a chain, since each relies on what the last left in the officer's hands,
// on the desk or on the screen. The money ties both runs together, starting at 15 and ending at
// 33.
TEST(DayScript, AWholeDayAtTheBoothFromTheDoorToHome) {
    TempDir d;
    // What the menu would have left: the language chosen, a new game's money.
    d.Write("new.txt", R"(set store english int 50
set store money int 15
)");
    // Waits and frame counts are part of the play: a look needs frames before the press or drag
    // that uses it, and the computer gets 25 seconds to start. Ana's wrong denial brings the
    // penalty to 1 and Boris's leaves it there, so the closing check shows that only hers was
    // counted. Her papers count goes from three to 2 with the passport and to 0 after both
    // permits. The first press of home must leave the money at 15, because the computer is still
    // on; the second adds the salary of 18, giving 15 + 18 = 33, with nothing taken off for one
    // mistake.
    d.Write("day.txt", R"(load TestBooth
frames 2
# In from the back of the booth, up to the desk, and sit down.
expect Booth/DeskCamera:GameObject.active == false
axis Vertical 1
wait 1
axis Vertical 0
lookat Booth/Desk/Top
frames 2
expect Booth/WalkCanvas/Prompt/Text:Text.text == "Press E to start working."
press keye
wait 3.2
expect Booth/DeskCamera:GameObject.active == true
expect Booth/WorkDesk:WorkDeskManager.salary == 18
# The computer on; once it is up, the day's announcement read.
lookat Booth/Computer
press hand
wait 25
lookat Booth/Computer
press hand
frames 2
expect Booth/ComputerCamera:GameObject.active == true
click Booth/Computer/Desktop/Announcements
frames 1
expect Booth/Computer/Desktop/AnnouncementPanel:GameObject.active == true
expect Booth/Computer/Desktop/AnnouncementPanel/Day1:Text.text == "Day 1: Check every passport. Let in only those with a valid entry permit whose name and passport number match the passport."
click Booth/Computer/Desktop/AnnouncementPanel/Close
press quit
wait 1
expect Booth/ComputerCamera:GameObject.active == false
# Ana is called first.
lookat Booth/Desk/NextButton
press hand
frames 1
expect Booth/Manager:ImmigrantManager.activeImmigrant == Queue/Ana:Immigrant
wait 8
expect Queue/Ana:Immigrant.dropedDocuments == true
# She has had her say, and her papers lie on the desk.
wait 3
# Ana: passport and entry permit into the hands, the names compared.
lookat Passport
press hand
frames 2
lookat EntryPermit
press hand
frames 2
expect Booth/DeskCamera:PlayerDeskController.movingObj == Booth/DeskCamera/TakeItemPos/Passport
expect Booth/DeskCamera:PlayerDeskController.movingObj2 == Booth/DeskCamera/TakeItemPos2/EntryPermit
click Booth/DeskCamera/TakeItemPos/Passport/Face/Name
click Booth/DeskCamera/TakeItemPos2/EntryPermit/Face/Name
wait 1
expect Booth/Canvas/CompareBar/Text:Text.text == "Data Matched!"
# Both laid on the desk, and the passport turned away: wrongly.
lookat Booth/Desk/Top
press drop3
frames 2
lookat Booth/Desk/Top -0.15 0.05 -0.25
frames 1
press drop3
wait 1
expect Booth/DeskCamera:PlayerDeskController.movingObj == null
lookat Booth/DeniedStamp
press hand
wait 1.2
lookat Passport
press stamp
wait 1.5
expect Passport:Passport.denied == true
# Each document dragged back through the window.
lookat Passport
hold drag
frames 2
lookat Queue/Ana
frames 2
release drag
frames 2
expect Queue/Ana:Papers.papersCount == 2
expect Queue/Ana:Immigrant.myEnum == Reject
lookat EntryPermit
hold drag
frames 2
lookat Queue/Ana
frames 2
release drag
frames 2
lookat WorkPermit
hold drag
frames 2
lookat Queue/Ana
frames 2
release drag
frames 2
expect Queue/Ana:Papers.papersCount == 0
# She goes, and the wrong ruling is counted.
wait 4
expect Booth/Manager:ImmigrantManager.penalty == 1
expect Booth/Canvas/PenaltyPanel/PenaltyText:Text.text == "You made 1 mistakes.The penalty will be applied after the 4th fault."
# Boris, the last of the day: the denied stamp is still in hand.
lookat Booth/Desk/NextButton
press hand
frames 1
expect Booth/Manager:ImmigrantManager.activeImmigrant == Queue/Boris:Immigrant
wait 11
expect Queue/Boris:Immigrant.dropedDocuments == true
lookat Passport
press hand
frames 2
lookat WorkPermit
press hand
frames 2
expect Booth/DeskCamera:PlayerDeskController.movingObj == Booth/DeskCamera/TakeItemPos/Passport
expect Booth/DeskCamera:PlayerDeskController.movingObj2 == Booth/DeskCamera/TakeItemPos2/WorkPermit
# The penalty notice lies over the papers held up to read: closed first.
click Booth/Canvas/PenaltyPanel/Close
frames 1
click Booth/DeskCamera/TakeItemPos/Passport/Face/Name
click Booth/DeskCamera/TakeItemPos2/WorkPermit/Face/Name
wait 1
expect Booth/Canvas/CompareBar/Text:Text.text == "Data Matched!"
lookat Booth/Desk/Top
press drop3
frames 2
lookat Booth/Desk/HandDropPos
frames 1
press drop3
wait 1
lookat Passport
press stamp
wait 1.5
expect Passport:Passport.denied == true
lookat Passport
hold drag
frames 2
lookat Queue/Boris
frames 2
release drag
frames 2
expect Queue/Boris:Immigrant.myEnum == Reject
lookat WorkPermit
hold drag
frames 2
lookat Queue/Boris
frames 2
release drag
frames 2
expect Queue/Boris:Immigrant.myEnum == Reject
# He came for the medic's deal.
expect store medic == 50
press quit
wait 5
expect Booth/Manager:ImmigrantManager.penalty == 1
expect Booth/WorkDesk:WorkDeskManager.youCanExit == true
expect Booth/Canvas/GoHome:GameObject.active == true
expect Booth/Canvas/ComputerOff:GameObject.active == false
# The computer still runs: not yet.
press home
frames 2
expect store money == 15
# The computer off, its view left, and home.
lookat Booth/Computer
press hand
frames 2
click Booth/Computer/Desktop/StartButton
click Booth/Computer/Desktop/StartMenu/ShutDown
frames 1
press quit
wait 1
expect Booth/Canvas/ComputerOff:GameObject.active == true
press home
wait 1.5
expect Booth/PlayerMotor:GameObject.active == true
expect store money == 33
expect Booth/Manager:ImmigrantManager.penalty == 1
)");
    // Both runs must be given this same path. The English language and the 15 in money reach the
    // day only through this file, and the prompts, notices and sums checked in day.txt depend on
    // them.
    const std::string store = d.Path("s.db");
    // The preparation needs a run of its own, before the day's, so that the booth scene loads with
    // the values already stored, as it would after the menu.
    auto fresh = RunGame({"--headless", "--store", store, "--script", d.Path("new.txt")});
    // An assertion that stops the test here keeps a failed preparation from showing up later as a
    // puzzling wrong text or sum in the day's script.
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    // Seed 1 calls Ana first (the draw is shared with the footsteps and voices).
    auto r =
        RunGame({"--headless", "--seed", "1", "--store", store, "--script", d.Path("day.txt")});
    // The one exit code answers for every expect in the script, so the error text is printed with
    // it to show which step went wrong.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
