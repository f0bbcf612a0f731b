// The desk hands driven from a console script: a passport taken and laid
// down, the denied stamp taken and pressed onto it.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::kSitDownAtTheDesk;
using testing_support::RunGame;
using testing_support::TempDir;

// Runs one headless script in which a passport is taken, laid down and stamped as denied. The
// order is fixed by the hands: the stamp is fetched while the passport is still held, and the
// passport then goes onto the desk before it is stamped. The waits leave time for each movement to
// end before its result is read.
TEST(DeskScript, APassportTakenAndStampedDenied) {
    TempDir d;
    d.Write("stamp.txt", R"(load TestBooth
set store english int 50
frames 2
)" + kSitDownAtTheDesk + R"(
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
call Booth/Manager:ImmigrantManager.Next
wait 8
expect Queue/Ana:Immigrant.dropedDocuments == true
# The passport into the first hand.
lookat Passport
frames 1
expect Booth/Canvas/Prompt/Text:Text.text == "Press E to take the document."
press hand
frames 2
expect Booth/DeskCamera:PlayerDeskController.movingObj == Booth/DeskCamera/TakeItemPos/Passport
# The denied stamp from its stand.
lookat Booth/DeniedStamp
press hand
wait 1.2
expect Booth/DeskCamera:PlayerDeskController.movingStampName == "denied"
# The passport onto the desk, and the stamp onto the passport.
lookat Booth/Desk/HandDropPos
press drop3
wait 1
expect Booth/DeskCamera:PlayerDeskController.movingObjName == ""
lookat Passport
press stamp
wait 1.5
expect Passport:Passport.denied == true
expect Passport:Passport.approved == false
expect Passport/DeniedMark:GameObject.active == true
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("stamp.txt")});
    // The script's own expect lines do the checking, so the exit code carries the whole result.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
