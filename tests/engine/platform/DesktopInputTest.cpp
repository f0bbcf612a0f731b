// The desktop's keyboard and mouse: the key table read from content (and
// its errors), and SDL events turned into named buttons, axes, keys and the
// pointer, read by the game a frame later as it reads touch buttons.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/KeyNames.h"

using namespace eng;

namespace {

// Fills in the type, the keycode and the repeat flag and leaves the rest zero, the scancode
// included, so a key is found here by its keycode alone.
SDL_Event KeyEvent(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are in window points from the top left, as SDL reports them, not in the drawable pixels
// the game reads.
SDL_Event ButtonEvent(uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The position and the movement are separate arguments and need not agree: the pointer follows x
// and y, while the mouse axes add up dx and dy. Tests pass a fixed position with a movement to
// check one without the other.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// The check does not stop the test: a table that fails to parse is reported and the test goes on
// with an empty one.
InputBindings Table(const std::string& json) {
    InputBindings b;
    std::string err;
    EXPECT_TRUE(InputBindings::ParseText(json, b, err)) << err;
    return b;
}

// "e" sits under two buttons and "hand" has two keys, so both kinds of sharing are covered. MX and
// MY are gated by the right button and scaled by frame time; "Mouse X" is neither, so the same
// movement reads differently on it.
const char* kTable = R"({
  "buttons": {"keye": ["e"], "hand": ["f", "e"], "Jump": ["space"]},
  "axes": {"Vertical": {"negative": ["s"], "positive": ["w"], "value": 0.7, "boost": ["left shift"]}},
  "mouse": {"MX": {"motion": "x", "scale": 2, "while": ["mouse 1"], "rate": true},
            "MY": {"motion": "y", "scale": 2, "while": ["mouse 1"], "rate": true},
            "Mouse X": {"motion": "x", "scale": 0.5}}
})";

// Order matters: input refers to a system owned by world, and desktop is built from input, so
// world has to be declared first and is destroyed last.
struct Desk {
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    DesktopInput desktop{input, Table(kTable)};
    // Events given to Handle before this call are what the game reads after it. BeginFrame has to
    // run before Step so that the step sees them, and it takes dt because the axes marked "rate"
    // depend on the frame's length.
    void Frame(float dt = 1.0f / 60) {
        desktop.BeginFrame(dt);
        world.Step(dt);
    }
};

}  // namespace

TEST(KeyTable, TheShippedTableBindsEveryButtonAndAxisTheGameReads) {
    InputBindings b;
    std::string err;
    ASSERT_TRUE(InputBindings::Load(b, err)) << err;
    // A button must have at least one key, not just an entry: an empty key list would leave it
    // impossible to press.
    for (const char* name : kGameButtons) {
        auto it = std::find_if(b.buttons.begin(), b.buttons.end(),
                               [&](const auto& x) { return x.name == name; });
        EXPECT_TRUE(it != b.buttons.end() && !it->keys.empty()) << name;
    }
    // An axis may be driven by keys or by the mouse, so a name found in either list will do.
    for (const char* name : kGameAxes) {
        bool found = std::any_of(b.axes.begin(), b.axes.end(),
                                 [&](const auto& a) { return a.name == name; }) ||
                     std::any_of(b.mouse.begin(), b.mouse.end(),
                                 [&](const auto& a) { return a.name == name; });
        EXPECT_TRUE(found) << name;
    }
}

