// Taps routed by hit testing: content bindings called by name with their
// argument, what swallows a tap and what lets it through, the top-most of
// overlapping elements, press and release on the same element, hover, the
// real pointer, and world-space canvases hit through the camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;
using uitest::Scene;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// What a scene's game component looks like from a button's point of view.
class UiRouteProbe : public Behaviour {
    ENG_COMPONENT(UiRouteProbe)
public:
    void Ping() { Calls().push_back("Ping"); }
    void TakeInt(int v) { Calls().push_back("TakeInt " + std::to_string(v)); }
    void TakeFloat(float v) { Calls().push_back("TakeFloat " + std::to_string(v)); }
    void TakeString(std::string v) { Calls().push_back("TakeString " + v); }
    void TakeBool(bool v) { Calls().push_back(std::string("TakeBool ") + (v ? "true" : "false")); }
    void Fail() { throw std::runtime_error("broken on purpose"); }
    static void Reflect(ComponentBuilder<UiRouteProbe>& b) {
        b.Method("Ping", &UiRouteProbe::Ping)
            .Method("TakeInt", &UiRouteProbe::TakeInt)
            .Method("TakeFloat", &UiRouteProbe::TakeFloat)
            .Method("TakeString", &UiRouteProbe::TakeString)
            .Method("TakeBool", &UiRouteProbe::TakeBool)
            .Method("Fail", &UiRouteProbe::Fail);
    }
};
ENG_REGISTER(UiRouteProbe)

// Counts what reaches it.
class UiHoverProbe : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
    ENG_COMPONENT(UiHoverProbe)
public:
    int enters = 0, exits = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};
ENG_REGISTER(UiHoverProbe)

struct BindingCase {
    const char* name;
    const char* binding;  // JSON of one binding
    const char* call;     // what the probe hears
};

TEST(UiRouting, ClickCallsTheBoundMethodWithItsArgument) {
    const BindingCase cases[] = {
        {"no argument", R"({"target": "Booth", "component": "UiRouteProbe", "method": "Ping"})",
         "Ping"},
        {"int",
         R"({"target": "Booth", "component": "UiRouteProbe", "method": "TakeInt", "argument": 3})",
         "TakeInt 3"},
        {"float",
         R"({"target": "Booth", "component": "UiRouteProbe", "method": "TakeFloat", "argument": 0.25})",
         "TakeFloat 0.250000"},
        {"whole number to a float",
         R"({"target": "Booth", "component": "UiRouteProbe", "method": "TakeFloat", "argument": 2})",
         "TakeFloat 2.000000"},
        {"string",
         R"({"target": "Booth", "component": "UiRouteProbe", "method": "TakeString", "argument": "Main"})",
         "TakeString Main"},
        {"bool",
         R"({"target": "Booth", "component": "UiRouteProbe", "method": "TakeBool", "argument": true})",
         "TakeBool true"},
        {"component found by its method",
         R"({"target": "Booth", "method": "TakeInt", "argument": -7})", "TakeInt -7"},
    };
    for (const BindingCase& c : cases) {
        Scene s;
        s.world.CreateObject("Booth")->AddComponent<UiRouteProbe>();
        GameObject* canvas = s.MakeCanvas("Canvas");
        Button* b = s.MakeButton("Open", canvas, {100, 100, 200, 80}, nullptr);
        uitest::ContentReader reader(s.world);
        ASSERT_TRUE(reader.Field(*b, "onClick", std::string("[") + c.binding + "]")) << c.name;
        Calls().clear();
        std::string why;
        EXPECT_TRUE(s.events->Click("Canvas/Open", &why)) << c.name << ": " << why;
        EXPECT_EQ(Calls(), std::vector<std::string>{c.call}) << c.name;
    }
}

