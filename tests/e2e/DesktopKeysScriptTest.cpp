// A script's keys and mouse go through the desktop's key table, as a player's
// do: W held walks, the mouse turns the walking view, E sits down, and at the
// desk the view turns only while the right button is held, the way the mouse
// moved, in both booths.

#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Seated at the desk: the view starts straight ahead (yaw 0); a move with
// the right button held turns it that way, a move without turns nothing.
const char* kDeskTurns = R"(
expect Booth/DeskCamera:GameObject.active == true
expect Booth/DeskCamera:Transform.rotation[1] < 0.01
mouse move 120 0
frames 2
expect Booth/DeskCamera:Transform.rotation[1] < 0.01
mouse down right
mouse move 60 0
frames 2
expect Booth/DeskCamera:Transform.rotation[1] > 5
expect Booth/DeskCamera:Transform.rotation[1] < 40
mouse move -120 0
frames 2
expect Booth/DeskCamera:Transform.rotation[1] > 320
expect Booth/DeskCamera:Transform.rotation[1] < 355
mouse up right
)";

}  // namespace

TEST(DesktopKeysScript, KeysWalkTheMouseTurnsAndTheRightButtonTurnsTheDesk) {
    struct Booth {
        const char* scene;
        const char* walk;  // up to the desk and looking down at it
    };
    const Booth booths[] = {
        {"Main", "key w down\nwait 1\nkey w up\nmouse move 0 120\nframes 2\n"},
        {"TestBooth", "key w down\nwait 1\nkey w up\nmouse move 0 120\nframes 2\n"},
    };
    for (const Booth& b : booths) {
        SCOPED_TRACE(b.scene);
        TempDir d;
        d.Write("play.txt", std::string("load ") + b.scene + R"(
set store english int 50
frames 2
expect Booth/PlayerMotor:Transform.position[2] < -2
)" + b.walk + R"(expect Booth/PlayerMotor:Transform.position[2] > -1.5
# The walking view follows the mouse with no button held.
mouse move 60 0
frames 2
expect Booth/PlayerMotor:Transform.rotation[1] > 5
mouse move -60 0
frames 2
key e
wait 3.2
)" + kDeskTurns);
        auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("play.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

// What is not there is refused, naming the line: a button or an axis the key
// table does not name (and no on-screen control holds), a key SDL has no
// name for, an axis pushed past -1 to 1.
TEST(DesktopKeysScript, ANameThatIsNotThereIsRefused) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"press nope", "no button \"nope\""},
        {"hold fire2", "no button \"fire2\""},
        {"key nokey", "no key \"nokey\""},
        {"key nokey down", "no key \"nokey\""},
        {"axis nosuchaxis 0.5", "no axis \"nosuchaxis\""},
        {"axis Vertical 2", "out of range"},
        {"axis Vertical -1.5", "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir d;
        d.Write("bad.txt",
                std::string("load Main\nframes 1\npress hand\nkey e\naxis Vertical 1\n") + c.line +
                    "\n");
        auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("bad.txt")});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("bad.txt:6:"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}
