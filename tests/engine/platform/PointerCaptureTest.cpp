// The pointer in each place the player can be: captured while walking (the
// mouse turns the view with no button held, the window holds the pointer),
// free at the desk, in the computer, in panels and with the console open
// (the right button turns the view), and freed by Escape.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/InputBindings.h"

using namespace eng;

namespace {

// The only look axis asks for the right button, so when it moves while walking with no button
// held, the capture itself has stood in for that condition.
const char* kTable = R"({
  "buttons": {"keye": ["e"]},
  "mouse": {"MX": {"motion": "x", "scale": 1, "while": ["mouse 1"]}}
})";

// Positions start from 100, where the button events also are, so a movement of 30 puts the mouse
// at 130. Only x changes.
SDL_Event Motion(int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100 + dx;
    e.motion.y = 100;
    e.motion.xrel = dx;
    return e;
}

SDL_Event Button(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = 100;
    e.button.y = 100;
    return e;
}

// Only the press is sent; freeing the pointer does not wait for the key to come up.
SDL_Event Escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
}

// What happens before the mouse moves.
enum class Before { Nothing, Escape, EscapeThenClick };

// The inputs of a case come first, then the three results expected after one movement. The results
// are separate because holding the right button turns the view and stops the pointer without
// counting as captured.
struct PointerCase {
    const char* name;
    PointerState state;
    Before before;
    bool rightHeld;
    bool captured;      // the window holds the pointer (told through onLook)
    bool viewTurns;     // the look axis moves
    bool pointerMoves;  // the pointer follows the mouse
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// PointerCase. A failure then shows the case's name instead of its raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerCapture : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerCapture, InEachPlace) {
    const PointerCase& c = GetParam();
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    InputBindings b;
    std::string err;
    ASSERT_TRUE(InputBindings::ParseText(kTable, b, err)) << err;
    DesktopInput desktop(input, std::move(b));
    desktop.SetWindowSize(400, 300, 400, 300);
    // Stays empty when onLook is never called, which the check below reads as a pointer that was
    // never held.
    std::optional<bool> held;
    // Set before the state, so that a call made while the state is being entered is not missed.
    desktop.onLook = [&](bool on) { held = on; };
    desktop.SetPointerState(c.state);
    if (c.before != Before::Nothing) desktop.Handle(Escape());
    // The click follows the Escape and is released again, so no button is down when the mouse
    // moves: the view turns because the capture is back, not because of a held button.
    if (c.before == Before::EscapeThenClick) {
        desktop.Handle(Button(SDL_BUTTON_LEFT, true));
        desktop.Handle(Button(SDL_BUTTON_LEFT, false));
    }
    if (c.rightHeld) desktop.Handle(Button(SDL_BUTTON_RIGHT, true));
    // Read after the clicks, since a button event can place the pointer too; what differs
    // afterwards comes from the movement alone.
    const Vec2 pointerBefore = desktop.pointer();
    desktop.Handle(Motion(30));
    desktop.BeginFrame(1.0f / 60);
    world.Step(1.0f / 60);

    // The two checks part when the right button is held: captured() is false then, yet onLook has
    // reported true, because the window holds the pointer for either reason.
    EXPECT_EQ(desktop.captured(), c.captured && !c.rightHeld);
    EXPECT_EQ(held.value_or(false), c.captured || c.rightHeld) << "the window holds the pointer";
    EXPECT_EQ(Input::GetAxis("MX") != 0, c.viewTurns);
    EXPECT_EQ(desktop.pointer().x != pointerBefore.x, c.pointerMoves);
}

INSTANTIATE_TEST_SUITE_P(
    States, PointerCapture,
    testing::Values(
        PointerCase{"WalkingCapturesAndTurns", PointerState::Walking, Before::Nothing, false, true,
                    true, false},
        PointerCase{"DeskIsFree", PointerState::Desk, Before::Nothing, false, false, false, true},
        PointerCase{"DeskRightButtonTurns", PointerState::Desk, Before::Nothing, true, false, true,
                    false},
        PointerCase{"ComputerIsFree", PointerState::Computer, Before::Nothing, false, false, false,
                    true},
        PointerCase{"PanelIsFree", PointerState::Panel, Before::Nothing, false, false, false, true},
        PointerCase{"PanelRightButtonTurns", PointerState::Panel, Before::Nothing, true, false,
                    true, false},
        PointerCase{"ConsoleOpenIsFree", PointerState::Console, Before::Nothing, false, false,
                    false, true},
        PointerCase{"EscapeFreesWhileWalking", PointerState::Walking, Before::Escape, false, false,
                    false, true},
        PointerCase{"AClickTakesItBack", PointerState::Walking, Before::EscapeThenClick, false,
                    true, true, false}),
    [](const testing::TestParamInfo<PointerCase>& i) { return std::string(i.param.name); });

}  // namespace