TEST(UiRouting, ABrokenBindingIsLoggedAndTheOthersStillRun) {
    Scene s;
    s.world.CreateObject("Booth")->AddComponent<UiRouteProbe>();
    GameObject* canvas = s.MakeCanvas("Canvas");
    int listened = 0;
    Button* b = s.MakeButton("Open", canvas, {0, 0, 100, 100}, &listened);
    uitest::ContentReader reader(s.world);
    // Content with these is refused at load; the bindings are still read in,
    // as a binding can also break after loading (its target removed).
    EXPECT_FALSE(reader.Field(*b, "onClick", R"([
        {"target": "Booth", "component": "UiRouteProbe", "method": "Nope"},
        {"target": "Booth", "component": "UiRouteProbe", "method": "Fail"},
        {"target": "Booth", "component": "UiRouteProbe", "method": "TakeInt", "argument": "x"},
        {"target": "Booth", "component": "Camera", "method": "Ping"},
        {"target": "Booth", "component": "UiRouteProbe", "method": "Ping"}])"));
    EXPECT_EQ(reader.errors.size(), 3u) << "all but the one that fails only when it runs";
    ASSERT_EQ(b->onClick.bindings.size(), 5u);
    Calls().clear();
    ASSERT_TRUE(s.events->Click(b->gameObject()));
    EXPECT_EQ(Calls(), std::vector<std::string>{"Ping"});
    EXPECT_EQ(listened, 1);
    const Log& log = s.world.log();
    EXPECT_TRUE(log.Contains("UiRouteProbe has no method Nope"));
    EXPECT_TRUE(log.Contains("broken on purpose"));
    EXPECT_TRUE(log.Contains("TakeInt takes an int"));
    EXPECT_TRUE(log.Contains("Booth has no Camera"));
    EXPECT_TRUE(log.Contains("Button.onClick on Canvas/Open"));
    EXPECT_EQ(log.ErrorCount(), 4u);
}

TEST(UiRouting, BadBindingContentIsReportedWhereItIs) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Canvas");
    Button* b = s.MakeButton("Open", canvas, {0, 0, 100, 100}, nullptr);
    uitest::ContentReader reader(s.world);
    EXPECT_FALSE(reader.Field(*b, "onClick", R"([{"target": "Nowhere", "method": "Ping"},
                                                   {"method": "Ping", "argument": [1]}])"));
    ASSERT_EQ(reader.errors.size(), 2u);
    EXPECT_NE(reader.errors[0].find("onClick[1].argument"), std::string::npos) << reader.errors[0];
    EXPECT_NE(reader.errors[1].find("Nowhere"), std::string::npos) << reader.errors[1];
}

// Two buttons where "Front" overlaps "Back"; each case changes something and
// says which one a tap on the overlap reaches.
struct OverlapCase {
    const char* name;
    std::function<void(Scene&, Button& front, Button& back)> setup;
    int frontClicks, backClicks;
    bool landsOnFront;
};

