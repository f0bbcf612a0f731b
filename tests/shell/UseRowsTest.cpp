// The use rows and the looked-at event the rays raise: a thing with no row
// offers nothing and "keye" does nothing with it; a second row for a key is
// refused with both files named, and the game does not start with one; the
// event fires once for each change, never once a frame.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/LookedAt.h"
#include "shell/Money.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

namespace {

struct TestRay {
    int used = 0;
};

struct Marker : eng::Behaviour {
    ENG_COMPONENT(Marker)
};
ENG_REGISTER(Marker)

shell::UseRows<TestRay>::Row RowFor(std::string key, std::string file) {
    shell::UseRows<TestRay>::Row r;
    r.key = std::move(key);
    r.file = std::move(file);
    r.offer = [](TestRay&, eng::GameObject&) { return shell::Offer("use it", true); };
    r.use = [](TestRay& ray, eng::GameObject&) { ++ray.used; };
    return r;
}

}  // namespace

TEST(UseRows, RowsAreFoundByTagOrByTheirComponentAndASecondRowForAKeyIsRefused) {
    std::vector<std::string> conflicts;
    shell::UseRows<TestRay> rows(&conflicts);
    EXPECT_TRUE(rows.Add(RowFor("door", "world/Doors.cpp")));
    auto marked = RowFor("Marker", "desk/Marker.cpp");
    marked.marks = shell::MarkedBy<Marker>;
    EXPECT_TRUE(rows.Add(marked));
    EXPECT_FALSE(rows.Add(RowFor("door", "day/House.cpp")));
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0], "two use rows for \"door\": world/Doors.cpp and day/House.cpp");

    eng::World w;
    struct Case {
        const char* tag;
        bool marker;
        const char* found;  // the row's key, or none
    } cases[] = {{"door", false, "door"},
                 {"grass", false, nullptr},
                 {"grass", true, "Marker"},
                 {"Marker", false, nullptr}};  // a marked row is not a tag's
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.marker ? " marked" : ""));
        eng::GameObject* g = w.CreateObject("Thing");
        g->tag = c.tag;
        if (c.marker) g->AddComponent<Marker>();
        const auto* row = rows.Find(*g);
        if (!c.found) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->key, c.found);
        }
    }
}

TEST(UseRows, TheGamesRowsHaveNoConflictAndAConflictStopsTheGameNamingBothFiles) {
    EXPECT_TRUE(shell::UseRowConflicts().empty()) << shell::UseRowConflicts().front();
    // Two registries of the game's own kind, as two features' files would add them.
    shell::UseRows<TestRay>::Game().Add(RowFor("bed", "day/SleepManager.cpp"));
    shell::UseRows<TestRay>::Game().Add(RowFor("bed", "day/Bedroom.cpp"));
    ASSERT_EQ(shell::UseRowConflicts().size(), 1u);
    EXPECT_NE(shell::UseRowConflicts()[0].find("day/SleepManager.cpp and day/Bedroom.cpp"),
              std::string::npos);
    shell::UseRowConflicts().clear();
}

namespace {

// The walking ray of a bare world, looking down +z at a box.
struct RayWorld {
    eng::World w;
    PlayerRaycast* ray;
    eng::BoxCollider* thing;
    RayWorld() {
        eng::GameObject* eyes = w.CreateObject("Eyes");
        ray = eyes->AddComponent<PlayerRaycast>();
        ray->myCam = eyes->AddComponent<eng::Camera>();
        ray->generalInfo = w.CreateObject("Info")->AddComponent<eng::Text>();
        thing = w.CreateObject("Thing")->AddComponent<eng::BoxCollider>();
        thing->transform()->SetPosition({0, 0, 2});
        w.StepFrames(1);
    }
};

}  // namespace

TEST(LookedAt, TheWalkingRayTellsEachChangeOnce) {
    eng::Prefs::Install(eng::Store::InMemory());
    RayWorld r;
    std::vector<std::pair<std::string, bool>> told;
    auto* listener = r.w.CreateObject("Listener")->AddComponent<Marker>();
    shell::LookedAt::Walking().Subscribe(listener, [&](const shell::LookedAtChanged& e) {
        told.push_back({e.now ? e.now->name : "", e.usable});
    });
    r.thing->gameObject()->tag = "door";  // a thing with a row
    r.w.StepFrames(10);
    r.thing->transform()->SetPosition({0, 0, 20});  // out of reach
    r.w.StepFrames(10);
    r.thing->gameObject()->tag = "grass";  // no row
    r.thing->transform()->SetPosition({0, 0, 2});
    r.w.StepFrames(10);
    r.ray->gameObject()->SetActive(false);  // put away: nothing looked at
    r.w.StepFrames(3);
    const std::vector<std::pair<std::string, bool>> want = {
        {"Thing", true}, {"", false}, {"Thing", false}, {"", false}};
    EXPECT_EQ(told, want);

    // A listener destroyed hears no more.
    eng::Destroy(listener->gameObject());
    r.w.StepFrames(1);  // gone at the frame's end
    r.ray->gameObject()->SetActive(true);
    r.w.StepFrames(3);
    EXPECT_EQ(told.size(), want.size());
    eng::Prefs::Close();
}

TEST(UseRows, AThingWithNoRowShowsNothingAndKeyeDoesNothing) {
    eng::Prefs::Install(eng::Store::InMemory());
    shell::WriteLanguageKeys(shell::LanguageIndex::English);
    shell::money::Add(100);
    RayWorld r;
    for (const char* tag : {"grass", "medicine"}) {
        SCOPED_TRACE(tag);
        r.thing->gameObject()->tag = tag;
        r.w.StepFrames(2);
        const bool row = std::string(tag) == "medicine";
        EXPECT_EQ(r.ray->generalInfo->text.empty(), !row) << r.ray->generalInfo->text;
        r.w.GetSystem<eng::InputSystem>().PressButton("keye");
        r.w.StepFrames(1);
        EXPECT_EQ(r.ray->medicineCount(), row ? 1 : 0);
        EXPECT_EQ(shell::money::Get(), row ? 90 : 100);
    }
    eng::Prefs::Close();
}

TEST(Money, SumsSaturateAndAPenaltyStopsAtZeroAndLeavesADebt) {
    eng::Prefs::Install(eng::Store::InMemory());
    struct Case {
        int start;
        bool cut;
        int amount, after;
    } cases[] = {{10, false, 5, 15},
                 {10, false, -14, -4},
                 {INT_MAX - 1, false, 5, INT_MAX},
                 {INT_MIN + 1, false, -5, INT_MIN},
                 {3, true, 5, 0},
                 {8, true, 5, 3},
                 {-4, true, 5, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        eng::Prefs::SetInt("money", c.start);
        c.cut ? shell::money::Cut(c.amount) : shell::money::Add(c.amount);
        EXPECT_EQ(eng::Prefs::GetInt("money"), c.after);
    }
    EXPECT_EQ(shell::money::Sum(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(shell::money::Sum(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(shell::money::Sum(20, -25), -5);
    eng::Prefs::Close();
}
