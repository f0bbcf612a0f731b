// The officer on foot in the booth scenes: the mouse's look axes turn him and
// tilt his view, and his steps sound of the ground under him (the booth's
// wooden floor in the game scene, the grass of the test booth's yard).

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(WalkingOfficer, LooksAroundAndWalksWithStepsInEachBoothScene) {
    struct Case {
        const char* scene;
        const char* steps;
    };
    for (const Case& c :
         {Case{"Main", "sounds/footstep_wood_"}, Case{"TestBooth", "sounds/footstep_grass_"}}) {
        SCOPED_TRACE(c.scene);
        TempDir d;
        d.Write("walk.txt", std::string("load ") + c.scene + R"(
frames 2
sounds
axis MX 1
axis MY 1
wait 0.5
axis MX 0
axis MY 0
expect Booth/PlayerMotor:Transform.rotation != [0,0,0]
expect Booth/PlayerMotor/Eyes:Transform.rotation != [15,0,0]
axis Vertical 1
wait 1
axis Vertical 0
sounds
)");
        auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("walk.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(std::string(c.steps)), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("from Booth/PlayerMotor"), std::string::npos) << r.out;
    }
}

// Pushed against the booth's side walls, his eyes stay inside the room, clear
// of the walls' inner faces (1.4 m either side of the middle) by more than
// the camera's near plane: the view never enters a wall.
TEST(WalkingOfficer, PushedAgainstAWallHisEyesStayInTheRoom) {
    TempDir d;
    d.Write("walls.txt", R"(load Main
frames 2
axis Horizontal -1
wait 4
axis Horizontal 0
frames 2
expect Booth/PlayerMotor/Eyes:Transform.position[0] > -1.25
expect Booth/PlayerMotor/Eyes:Transform.position[0] < -0.9
axis Horizontal 1
wait 5
axis Horizontal 0
frames 2
expect Booth/PlayerMotor/Eyes:Transform.position[0] < 1.25
expect Booth/PlayerMotor/Eyes:Transform.position[0] > 0.9
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("walls.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