TEST(UiRouting, WhatTakesATapWhereElementsOverlap) {
    const OverlapCase cases[] = {
        {"the later sibling is on top", [](Scene&, Button&, Button&) {}, 1, 0, true},
        {"raycastTarget off lets it through",
         [](Scene&, Button& f, Button&) { f.GetComponent<Image>()->raycastTarget = false; }, 0, 1,
         false},
        {"a group that doesn't block lets it through",
         [](Scene&, Button& f, Button&) {
             f.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         0, 1, false},
        {"a blocking, non-interactable group swallows it",
         [](Scene&, Button& f, Button&) {
             f.gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         0, 0, true},
        {"a non-interactable button swallows it",
         [](Scene&, Button& f, Button&) { f.interactable = false; }, 0, 0, true},
        {"a switched-off image is not there",
         [](Scene&, Button& f, Button&) { f.GetComponent<Image>()->SetEnabled(false); }, 0, 1,
         false},
        {"a switched-off object is not there",
         [](Scene&, Button& f, Button&) { f.gameObject()->SetActive(false); }, 0, 1, false},
        {"moved to the front, the first one wins",
         [](Scene&, Button&, Button& b) { b.transform()->SetAsLastSibling(); }, 0, 1, false},
        {"a group above that ignores its parents can re-enable",
         [](Scene& s, Button& f, Button&) {
             GameObject* panel = f.transform()->parent()->gameObject();
             panel->AddComponent<CanvasGroup>()->interactable = false;
             auto* inner = f.gameObject()->AddComponent<CanvasGroup>();
             inner->ignoreParentGroups = true;
             (void)s;
         },
         1, 0, true},
        {"a non-interactable parent group disables the button",
         [](Scene&, Button& f, Button&) {
             f.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         },
         0, 0, true},
    };
    for (const OverlapCase& c : cases) {
        Scene s;
        GameObject* canvas = s.MakeCanvas("Canvas");
        GameObject* panel = s.MakeElement("Panel", canvas, {0, 0, 1920, 1080});
        int front = 0, back = 0;
        Button* b = s.MakeButton("Back", panel, {100, 100, 300, 300}, &back);
        Button* f = s.MakeButton("Front", panel, {200, 200, 300, 300}, &front);
        c.setup(s, *f, *b);
        std::string why;
        // The overlap: (200..400, 200..400).
        s.events->PointerDown({300, 300});
        GameObject* pressed = s.events->pointer(EventSystem::kScriptPointer)->rawPointerPress.get();
        s.events->PointerUp({300, 300});
        EXPECT_EQ(front, c.frontClicks) << c.name;
        EXPECT_EQ(back, c.backClicks) << c.name;
        EXPECT_EQ(pressed == f->gameObject(), c.landsOnFront) << c.name;
        // Outside the overlap each still gets its own taps when nothing blocks them.
        if (c.frontClicks == 0 && c.backClicks == 1) {
            back = 0;
            s.events->PointerDown({150, 150});
            s.events->PointerUp({150, 150});
            EXPECT_EQ(back, 1) << c.name;
        }
    }
}

TEST(UiRouting, CanvasOrderAndSwitchedOffInputReceivers) {
    Scene s;
    // Registered first but sorted above.
    GameObject* over = s.MakeCanvas("Popup", 5);
    GameObject* under = s.MakeCanvas("Hud", 0);
    int popup = 0, hud = 0;
    s.MakeButton("Close", over, {0, 0, 400, 400}, &popup);
    s.MakeButton("Hand", under, {0, 0, 400, 400}, &hud);
    s.events->PointerDown({50, 50});
    s.events->PointerUp({50, 50});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);

    // With its input receiver off the popup takes no taps: they reach the HUD.
    over->GetComponent<InputReceiver>()->SetEnabled(false);
    std::string why;
    EXPECT_FALSE(s.events->Click("Popup/Close", &why));
    EXPECT_NE(why.find("landed on Hud/Hand"), std::string::npos) << why;
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 1);

    // And with the HUD's off too, nothing takes them.
    under->GetComponent<InputReceiver>()->SetEnabled(false);
    EXPECT_FALSE(s.events->Click("Hud/Hand", &why));
    EXPECT_NE(why.find("nothing takes taps"), std::string::npos) << why;
    EXPECT_EQ(hud, 1);

    // A canvas switched off altogether is out of the way as well.
    over->GetComponent<InputReceiver>()->SetEnabled(true);
    under->GetComponent<InputReceiver>()->SetEnabled(true);
    over->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(s.events->Click("Hud/Hand", &why)) << why;
    EXPECT_EQ(hud, 2);
}