TEST(KeyTable, ABadTableIsAnErrorThatNamesTheEntry) {
    // The value 2 is above 0 and still refused, so an axis value has an upper bound as well. 1e39
    // and -1e308 both fit a double but not a float, whose largest value is about 3.4e38, so the
    // range check must be made for float.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"buttons": {"hand": ["f", "kee"]}})", "buttons.hand[1]: \"kee\" is not a key name"},
        {R"({"buttons": {"hand": "f"}})", "buttons.hand: expected an array of key names"},
        {R"({"buttons": {"hand": [3]}})", "buttons.hand[0]: expected a key name"},
        {R"({"butons": {}})", "butons: unknown entry"},
        {R"({"axes": {"Vertical": {"positive": ["w"], "value": 2}}})",
         "axes.Vertical.value: must be above 0"},
        {R"({"axes": {"Vertical": {"value": 0.5}}})", "axes.Vertical: has no keys"},
        {R"({"axes": {"Vertical": {"positive": ["w"], "speed": 1}}})",
         "axes.Vertical.speed: unknown entry"},
        {R"({"mouse": {"MX": {"scale": 1}}})", "mouse.MX: needs \"motion\""},
        {R"({"mouse": {"MX": {"motion": "z"}}})",
         "mouse.MX.motion: expected \"x\", \"y\" or \"wheel\""},
        {R"({"mouse": {"MX": {"motion": "x", "rate": "yes"}}})",
         "mouse.MX.rate: expected true or false"},
        {R"({"mouse": {"MX": {"motion": "x", "while": ["mouse 9"]}}})",
         "mouse.MX.while[0]: \"mouse 9\""},
        {R"({"mouse": {"MX": {"motion": "x", "scale": 1e39}}})",
         "mouse.MX.scale: the number 1e+39 is out of range"},
        {R"({"mouse": {"MX": {"motion": "x", "scale": -1e308}}})", "mouse.MX.scale:"},
        {R"([1, 2])", "expected an object"},
        {R"({"buttons": )", "line 1"},
    };
    for (const auto& [json, want] : cases) {
        InputBindings b;
        // An entry put in beforehand shows whether a failed parse has touched the caller's table:
        // the count must still be 1, neither cleared nor added to.
        b.buttons.push_back({"keep", {"k"}});
        std::string err;
        EXPECT_FALSE(InputBindings::ParseText(json, b, err)) << json;
        // The expected text is a part of the message, so the parser may say more around it.
        EXPECT_NE(err.find(want), std::string::npos) << json << "\n  gave: " << err;
        EXPECT_EQ(b.buttons.size(), 1u) << "a failed read leaves the table it was given";
    }
}

TEST(KeyTable, KeyNamesAreSdlsInLowerCase) {
    const std::vector<std::pair<SDL_Keycode, std::string>> cases = {
        {SDLK_e, "e"},           {SDLK_TAB, "tab"},
        {SDLK_F10, "f10"},       {SDLK_LSHIFT, "left shift"},
        {SDLK_SPACE, "space"},   {SDLK_RETURN, "return"},
        {SDLK_ESCAPE, "escape"}, {SDLK_UP, "up"},
        {SDLK_2, "2"},
    };
    // Checked both ways: the name an event gives must also be one that a table may use, or a
    // binding could never match its key.
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(KeyNames::OfKey(key), name);
        EXPECT_TRUE(KeyNames::IsKnown(name)) << name;
    }
    // The numbers are not SDL's, which count left 1, middle 2, right 3. Here right comes before
    // middle, so subtracting one from SDL's number would swap those two.
    EXPECT_EQ(KeyNames::OfMouseButton(SDL_BUTTON_LEFT), "mouse 0");
    EXPECT_EQ(KeyNames::OfMouseButton(SDL_BUTTON_RIGHT), "mouse 1");
    EXPECT_EQ(KeyNames::OfMouseButton(SDL_BUTTON_MIDDLE), "mouse 2");
    EXPECT_FALSE(KeyNames::IsKnown("shift left"));
    EXPECT_FALSE(KeyNames::IsKnown(""));
}

TEST(DesktopKeys, AKeyHoldsItsButtonsAndReachesTheGameAsAKey) {
    Desk d;
    d.desktop.Handle(KeyEvent(SDLK_e, true));
    d.Frame();
    EXPECT_TRUE(Input::GetButtonDown("keye"));
    EXPECT_TRUE(Input::GetButtonDown("hand"));
    EXPECT_TRUE(Input::GetKeyDown("e"));
    d.desktop.Handle(KeyEvent(SDLK_e, true, true));  // the key repeating
    d.Frame();
    EXPECT_TRUE(Input::GetButton("hand"));
    // The repeat keeps the button held but must not count as a new press, or holding a key would
    // fire its action again and again.
    EXPECT_FALSE(Input::GetButtonDown("hand"));

    // "hand" has two keys: it stays held until both are up.
    d.desktop.Handle(KeyEvent(SDLK_f, true));
    // "f" went down before "e" came up, so "hand" has a key down throughout. "keye" has no other
    // key and is released in the same frame.
    d.desktop.Handle(KeyEvent(SDLK_e, false));
    d.Frame();
    EXPECT_TRUE(Input::GetButtonUp("keye"));
    EXPECT_TRUE(Input::GetButton("hand"));
    EXPECT_FALSE(Input::GetButtonUp("hand"));
    d.desktop.Handle(KeyEvent(SDLK_f, false));
    d.Frame();
    EXPECT_TRUE(Input::GetButtonUp("hand"));

    // Keys with no button still reach the game: the money display's Tab.
    d.desktop.Handle(KeyEvent(SDLK_TAB, true));
    d.Frame();
    EXPECT_TRUE(Input::GetKeyDown("tab"));
}

