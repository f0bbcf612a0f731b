// On-screen touch buttons hold named buttons for as long as they are pressed;
// sticks and look areas feed named axes.

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiTestKit.h"
#include "engine/ui/VirtualButton.h"
#include "engine/ui/VirtualJoystick.h"

using namespace eng;
using uitest::Scene;

namespace {

struct Sample {
    bool down, held, up;
    bool operator==(const Sample&) const = default;
};
Sample Read(const char* name) {
    return {Input::GetButtonDown(name), Input::GetButton(name), Input::GetButtonUp(name)};
}

TEST(UiTouch, AButtonIsHeldForAsLongAsThePointerIsDown) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("DeskCanvas");
    GameObject* go = s.MakeElement("Hand", canvas, {1700, 100, 150, 150});
    go->AddComponent<Image>();
    auto* vb = go->AddComponent<VirtualButton>();
    vb->buttonName = "hand";
    s.world.Step(1 / 60.0f);

    s.events->PointerDown({1775, 175});
    EXPECT_EQ(Read("hand"), (Sample{false, false, false})) << "named buttons change between frames";
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{true, true, false}));
    for (int i = 0; i < 5; ++i) {
        s.world.Step(1 / 60.0f);
        EXPECT_EQ(Read("hand"), (Sample{false, true, false})) << "frame " << i;
    }
    // Sliding off the button keeps it held: only lifting the finger lets go.
    s.events->PointerMove({100, 100});
    s.world.Step(1 / 60.0f);
    EXPECT_TRUE(Input::GetButton("hand"));
    s.events->PointerUp({100, 100});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{false, false, true}));
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{false, false, false}));

    // A quick tap between two frames still shows as down, then up.
    ASSERT_TRUE(s.events->Click(go));
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{true, true, false}));
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{false, false, true}));

    // Hidden while held (the desk controls going away), it lets go.
    s.events->PointerDown({1775, 175});
    s.world.Step(1 / 60.0f);
    ASSERT_TRUE(Input::GetButton("hand"));
    canvas->SetActive(false);
    s.world.Step(1 / 60.0f);
    EXPECT_TRUE(Input::GetButtonUp("hand"));
    s.events->PointerUp({1775, 175});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(Read("hand"), (Sample{false, false, false}));
}

TEST(UiTouch, ANonInteractableButtonHoldsNothing) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("DeskCanvas");
    GameObject* go = s.MakeElement("Stamp", canvas, {0, 0, 100, 100});
    go->AddComponent<Image>();
    auto* vb = go->AddComponent<VirtualButton>();
    vb->buttonName = "stamp";
    vb->interactable = false;
    s.events->PointerDown({50, 50});
    s.world.Step(1 / 60.0f);
    EXPECT_FALSE(Input::GetButton("stamp"));
    EXPECT_FALSE(vb->held());
    s.events->PointerUp({50, 50});
}

TEST(UiTouch, TwoFingersHoldTwoButtons) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Hud");
    for (auto [name, x] : {std::pair{"Jump", 0.0f}, std::pair{"keye", 300.0f}}) {
        GameObject* go = s.MakeElement(name, canvas, {x, 0, 100, 100});
        go->AddComponent<Image>();
        go->AddComponent<VirtualButton>()->buttonName = name;
    }
    s.events->PointerDown({50, 50}, 1);
    s.events->PointerDown({350, 50}, 2);
    s.world.Step(1 / 60.0f);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButton("keye"));
    s.events->PointerUp({50, 50}, 1);
    s.world.Step(1 / 60.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButton("keye"));
    s.events->PointerUp({350, 50}, 2);
}

// A stick of 200 by 200 pixels centred at (300, 300).
struct Stick {
    Scene s;
    VirtualJoystick* stick;
    RectTransform* handle;
    Stick() {
        GameObject* canvas = s.MakeCanvas("HudNavigation");
        GameObject* go = s.MakeElement("MoveJoystick", canvas, {200, 200, 200, 200});
        go->AddComponent<Image>();
        stick = go->AddComponent<VirtualJoystick>();
        GameObject* h = s.MakeElement("Handle", go, {0, 0, 60, 60});
        handle = h->GetComponent<RectTransform>();
        handle->anchorMin = handle->anchorMax = handle->pivot = {0.5f, 0.5f};
        handle->anchoredPosition = {};
        h->AddComponent<Image>()->raycastTarget = false;
        stick->handle = handle;
    }
    Vec2 Axes() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
};

