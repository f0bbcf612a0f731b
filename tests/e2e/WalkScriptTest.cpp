// The walking officer driven from a console script: up the shop to the
// pharmacy shelf, and a bottle of medicine bought there.

#include <gtest/gtest.h>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(WalkScript, TheOfficerWalksToTheShelfAndBuysMedicine) {
    TempDir d;
    d.Write("walk.txt", R"(set store letter int 50
set store english int 50
set store money int 15
load TestWalk
frames 2
expect Town/Canvas/GeneralInfo:Text.text == ""
# Straight ahead over the grass and the shop floor, until the shelf stops him.
axis Vertical 1
wait 4
axis Vertical 0
frames 2
expect Town/Player:PlayerRaycast.hit.collider == Town/Medicine:BoxCollider
expect Town/Canvas/GeneralInfo:Text.text == "Buy medicine  10 grevnes"
press keye
frames 2
expect store money == 5
expect Town/Player:PlayerRaycast.medicineCount == 1
expect Town/Canvas/CurePotion:GameObject.active == true
expect Town/Canvas/CurePotion/Count:Text.text == "1"
wait 2.1
expect Town/Canvas/CurePotion:GameObject.active == false
)");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("walk.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