TEST(DesktopKeys, AxisKeysPushTheirValueAndTheBoostPushesItAllTheWay) {
    Desk d;
    d.desktop.Handle(KeyEvent(SDLK_w, true));
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f) << "walking pace";
    d.desktop.Handle(KeyEvent(SDLK_LSHIFT, true));
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "running";
    // With the boost still held the two sides give 1 and -1, which add up to 0.
    d.desktop.Handle(KeyEvent(SDLK_s, true));
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f) << "both ways at once cancel";
    d.desktop.Handle(KeyEvent(SDLK_w, false));
    d.Frame();
    // The boost applies to the negative side too: "s" alone would give -0.7, and with left shift
    // still down it gives -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    // Losing the window lets go of everything.
    SDL_Event lost{};
    // No key-up is sent for "s" or left shift, which are both still down here; the lost focus
    // alone has to release them.
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    d.desktop.Handle(lost);
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey("left shift"));
}

TEST(DesktopMouse, ThePointerIsInDrawablePixelsFromTheBottomLeft) {
    Desk d;
    // A HiDPI window: 640 x 360 points over 1280 x 720 pixels.
    d.desktop.SetWindowSize(640, 360, 1280, 720);
    // The middle of the point is scaled, then y is turned over: x = (10 + 0.5) * 2 = 21 and y =
    // 720 - (20 + 0.5) * 2 = 679.
    d.desktop.Handle(Motion(10, 20, 0, 0));
    d.Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 21);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 679);
    // No motion comes before this click, so the press itself must move the pointer: (320 + 0.5) *
    // 2 = 641 and 720 - (180 + 0.5) * 2 = 359.
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_LEFT, true, 320, 180));
    d.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 641);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 359);
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_LEFT, false, 320, 180));
    d.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(DesktopMouse, LookAxesMoveOnlyWhileTheRightButtonIsHeld) {
    Desk d;
    std::vector<bool> looks;
    d.desktop.onLook = [&](bool on) { looks.push_back(on); };
    d.desktop.Handle(Motion(100, 100, 6, -3));
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 0) << "the left hand is free for the interface";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3) << "the plain mouse axis always moves";

    // The press is handled before the motion, so the axes are already open when the movement
    // arrives in the same frame.
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_RIGHT, true, 100, 100));
    d.desktop.Handle(Motion(100, 100, 6, -3));
    d.Frame();
    // 6 * scale 2 = 12 at a sixtieth of a second, the frame length at which a rate axis reads its
    // plain scaled movement. MY turns the sign over, as SDL's y grows downward: -3 becomes 6.
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 12);
    EXPECT_FLOAT_EQ(Input::GetAxis("MY"), 6) << "moving up looks up";
    d.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 0) << "movement lasts one frame";

    // At twice the frame rate the same movement per second reads the same rate.
    d.desktop.Handle(Motion(100, 100, 3, 0));
    // Half the movement in half the time: 3 * 2 = 6, doubled because the frame is half of a
    // sixtieth, gives 12 again.
    d.Frame(1.0f / 120);
    EXPECT_FLOAT_EQ(Input::GetAxis("MX"), 12);

    // The pointer stays where the look began.
    d.desktop.Handle(Motion(400, 300, 50, 50));
    d.Frame();
    // The event's own position, 400, is ignored while looking. With no window size set a point is
    // one pixel, so 100 reads as 100.5.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.5f);
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_RIGHT, false, 100, 100));
    d.Frame();
    // The callback is told of the start and the end of a look once each, not of the movements in
    // between.
    EXPECT_EQ(looks, (std::vector<bool>{true, false}));
}

TEST(DesktopMouse, AFilterThatTakesAPressKeepsItAndItsReleaseFromTheGame) {
    Desk d;
    bool overlayUp = true;
    std::vector<std::pair<Vec2, bool>> seen;
    // The answer is read from overlayUp at the time of each call, so the press is taken and the
    // release, on its own, would not be.
    d.desktop.SetPointerFilter([&](Vec2 at, bool pressed) {
        seen.push_back({at, pressed});
        return overlayUp;
    });
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_LEFT, true, 5, 5));
    overlayUp = false;  // the click closed it
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_LEFT, false, 5, 5));
    d.Frame();
    d.Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The filter is asked about the release too, but its answer of false does not let it through:
    // a release goes where its press went, or the game would see a button come up that never went
    // down.
    EXPECT_EQ(seen.size(), 2u);
    // With nothing up, clicks go to the game.
    d.desktop.Handle(ButtonEvent(SDL_BUTTON_LEFT, true, 5, 5));
    d.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}
