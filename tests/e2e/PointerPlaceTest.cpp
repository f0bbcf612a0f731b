// Where the pointer is captured, read from the game as it runs: the booth's
// desk and computer, the walking officer (free again once a panel or the car
// holds him), a panel over the game, a game standing paused, and the console
// over all of it. Each place is reached with the script commands a player's
// moves stand for, and the desktop input is then told where the player is.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/PointerPlace.h"
#include "engine/console/Console.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/InputBindings.h"
#include "engine/store/Prefs.h"
#include "shell/UIManager.h"
#include "support/RunProgram.h"

using eng::PointerState;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PlaceCase {
    const char* name;
    std::string script;                     // console lines, run after the language is chosen
    std::function<void(eng::World&)> then;  // what no command reaches
    bool consoleOpen;
    PointerState place;
    bool captured;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerPlaceTest : public testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override { eng::Prefs::Install(eng::Store::InMemory()); }
    void TearDown() override { eng::Prefs::Close(); }
};

TEST_P(PointerPlaceTest, FollowsThePlayer) {
    const PlaceCase& c = GetParam();
    eng::World w;
    w.random().Seed(3);
    std::string err;
    ASSERT_TRUE(w.GetSystem<eng::SceneManager>().LoadList(err)) << err;
    std::ostringstream out;
    eng::Console console(
        w, [&w] { w.Step(kFrame); }, kFrame, out, out);
    std::istringstream lines(std::string("set store english int 50\n") + c.script);
    for (std::string line; std::getline(lines, line);)
        ASSERT_EQ(console.Execute(line), eng::Console::Outcome::Ok) << line << "\n" << out.str();
    if (c.then) {
        c.then(w);
        w.Step(kFrame);
    }

    EXPECT_EQ(app::PointerPlace(w, c.consoleOpen), c.place);

    // The real key table: the desktop input told where the player is
    // holds the pointer only while he walks.
    eng::InputBindings keys;
    ASSERT_TRUE(eng::InputBindings::Load(keys, err)) << err;
    eng::DesktopInput desktop(w.GetSystem<eng::InputSystem>(), std::move(keys));
    bool held = false;
    desktop.onLook = [&](bool on) { held = on; };
    desktop.SetPointerState(app::PointerPlace(w, c.consoleOpen));
    EXPECT_EQ(desktop.captured(), c.captured);
    EXPECT_EQ(held, c.captured) << "the window holds the pointer";
}

void ShowPanel(const char* name) {
    ASSERT_NE(UIManager::Instance().ShowPanel(name), nullptr) << name;
}

// The officer walked into the booth and sat down at the desk.
const std::string kAtTheDesk =
    std::string("load TestBooth\nframes 2\n") + testing_support::kSitDownAtTheDesk;

// The booth's computer, switched on, started up and looked into.
const std::string kIntoComputer = kAtTheDesk + R"(lookat Booth/Computer
press hand
wait 25
lookat Booth/Computer
press hand
frames 2
expect Booth/Computer:Computer.isOpen == true
)";

INSTANTIATE_TEST_SUITE_P(
    Places, PointerPlaceTest,
    testing::Values(
        PlaceCase{"AtTheDesk", kAtTheDesk, {}, false, PointerState::Desk, false},
        PlaceCase{"InTheComputer", kIntoComputer, {}, false, PointerState::Computer, false},
        PlaceCase{"OutOfTheComputerAgain",
                  kAtTheDesk + "lookat Booth/Computer\npress hand\nwait 25\n"
                               "lookat Booth/Computer\npress hand\nframes 2\npress quit\nwait 1\n",
                  {},
                  false,
                  PointerState::Desk,
                  false},
        PlaceCase{"Walking", "load TestWalk\nframes 2\n", {}, false, PointerState::Walking, true},
        PlaceCase{"WalkingWithTheCornerButton", "load TestWalk\nframes 2\n",
                  [](eng::World&) { ShowPanel("GamePanel"); }, false, PointerState::Walking, true},
        PlaceCase{"WalkerHeldStill",
                  "load TestWalk\nframes 2\nset Town/Player:WalkingMotor.stuck true\nframes 1\n",
                  {},
                  false,
                  PointerState::Desk,
                  false},
        PlaceCase{"LetterOverTheWalk",
                  "load TestWalk\nframes 2\ncall Town/Player:PlayerRaycast.ShowAd\nframes 2\n",
                  {},
                  false,
                  PointerState::Panel,
                  false},
        PlaceCase{"PausedWalk", "load TestWalk\nframes 2\n",
                  [](eng::World&) { ShowPanel("PausePanel"); }, false, PointerState::Panel, false},
        PlaceCase{"GameStandingStill", "load TestWalk\nframes 2\n",
                  [](eng::World& w) { w.time().timeScale = 0; }, false, PointerState::Panel, false},
        PlaceCase{"PausedComputer", kIntoComputer, [](eng::World&) { ShowPanel("PausePanel"); },
                  false, PointerState::Panel, false},
        PlaceCase{"ConsoleOverTheWalk",
                  "load TestWalk\nframes 2\n",
                  {},
                  true,
                  PointerState::Console,
                  false},
        PlaceCase{"ConsoleOverAPanel", "load TestWalk\nframes 2\n",
                  [](eng::World&) { ShowPanel("PausePanel"); }, true, PointerState::Console, false},
        PlaceCase{"InTheMenu", "load Menu\nframes 2\n", {}, false, PointerState::Desk, false}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

}  // namespace
