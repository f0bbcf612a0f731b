// Field marking and the booth computer driven from console scripts, with
// taps on the documents' field buttons and on the computer's screen.

#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

using testing_support::kSitDownAtTheDesk;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Ana's papers laid apart on the desk, the passport taken into the first
// hand and the entry permit into the second; `edit` runs before the marks.
std::string MarkBothNames(const std::string& edit, const std::string& verdict) {
    // English is set because the verdict is compared as English text, and Ana is made the only
    // citizen in the list so that Next can call no one else. The papers are moved 0.25 apart so
    // that each look meets the document it names. The edit goes in after they are dropped and
    // before they are picked up; an empty one just leaves a blank line. The frame and both
    // selected types are checked after two frames, the verdict only after a further second.
    return R"(load TestBooth
set store english int 50
frames 2
)" + kSitDownAtTheDesk +
           R"(
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
call Booth/Manager:ImmigrantManager.Next
wait 8
expect Queue/Ana:Immigrant.dropedDocuments == true
set Passport:Transform.position [-0.25, 0.85, 0.75]
set EntryPermit:Transform.position [0.0, 0.85, 0.75]
set WorkPermit:Transform.position [0.25, 0.85, 0.75]
)" + edit + R"(
wait 1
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
frames 2
expect Booth/DeskCamera/TakeItemPos/Passport/Face/Frame:GameObject.active == true
expect Booth/Comparison:Comparison.passportSelectedType == "name"
expect Booth/Comparison:Comparison.enterpermitSelectedType == "name"
wait 1
expect Booth/Canvas/CompareBar/Text:GameObject.active == true
expect Booth/Canvas/CompareBar/Text:Text.text == ")" +
           verdict + "\"\n";
}

}  // namespace

TEST(MarkingScript, TheSameNameOnPassportAndEntryPermitMatches) {
    TempDir d;
    d.Write("match.txt", MarkBothNames("", "Data Matched!"));
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("match.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Only the permit's name is changed, and the passport keeps its own, so the differing verdict
// comes from that one edit. The inner quotes keep the two words together as a single value.
TEST(MarkingScript, ANameOneLetterOffIsAMismatch) {
    TempDir d;
    d.Write("mismatch.txt",
            MarkBothNames("set EntryPermit:EntryPermit._name \"Ana Kovac\"", "Mismatch!"));
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("mismatch.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Setting the section to 2 before sitting down makes the second day's announcement the one to
// read. The notification must be lit before the panel is opened and gone a frame after. The script
// is meant to fail at its last command, a tap on the darkened screen.
TEST(MarkingScript, TheComputerShowsTheDaysAnnouncementsInTheChosenLanguage) {
    TempDir d;
    d.Write("pc.txt", R"(set store german int 50
load TestBooth
frames 2
set Booth/Manager:ImmigrantManager.section 2
)" + kSitDownAtTheDesk + R"(
lookat Booth/Computer
press hand
wait 25
lookat Booth/Computer
press hand
frames 2
expect Booth/ComputerCamera:GameObject.active == true
expect Booth/Computer/Desktop/Announcements/Notification:GameObject.active == true
click Booth/Computer/Desktop/Announcements
frames 1
expect Booth/Computer/Desktop/Announcements/Notification:GameObject.active == false
expect Booth/Computer/Desktop/Announcements/Label:Text.text == "Mitteilungen"
expect Booth/Computer/Desktop/AnnouncementPanel/Day2:Text.text == "Tag 2: Arbeiter müssen zusätzlich eine Arbeitserlaubnis zeigen. Weise jeden ab, dessen Dokumente abgelaufen sind."
click Booth/Computer/Desktop/AnnouncementPanel/Close
click Booth/Computer/Desktop/StartButton
click Booth/Computer/Desktop/StartMenu/ShutDown
frames 1
expect Booth/Computer:Computer.isOpen == false
expect Booth/ComputerCamera:GameObject.active == true
click Booth/Computer/Desktop/Map
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("pc.txt")});
    // The screen went dark with the computer: there is no map to tap.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Exit code 1 alone could come from any earlier step, so the message must name the last line.
    // The count includes the shared sitting-down steps: 4 lines before them, 7 in them and 21
    // after, the first of those blank, make 32. Adding or removing a line in any of the three
    // parts moves this number.
    EXPECT_NE(r.err.find("pc.txt:32: click Booth/Computer/Desktop/Map"), std::string::npos)
        << r.err;
}
