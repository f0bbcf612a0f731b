// The place's name on arrival: "Home" once after coming home, not again for
// walking away and back, again after another place was named; from the car
// only while he drives it, never while he stands (or reads) elsewhere; gone
// after 4 s; in the player's language.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "shell/Language.h"
#include "world/LocationText.h"

namespace {

struct Location : ::testing::Test {
    eng::World w;
    eng::GameObject* officer = nullptr;
    eng::GameObject* car = nullptr;
    LocationText* line = nullptr;
    eng::Text* text = nullptr;
    eng::Animator* anim = nullptr;

    void SetUp() override {
        eng::Prefs::Install(eng::Store::InMemory());
        shell::WriteLanguageKeys(shell::LanguageIndex::English);
        auto place = [&](const char* name, eng::Vec3 at) {
            eng::GameObject* g = w.CreateObject(name);
            g->transform()->SetPosition(at);
            return g;
        };
        // Home, the highway stop and the border as far apart as the town has them.
        eng::GameObject* home = place("Home", {0, 0, 0});
        eng::GameObject* highway = place("Highway", {0, 0, 60});
        eng::GameObject* border = place("Border", {0, 0, 160});
        officer = place("Officer", {0, 0, 5});
        car = place("Car", {0, 0, 150});
        eng::GameObject* ui = w.CreateObject("Location");
        text = ui->AddComponent<eng::Text>();
        anim = ui->AddComponent<eng::Animator>();
        std::string err;
        anim->controller = eng::Assets::Load<eng::AnimatorController>("anim/fader.json", err);
        ASSERT_TRUE(anim->controller) << err;
        line = ui->AddComponent<LocationText>();
        line->locationTxt = text;
        line->locationAnim = anim;
        line->playerPos = officer->transform();
        line->homePos = home->transform();
        line->highwayPos = highway->transform();
        line->borderPos = border->transform();
        line->carDist = car->transform();
    }
    void TearDown() override { eng::Prefs::Close(); }

    void WalkTo(float z) {
        officer->transform()->SetPosition({0, 0, z});
        w.StepFrames(2);
    }
    bool Shown() const { return anim->GetBool("on"); }
};

}  // namespace

TEST_F(Location, EachPlaceIsNamedOnceOnArrivalAndTheLineGoesAfterFourSeconds) {
    w.StepFrames(2);
    EXPECT_EQ(text->text, "Home");
    EXPECT_TRUE(Shown());
    w.Advance(3.8f);
    EXPECT_TRUE(Shown()) << "gone before 4 s";
    w.Advance(0.4f);
    EXPECT_FALSE(Shown()) << "still up after 4 s";

    struct Step {
        const char* what;
        float z;
        bool shown;
        const char* name;  // the line's text after the step
    } steps[] = {
        {"out of home's 25 units", 40, false, "Home"},
        {"back home: not again", 3, false, "Home"},
        {"at the highway stop", 55, true, "Highway"},
        {"home again, after the highway", 2, true, "Home"},
        {"the border, 60 units round it", 110, true, "Border"},
        {"along the border", 150, false, "Border"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        WalkTo(s.z);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(text->text, s.name);
        w.Advance(4.5f);
    }
}

TEST_F(Location, TheCarCountsOnlyWhileHeDrivesIt) {
    w.StepFrames(2);
    w.Advance(4.5f);
    ASSERT_EQ(text->text, "Home");
    // At home, walking stopped (reading, at the bus), the car at the border.
    w.StepFrames(30);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(text->text, "Home") << "named the car's place while he stood at home";
    // In the car: the car's place.
    line->inCar = true;
    w.StepFrames(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->text, "Border");
}

TEST_F(Location, ThePlaceIsNamedInThePlayersLanguage) {
    shell::WriteLanguageKeys(shell::LanguageIndex::SimplifiedChinese);
    w.StepFrames(2);
    EXPECT_EQ(text->text, "家");
    shell::WriteLanguageKeys(shell::LanguageIndex::Russian);
    WalkTo(120);
    EXPECT_EQ(text->text, "Граница");
}