TEST(UiRouting, AClickIsAPressAndAReleaseOnTheSameElement) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Canvas");
    int left = 0, right = 0;
    s.MakeButton("Left", canvas, {0, 0, 100, 100}, &left);
    s.MakeButton("Right", canvas, {200, 0, 100, 100}, &right);
    // Pressed on one, let go on the other: neither.
    s.events->PointerDown({50, 50});
    s.events->PointerMove({120, 50});
    s.events->PointerUp({250, 50});
    EXPECT_EQ(left + right, 0);
    // Pressed, wandered off and back, let go on it: a click.
    s.events->PointerDown({50, 50});
    s.events->PointerMove({150, 50});
    s.events->PointerUp({60, 40});
    EXPECT_EQ(left, 1);
    // A tap on empty canvas reaches nothing and nothing breaks.
    s.events->PointerDown({1000, 1000});
    s.events->PointerUp({1000, 1000});
    EXPECT_EQ(left + right, 1);
    EXPECT_EQ(s.world.log().ErrorCount(), 0u);
}

TEST(UiRouting, ClickReportsWhyItCouldNotTap) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Canvas");
    Button* b = s.MakeButton("Open", canvas, {0, 0, 100, 100}, nullptr);
    std::string why;
    EXPECT_FALSE(s.events->Click("Canvas/Missing", &why));
    EXPECT_NE(why.find("no object at Canvas/Missing"), std::string::npos) << why;
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(s.events->Click("Canvas/Open", &why));
    EXPECT_NE(why.find("switched off"), std::string::npos) << why;
    GameObject* loose = s.world.CreateObject("Loose");
    EXPECT_FALSE(s.events->Click(loose, &why));
    EXPECT_NE(why.find("not on a canvas"), std::string::npos) << why;
}

TEST(UiRouting, TheRealPointerHoversAndClicksThroughInput) {
    Scene s;
    auto& input = s.world.GetSystem<InputSystem>();
    GameObject* canvas = s.MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = s.MakeButton("Menu", canvas, {100, 100, 200, 200}, &clicks);
    auto* hover = b->gameObject()->AddComponent<UiHoverProbe>();
    auto* canvasHover = canvas->AddComponent<UiHoverProbe>();
    s.MakeButton("Other", canvas, {400, 100, 200, 200}, nullptr);

    input.SetPointer({10, 10});
    s.world.Step(1 / 60.0f);
    input.SetPointer({150, 150});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(hover->enters, 1);
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(canvasHover->enters, 1) << "the pointer is over the button's parents too";

    input.HoldKey("mouse 0");
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
    input.ReleaseKey("mouse 0");
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hover->exits, 0) << "the mouse stays over the button after a click";
    EXPECT_TRUE(s.events->IsPointerOverUI(EventSystem::kMousePointer));

    // Over the other button the pointer leaves this one but not their canvas.
    input.SetPointer({500, 150});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(hover->exits, 1);
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    EXPECT_EQ(canvasHover->enters, 1);
    EXPECT_EQ(canvasHover->exits, 0);
    // Over nothing that takes taps, it has left everything.
    input.SetPointer({800, 800});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(canvasHover->exits, 1);
    EXPECT_FALSE(s.events->IsPointerOverUI(EventSystem::kMousePointer));

    // With the pointer switched off in the event system, nothing is routed.
    s.events->readPointer = false;
    input.SetPointer({150, 150});
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(hover->enters, 1);
}

TEST(UiRouting, AClickHandlerMayStartTheWorldsFirstTween) {
    Scene s;
    auto& input = s.world.GetSystem<InputSystem>();
    GameObject* canvas = s.MakeCanvas("Canvas");
    Button* b = s.MakeButton("Fade", canvas, {0, 0, 100, 100}, nullptr);
    float shown = 0;
    // The click comes while the frame walks the engine's services; the tween
    // service does not exist until this listener asks for it.
    b->onClick.AddListener([&shown] {
        TweenSystem::Get()
            .Float(0, 1, 0.5f, [&shown](float v) { shown = v; })
            .SetEase(Ease::Linear);
    });
    ASSERT_EQ(s.world.FindSystem<TweenSystem>(), nullptr);
    input.SetPointer({50, 50});
    input.HoldKey("mouse 0");
    s.world.Step(1 / 60.0f);
    input.ReleaseKey("mouse 0");
    s.world.Step(1 / 60.0f);
    ASSERT_NE(s.world.FindSystem<TweenSystem>(), nullptr);
    s.world.Advance(0.25f);
    EXPECT_NEAR(shown, 0.5f, 0.05f);
    s.world.Advance(0.5f);
    EXPECT_FLOAT_EQ(shown, 1.0f);
}

