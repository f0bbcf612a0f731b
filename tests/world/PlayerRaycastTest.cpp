// The walking ray on the things of the town: prices in each language and
// purchases, doors and
// their delays, the family's health line, the bed, the newspaper and the
// letter, the hand marker, and the game without a language chosen.

#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "day/SleepPanel.h"
#include "desk/ImmigrantManager.h"
#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "shell/Language.h"
#include "shell/UIManager.h"
#include "world/RearWheelDrive.h"

using world_test::kFrame;
using world_test::Walk;

namespace {

// Looks and presses his way through the loaded town and checks what each thing shows, sells or
// does. A test places the officer with StandAt, aims the camera with Look and taps a button with
// Press, then reads the text lines, Prefs, the scene objects and the record of sounds played.
// Tests that loop over cases call Reload at the top of each row, which empties the store and loads
// the scene anew, so money, fuel and components have to be set or fetched after it. FreshWalk
// changes only the keys written before the scene starts.
bool DoorOpen(eng::World& w, const std::string& hinge) {
    return w.FindPath(hinge)->GetComponent<eng::Animator>()->GetBool("open");
}

}  // namespace

TEST_F(Walk, MedicineIsSoldForExactlyTenGrevnes) {
    struct Case {
        int money;
        const char* info;
        const char* prompt;
        int left, held;
    };
    // The two rows sit on either side of the price: 10 pays for the bottle and leaves 0, while 9
    // is one short, so the press changes neither money nor count and the E prompt stays empty.
    const Case cases[] = {{10, "Buy medicine  10 grevnes", "Press E to buy medicine", 0, 1},
                          {9, "You're too poor to get this", "", 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        Reload();
        // Written after Reload, which installs an empty store; set any earlier, the money would be
        // gone before the look.
        eng::Prefs::SetInt("money", c.money);
        StandAt(0, 8.5f);
        Look("Town/Medicine");
        EXPECT_EQ(Info(), c.info);
        // The info line is checked one frame after the look, the prompt only after a further 0.3
        // s.
        w.Advance(0.3f);
        EXPECT_EQ(Prompt(), c.prompt);
        // Counted as a difference, so the row does not depend on plays recorded before this press.
        const size_t before = PlaysOf("sounds/purchase.wav");
        Press("keye");
        EXPECT_EQ(eng::Prefs::GetInt("money"), c.left);
        EXPECT_EQ(ray->medicineCount(), c.held);
        // A null from FindPath means the bottle has left the scene; a refused sale must leave it
        // on the shelf.
        EXPECT_EQ(w.FindPath("Town/Medicine") == nullptr, c.held == 1) << "the bottle is taken";
        EXPECT_EQ(Shown("Town/Canvas/CurePotion"), c.held == 1);
        EXPECT_EQ(PlaysOf("sounds/purchase.wav") - before, c.held == 1 ? 1u : 0u);
        if (c.held) {
            EXPECT_EQ(TextOf("Town/Canvas/CurePotion/Count"), "1");
            EXPECT_EQ(Info(), "");
            // Press has already run two frames, so this ends just past the counter's 2 s.
            w.Advance(2.1f);
            EXPECT_FALSE(Shown("Town/Canvas/CurePotion")) << "the counter goes after 2 s";
        }
    }
}

TEST_F(Walk, GasIsSoldBelowNinetyAndForFourteenGrevnes) {
    struct Case {
        float fuel;
        int money;
        const char* info;
        bool sold;
    };
    // 89.9 is just under the limit and sells; 90.0 is refused although he could pay; at 10.0 he
    // needs gas but 13 is one short of the price. Each refused row fails for a single reason, so
    // the expected message is unambiguous.
    const Case cases[] = {{89.9f, 14, "Buy gas  14 grevnes", true},
                          {90.0f, 14, "You already have gas", false},
                          {10.0f, 13, "You're too poor to get this", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        Reload();
        // Fetched inside the loop because Reload builds a new car for each row.
        auto* car = w.FindPath("Town/Car")->GetComponent<RearWheelDrive>();
        // Both fields start equal, since a sale must bring both to 100 and a refusal must leave
        // both as they were.
        car->fuel = car->fuelCount = c.fuel;
        eng::Prefs::SetInt("money", c.money);
        StandAt(4, 0.3f);
        Look("Town/GasCan");
        EXPECT_EQ(Info(), c.info);
        Press("keye");
        EXPECT_EQ(eng::Prefs::GetInt("money"), c.sold ? 0 : c.money);
        EXPECT_FLOAT_EQ(car->fuel, c.sold ? 100.0f : c.fuel);
        EXPECT_FLOAT_EQ(car->fuelCount, c.sold ? 100.0f : c.fuel);
        EXPECT_EQ(w.FindPath("Town/GasCan") == nullptr, c.sold);
    }
}

// A price reads in the player's language, its unit too: grevnes in English,
// yuan in Chinese.
TEST_F(Walk, PricesReadInThePlayersLanguageWithTheirUnit) {
    struct Case {
        shell::LanguageIndex language;
        const char* thing;
        float x, z;  // where he stands to look at it
        const char* info;
    };
    // The amount is the same in both languages, 10 for medicine and 14 for gas; only the words and
    // the unit change.
    const Case cases[] = {
        {shell::LanguageIndex::English, "Town/Medicine", 0, 8.5f, "Buy medicine  10 grevnes"},
        {shell::LanguageIndex::SimplifiedChinese, "Town/Medicine", 0, 8.5f, "买药  10 元"},
        {shell::LanguageIndex::SimplifiedChinese, "Town/GasCan", 4, 0.3f, "买汽油  14 元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        Reload();
        // Reload has already written the English key and run two frames, so the new language must
        // take effect in a running scene.
        shell::WriteLanguageKeys(c.language);
        // 20 covers either price and a fuel of 10 is below 90, so no refusal line can take the
        // place of the price.
        eng::Prefs::SetInt("money", 20);
        w.FindPath("Town/Car")->GetComponent<RearWheelDrive>()->fuel = 10;
        StandAt(c.x, c.z);
        Look(c.thing);
        EXPECT_EQ(Info(), c.info);
    }
}

TEST_F(Walk, ADoorPressedTwiceWithinItsDelayTurnsOnce) {
    struct Case {
        const char* hinge;
        float x, z, yaw, delay;
        const char *openClip, *closeClip, *tip;
    };
    // The hinge carries the animator, and each has its own delay, so the presses below are timed
    // from the row's value.
    const Case cases[] = {
        {"Town/HouseDoor", -3, -0.5f, 0, 1.0f, "sounds/wood_door_open.wav",
         "sounds/wood_door_close.wav", "Press E to Interact the door."},
        {"Town/GasStationDoor", -3, -0.8f, 180, 1.3f, "sounds/gas_station_door_open.wav",
         "sounds/gas_station_door_close.wav", "Press E to Interact the door."},
        {"Town/MetalDoor", 5.5f, -0.8f, 180, 1.4f, "sounds/metal_door_open.wav",
         "sounds/metal_door_close.wav", "Press E to Interact the door."},
        {"Town/Dresser/DrawerSlide", -3.8f, 4.5f, -90, 1.3f, "sounds/drawer_open.wav",
         "sounds/drawer_close.wav", "Press E to Interact the drawer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hinge);
        Reload();
        StandAt(c.x, c.z, c.yaw);
        // The eyes aim at the moving part under the hinge, "Town/HouseDoor/Leaf" for a door and
        // "Town/Dresser/DrawerSlide/Drawer" for the drawer.
        const std::string leaf =
            std::string(c.hinge) + (std::string(c.hinge).ends_with("Slide") ? "/Drawer" : "/Leaf");
        Look(leaf);
        EXPECT_EQ(Info(), "Open");
        w.Advance(0.3f);
        EXPECT_EQ(Prompt(), c.tip);
        Press("keye");
        EXPECT_TRUE(DoorOpen(w, c.hinge));
        EXPECT_EQ(PlaysOf(c.openClip), 1u);
        // False means the wait is still running; true means the next press will be taken.
        EXPECT_FALSE(ray->doorDelay());
        // With the house door's 1.0 s, this press lands about 0.9 s after the first, counting the
        // frames run by Press and Look, and the third lands about 1.15 s after it, one on each
        // side of the delay.
        w.Advance(c.delay - 0.15f);
        Look(leaf);  // the door has swung: follow it
        Press("keye");
        EXPECT_TRUE(DoorOpen(w, c.hinge)) << "a second press inside the delay is ignored";
        EXPECT_EQ(Info(), "Close") << "the prompt stays meanwhile";
        w.Advance(0.2f);
        Look(leaf);
        Press("keye");
        EXPECT_FALSE(DoorOpen(w, c.hinge));
        EXPECT_EQ(PlaysOf(c.closeClip), 1u);
    }
}

TEST_F(Walk, ADoorWithoutAnAnimatorIsLeftAloneWithOneLogLine) {
    eng::GameObject* bare = w.CreateObject("BareDoor");
    // The tag and the collider are what make this box a door to the ray; the animator is left out
    // on purpose.
    bare->tag = "door";
    bare->transform()->SetPosition({0, 1.5f, 2.0f});
    bare->transform()->SetLocalScale({1, 2, 0.1f});
    bare->AddComponent<eng::BoxCollider>();
    StandAt(0, 0);
    Look("BareDoor");
    // Three presses, spaced wider than the house door's 1.0 s delay, must still give a single log
    // line.
    for (int i = 0; i < 3; ++i) {
        Press("keye");
        w.Advance(1.1f);
    }
    EXPECT_TRUE(ray->doorDelay()) << "nothing was used";
    EXPECT_EQ(w.log().Count("door without an animator"), 1u);
    EXPECT_EQ(PlaysOf("sounds/wood_door_open.wav"), 0u);
}

TEST_F(Walk, TheFamilyLineShowsHealthAndEmptiesOnLookingAway) {
    auto* family = w.FindPath("Town/Manager")->GetComponent<SleepPanel>();
    StandAt(2, 8, 90);
    // 10 is the highest value still healthy and 11, set below, the first that counts as infected.
    family->wifeSickPoint = 10;
    Look("Town/Wife");
    EXPECT_EQ(TextOf("Town/Canvas/FamilySituation"), "healthy");
    EXPECT_TRUE(Shown("Town/Canvas/HealthIcon"));
    EXPECT_FALSE(Shown("Town/Canvas/GiveMedicineIcon"));

    // The eyes have not moved, so the line must follow the value while he keeps looking.
    family->wifeSickPoint = 11;
    w.Step(kFrame);
    EXPECT_EQ(TextOf("Town/Canvas/FamilySituation"), "Infected - (need medication)");
    EXPECT_TRUE(Shown("Town/Canvas/HealthIcon"));
    EXPECT_TRUE(Shown("Town/Canvas/GiveMedicineIcon"));
    w.Advance(0.3f);
    EXPECT_EQ(Prompt(), "Press E to give medicine!");

    // Down at the floor: not a family member.
    Eye()->LookAt(player->transform()->position() + eng::Vec3{0.5f, -1, 0});
    w.Step(kFrame);
    // The ray has to hit something here, so the line empties because of what was hit and not
    // because nothing was.
    ASSERT_NE(ray->hit.gameObject(), nullptr);
    EXPECT_EQ(TextOf("Town/Canvas/FamilySituation"), "");
    EXPECT_FALSE(Shown("Town/Canvas/HealthIcon"));
    EXPECT_FALSE(Shown("Town/Canvas/GiveMedicineIcon"));
}

TEST_F(Walk, MedicineIsGivenToTheSickAndWithNoneTheCounterShowsZero) {
    auto* family = w.FindPath("Town/Manager")->GetComponent<SleepPanel>();
    family->wifeSickPoint = 15;
    StandAt(2, 8, 90);
    Look("Town/Wife");
    Press("keye");
    EXPECT_TRUE(Shown("Town/Canvas/CurePotion"));
    EXPECT_EQ(TextOf("Town/Canvas/CurePotion/Count"), "0");
    EXPECT_EQ(family->wifeSickPoint, 15);
    // With the two frames of Press this is still under 2 s; the 0.2 s that follows goes past it.
    w.Advance(1.9f);
    EXPECT_TRUE(Shown("Town/Canvas/CurePotion"));
    w.Advance(0.2f);
    EXPECT_FALSE(Shown("Town/Canvas/CurePotion"));

    // Buy one at the shelf, come back and give it.
    eng::Prefs::SetInt("money", 10);
    StandAt(0, 8.5f);
    Look("Town/Medicine");
    Press("keye");
    ASSERT_EQ(ray->medicineCount(), 1);
    StandAt(2, 8, 90);
    Look("Town/Wife");
    Press("keye");
    // One dose brings 15 straight down to 0 rather than lowering it by a step.
    EXPECT_EQ(family->wifeSickPoint, 0);
    EXPECT_EQ(ray->medicineCount(), 0);
    EXPECT_FALSE(Shown("Town/Canvas/GiveMedicineIcon"));
    EXPECT_EQ(PlaysOf("sounds/medicine_drink.wav"), 1u);
}

TEST_F(Walk, TheBedRefusesUntilTheDaysQueueIsDone) {
    auto* queue = w.FindPath("Town/Manager")->GetComponent<ImmigrantManager>();
    StandAt(-3.2f, 8, -90);
    Look("Town/Bed");
    EXPECT_EQ(Info(), "I can't waste time with sleep. I must work.");
    Press("keye");
    EXPECT_FALSE(Shown("Town/Bed/Sleeper"));
    EXPECT_TRUE(player->activeSelf());

    // Only the end of the queue is changed and the eyes stay on the bed, so one frame is enough
    // for the line to switch.
    queue->dayEnd = true;
    w.Step(kFrame);
    EXPECT_EQ(Info(), "Sleep!");
    Press("keye");
    EXPECT_TRUE(Shown("Town/Bed/Sleeper"));
    // Going to bed turns the whole player object off, so the ray and the motor on it stop with it.
    EXPECT_FALSE(player->activeSelf()) << "the walking officer is in bed";
    EXPECT_EQ(PlaysOf("sounds/bed_enter.wav"), 1u);
}

TEST_F(Walk, TheNewspaperBlocksTheLetterWhileItIsShown) {
    StandAt(-1.5f, 8.1f, -90);
    Look("Town/Newspaper");
    Press("keye");
    EXPECT_TRUE(Shown("Town/Canvas/NewspaperPanel"));
    EXPECT_TRUE(motor->stuck);
    Look("Town/Letter");
    Press("keye");
    EXPECT_FALSE(UIManager::Instance().IsShown("LetterPanel"));

    // The eyes are still on the letter, so hiding the newspaper is all the test changes between
    // the refused press and the one that opens it.
    w.FindPath("Town/Canvas/NewspaperPanel")->SetActive(false);
    Press("keye");
    EXPECT_TRUE(UIManager::Instance().IsShown("LetterPanel"));
}

TEST_F(Walk, TheHandMarkerAndTheCarPrompt) {
    StandAt(0, 8.5f);
    Look("Town/Medicine");
    EXPECT_TRUE(Shown("Town/Canvas/HandIcon")) << "the bottle carries the hand";
    Look("Town/Shelf");
    EXPECT_FALSE(Shown("Town/Canvas/HandIcon"));

    StandAt(8, 0.2f, 180);
    Look("Town/Car");
    EXPECT_EQ(Info(), "Enter Car");
    EXPECT_TRUE(Shown("Town/Canvas/HandIcon"));
    // Set while he is already looking at the car, so the hand must go without a new look.
    w.FindPath("Town/Manager")->GetComponent<WorkDeskManager>()->isWork = true;
    w.Step(kFrame);
    EXPECT_FALSE(Shown("Town/Canvas/HandIcon")) << "not during the shift";
}

namespace {
// The game before any language was chosen, and before the letter was signed.
class FreshWalk : public Walk {
protected:
    // Keys reads this on every Reload, so a change counts from the next scene on. SetUp loads the
    // first scene with it false, which leaves the store empty.
    bool signed_ = false;
    void Keys() override {
        if (signed_) eng::Prefs::SetInt("letter", 50);
    }
};
}  // namespace

TEST_F(FreshWalk, NoLanguageShowsNoTextButThePurchaseStillWorks) {
    eng::Prefs::SetInt("letter", 50);
    eng::Prefs::SetInt("money", 12);
    StandAt(0, 8.5f);
    Look("Town/Medicine");
    w.Advance(0.3f);
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(Prompt(), "");
    Press("keye");
    // 12 less the price of 10: the sale goes through although neither line showed a word.
    EXPECT_EQ(eng::Prefs::GetInt("money"), 2);
    EXPECT_EQ(ray->medicineCount(), 1);
}

TEST_F(FreshWalk, TheLetterOpensByItselfTwoAndAHalfSecondsInUntilSigned) {
    // Two frames have run since the scene started.
    w.Advance(2.5f - 3 * kFrame);
    // The two frames already run plus 2.5 s less three frames come to one frame short of 2.5 s;
    // the next three frames go two past it.
    EXPECT_FALSE(UIManager::Instance().IsShown("LetterPanel"));
    w.Advance(3 * kFrame);
    EXPECT_TRUE(UIManager::Instance().IsShown("LetterPanel"));

    // Signed: the next scene leaves it closed.
    signed_ = true;
    Reload();
    // Well past 2.5 s, so a letter that was only late would be caught as well.
    w.Advance(4.0f);
    EXPECT_FALSE(UIManager::Instance().IsShown("LetterPanel"));
}
