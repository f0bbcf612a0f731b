// The booth driven from a console script: two citizens called, one ruled
// wrongly through the components' own methods, and the penalty and the
// money read back.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::kSitDownAtTheDesk;
using testing_support::RunGame;
using testing_support::TempDir;

// Writes console scripts to a temporary directory, runs the game headless on them and judges each
// run by its exit code, output and error text. The scripts set component fields and call methods
// directly, let game time pass with wait or frames, and check state with expect. Two of the tests
// end on a line that must fail, so there an exit code of 1 is the wanted result. Each test keeps
// its store in its own directory, so no money or language carries over between them.
TEST(BoothScript, TwoCitizensOneRuledWrongly) {
    TempDir d;
    // The first mistake raises penalty to 1 and costs nothing, so the store stays at 12. Setting
    // penalty to 3 makes Boris the fourth: the count returns to 0 and 5 credits go, 12 - 5 = 7.
    d.Write("booth.txt", R"(# Ana should be let through, Boris turned away.
load TestBooth
set store english int 50
set store money int 12
frames 2
)" + kSitDownAtTheDesk + R"(
# Ana first: she is the only one in the list when called, and Boris goes
# back in before the day could end for want of citizens.
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
call Booth/Manager:ImmigrantManager.Next
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Boris"]
expect Booth/Manager:ImmigrantManager.activeImmigrant == Queue/Ana:Immigrant
wait 8
expect Queue/Ana:Immigrant.dropedDocuments == true
expect Queue/Ana:Papers.papersCount == 3
# Refuse her: a wrong ruling.
call Queue/Ana:Immigrant.SetEnumReject
set Queue/Ana:Papers.papersCount 0
wait 3.5
expect Booth/Manager:ImmigrantManager.penalty == 1
expect Booth/Canvas/PenaltyPanel/DetailsText:Text.text == "Her papers were all in order."
expect store money == 12
# Three mistakes already: Boris let through is the fourth.
expect Booth/Manager:ImmigrantManager.dayEnd == false
set Booth/Manager:ImmigrantManager.penalty 3
call Booth/Manager:ImmigrantManager.Next
expect Booth/Manager:ImmigrantManager.activeImmigrant == Queue/Boris:Immigrant
wait 8
call Queue/Boris:Immigrant.SetEnumAccess
set Queue/Boris:Papers.papersCount 0
wait 3.5
expect Booth/Manager:ImmigrantManager.penalty == 0
expect store money == 7
expect Booth/Canvas/PenaltyPanel/PenaltyText:Text.text == "-5 credit penalty was cut!"
expect Booth/Manager:ImmigrantManager.dayEnd == true
)");
    auto r = RunGame(
        {"--headless", "--seed", "3", "--store", d.Path("s.db"), "--script", d.Path("booth.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(BoothScript, LookAtTurnsTheDeskCameraSoItsRayFindsTheObject) {
    TempDir d;
    // A frame runs after each lookat before hit is read, so that the desk controller can cast its
    // ray in the new direction.
    d.Write("look.txt", R"(load TestBooth
frames 2
)" + kSitDownAtTheDesk + R"(
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
call Booth/Manager:ImmigrantManager.Next
wait 6
lookat Queue/Ana
frames 1
expect Booth/DeskCamera:PlayerDeskController.hit.collider == Queue/Ana:CapsuleCollider
lookat Booth/Desk/Top
frames 1
expect Booth/DeskCamera:PlayerDeskController.hit.collider == Booth/Desk/Top:BoxCollider
lookat Nowhere
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("look.txt")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The number 20 counts the inserted sit-down steps as well, so adding or removing a line there
    // or in this script moves it.
    EXPECT_NE(r.err.find("look.txt:20: no object at path \"Nowhere\""), std::string::npos) << r.err;
}

TEST(BoothScript, TheOfficersThoughtAndTheSoundsOfACitizenCalled) {
    TempDir d;
    d.Write("sound.txt", R"(load TestBooth
frames 2
sounds
call Booth/Canvas/Talk:TalkPanel.Talk "I forgot to stamp the passport." 0.5
expect Booth/Canvas/Talk/Text:Text.text == "I forgot to stamp the passport."
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
call Booth/Manager:ImmigrantManager.Next
frames 70
expect played sounds/mic_click.wav
expect played voice_next
sounds
expect played voice_next
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("sound.txt")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.out.find("sounds/voice_next.wav from Booth/Manager\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("sound.txt:12: expect played voice_next failed"), std::string::npos)
        << "the clips before the last sounds are not counted again: " << r.err;
}
