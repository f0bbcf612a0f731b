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