// A booth screen 2 units wide and 1 high, 5 units in front of a camera at the
// origin looking along +Z, with a button on its left third.
struct BoothScreen {
    Scene s;
    Camera* camera;
    GameObject* monitor;
    Button* button;
    int clicks = 0;
    BoothScreen() {
        camera = s.world.CreateObject("DeskCamera")->AddComponent<Camera>();
        monitor = s.MakeCanvas("Monitor");
        auto* c = monitor->GetComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        c->worldSize = {2, 1};
        c->pixelsPerUnit = 100;  // 200 by 100 canvas pixels
        monitor->transform()->SetPosition({0, 0, 5});
        button = s.MakeButton("Start", monitor, {0, 0, 66, 100}, &clicks);
    }
    Vec2 Screen(Vec3 world) const {
        Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Tap(Vec2 at) {
        s.events->PointerDown(at);
        s.events->PointerUp(at);
    }
};

TEST(UiRouting, AWorldCanvasIsHitAlongTheCameraRay) {
    BoothScreen b;
    // The left third of the screen spans x -1..-0.34 in the world.
    b.Tap(b.Screen({-0.7f, 0.1f, 5}));
    EXPECT_EQ(b.clicks, 1);
    b.Tap(b.Screen({0.5f, 0.1f, 5}));   // on the screen, not on the button
    b.Tap(b.Screen({-1.5f, 0.1f, 5}));  // beside the screen
    EXPECT_EQ(b.clicks, 1);
    std::vector<UISystem::Hit> hits = b.s.events->RaycastAll(b.Screen({-0.7f, 0.2f, 5}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, Vec3::Distance({0, 0, 0}, {-0.7f, 0.2f, 5}), 0.05f);
    EXPECT_NEAR(hits[0].worldPosition.x, -0.7f, 1e-3f);
    EXPECT_NEAR(hits[0].canvasPosition.x, 30, 0.1f);
    EXPECT_NEAR(hits[0].canvasPosition.y, 70, 0.1f);
    std::string why;
    EXPECT_TRUE(b.s.events->Click(b.button->gameObject(), &why)) << why;
    EXPECT_EQ(b.clicks, 2);
}

TEST(UiRouting, AWorldCanvasSeenFromBehindOrThroughAnOverlayTakesNoTap) {
    BoothScreen b;
    const Vec2 onButton = b.Screen({-0.7f, 0, 5});
    // Turned away, the screen shows its back to the camera.
    b.monitor->transform()->SetEulerAngles({0, 180, 0});
    b.Tap(onButton);
    b.Tap(b.Screen({0.7f, 0, 5}));  // where the button is, mirrored
    EXPECT_EQ(b.clicks, 0);
    b.monitor->transform()->SetEulerAngles({0, 0, 0});
    // An overlay over the whole screen is in front of anything in the world.
    GameObject* hud = b.s.MakeCanvas("Hud");
    int hudClicks = 0;
    b.s.MakeButton("Shade", hud, {0, 0, 1920, 1080}, &hudClicks);
    b.Tap(onButton);
    EXPECT_EQ(hudClicks, 1);
    EXPECT_EQ(b.clicks, 0);
    hud->SetActive(false);
    b.Tap(onButton);
    EXPECT_EQ(b.clicks, 1);
    // With no camera there's no way onto the world canvas.
    b.camera->gameObject()->SetActive(false);
    b.Tap(onButton);
    EXPECT_EQ(b.clicks, 1);
}

}  // namespace