TEST(UiTouch, AStickSetsTwoAxesFromTheDrag) {
    Stick k;
    k.s.events->PointerDown({350, 300});  // half way to the right edge
    k.s.world.Step(1 / 60.0f);
    EXPECT_NEAR(k.Axes().x, 0.5f, 1e-4f);
    EXPECT_NEAR(k.Axes().y, 0.0f, 1e-4f);
    EXPECT_NEAR(k.handle->anchoredPosition.x, 50, 1e-3f);
    // Dragged far up and left: full deflection along the drag, no further.
    k.s.events->PointerMove({0, 600});
    k.s.world.Step(1 / 60.0f);
    EXPECT_NEAR(k.Axes().x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(k.Axes().y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(k.Axes().Magnitude(), 1.0f, 1e-4f);
    // The axes hold between events.
    k.s.world.StepFrames(3);
    EXPECT_NEAR(k.Axes().y, std::sqrt(0.5f), 1e-4f);
    k.s.events->PointerUp({0, 600});
    k.s.world.Step(1 / 60.0f);
    EXPECT_EQ(k.Axes(), (Vec2{0, 0}));
    EXPECT_EQ(k.handle->anchoredPosition, (Vec2{0, 0}));

    // Hidden while pushed (the shift starts), the officer stops walking.
    k.stick->deadZone = 0.2f;
    k.s.events->PointerDown({310, 300});  // inside the dead zone
    k.s.world.Step(1 / 60.0f);
    EXPECT_EQ(k.Axes().x, 0.0f);
    k.s.events->PointerMove({300, 390});
    k.s.world.Step(1 / 60.0f);
    EXPECT_NEAR(k.Axes().y, 0.9f, 1e-4f);
    k.stick->gameObject()->SetActive(false);
    k.s.world.Step(1 / 60.0f);
    EXPECT_EQ(k.Axes(), (Vec2{0, 0}));
}

TEST(UiTouch, ALookAreaTurnsDragsIntoOneFrameAxisMoves) {
    Stick k;
    k.stick->mode = JoystickMode::TouchPad;
    k.stick->horizontalAxis = "MX";
    k.stick->verticalAxis = "MY";
    k.stick->padSensitivity = 0.05f;
    k.s.events->PointerDown({300, 300});
    k.s.world.Step(1 / 60.0f);
    EXPECT_EQ(Input::GetAxis("MX"), 0.0f);
    k.s.events->PointerMove({340, 290});
    k.s.world.Step(1 / 60.0f);
    EXPECT_NEAR(Input::GetAxis("MX"), 2.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("MY"), -0.5f, 1e-4f);
    k.s.world.Step(1 / 60.0f);
    EXPECT_EQ(Input::GetAxis("MX"), 0.0f) << "a look move lasts one frame";
    k.s.events->PointerUp({340, 290});
}

}  // namespace

// On the desktop the touch controls are hidden until a finger touches the
// screen: a hidden button and stick are not drawn and take no press, and
// they come back, with their labels, when the controls are shown again.
TEST(UiTouch, HiddenTouchControlsNeitherShowNorTakePresses) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("WalkCanvas");
    GameObject* button = s.MakeElement("Drag", canvas, {1700, 100, 150, 150});
    auto* face = button->AddComponent<Image>();
    button->AddComponent<VirtualButton>()->buttonName = "drag";
    auto* label = s.MakeElement("Label", button, {0, 0, 150, 150})->AddComponent<Text>();
    label->text = "C";
    GameObject* stick = s.MakeElement("Joystick", canvas, {100, 100, 300, 300});
    auto* pad = stick->AddComponent<Image>();
    stick->AddComponent<VirtualJoystick>();
    // A graphic the content keeps off stays off through hiding and showing.
    auto* glow = s.MakeElement("Glow", stick, {0, 0, 300, 300})->AddComponent<Image>();
    glow->SetEnabled(false);

    TouchControls::SetShown(false);
    s.world.Step(1 / 60.0f);
    EXPECT_FALSE(face->enabled());
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(pad->enabled());
    s.events->PointerDown({1775, 175});
    s.world.Step(1 / 60.0f);
    EXPECT_FALSE(Input::GetButton("drag")) << "a hidden button takes no press";
    s.events->PointerUp({1775, 175});
    s.world.Step(1 / 60.0f);

    TouchControls::SetShown(true);
    s.world.Step(1 / 60.0f);
    EXPECT_TRUE(face->enabled());
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(pad->enabled());
    EXPECT_FALSE(glow->enabled());
    s.events->PointerDown({1775, 175});
    s.world.Step(1 / 60.0f);
    EXPECT_TRUE(Input::GetButton("drag"));
    s.events->PointerUp({1775, 175});
    s.world.Step(1 / 60.0f);
}
