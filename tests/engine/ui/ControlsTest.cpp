// Toggles, toggle groups, sliders and drop-downs worked by the pointer: each
// change fires its event once, with the new value.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;
using uitest::Scene;

namespace {

// The toggle's own Image fills its rectangle and is what a tap hits, while the tick on a child is
// handed over as the graphic that shows the state. The listener keeps the bare log pointer, so the
// vector has to live as long as the toggle can still change.
Toggle* MakeToggle(Scene& s, GameObject* parent, const char* name, Rect r, std::vector<bool>* log) {
    GameObject* go = s.MakeElement(name, parent, r);
    go->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    GameObject* tick = s.MakeElement("Tick", go, {0, 0, r.width, r.height});
    auto* tickImage = tick->AddComponent<Image>();
    // The tick covers the toggle's whole rectangle, so it is kept out of hit testing and taps land
    // on the toggle's own image.
    tickImage->raycastTarget = false;
    t->graphic = tickImage;
    t->onValueChanged.AddListener([log](bool on) { log->push_back(on); });
    return t;
}

TEST(UiControls, AToggleFlipsOnEachTapAndSaysSoOnce) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("SleepPanel");
    std::vector<bool> changes;
    Toggle* food = MakeToggle(s, canvas, "Food", {100, 100, 60, 60}, &changes);
    s.world.Step(1 / 60.0f);
    EXPECT_FALSE(food->graphic->enabled()) << "the tick shows the state from the start";

    ASSERT_TRUE(s.events->Click(food->gameObject()));
    EXPECT_TRUE(food->isOn());
    EXPECT_TRUE(food->graphic->enabled());
    EXPECT_EQ(changes, std::vector<bool>{true});
    ASSERT_TRUE(s.events->Click(food->gameObject()));
    EXPECT_FALSE(food->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Set from code without a word, then by code with one; no repeat for no change.
    food->SetIsOnWithoutNotify(true);
    food->SetIsOn(true);
    food->SetIsOn(false);
    // Only SetIsOn(false) adds an entry. The silent call had already turned the toggle on, so
    // SetIsOn(true) found nothing to change and the log goes from two entries to three.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));

    food->interactable = false;
    // Click still succeeds here: it reports where the tap landed, not whether the control acted on
    // it. A toggle that isn't interactable takes the tap and ignores it.
    ASSERT_TRUE(s.events->Click(food->gameObject()));
    EXPECT_FALSE(food->isOn());
    EXPECT_EQ(changes.size(), 3u);
}

TEST(UiControls, ToggleGroupsKeepOneOn) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Gambling");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<bool> ship, pirate;
    Toggle* a = MakeToggle(s, canvas, "Ship", {0, 0, 100, 100}, &ship);
    Toggle* b = MakeToggle(s, canvas, "Pirate", {200, 0, 100, 100}, &pirate);
    a->SetGroup(group);
    b->SetGroup(group);

    ASSERT_TRUE(s.events->Click(a->gameObject()));
    ASSERT_TRUE(s.events->Click(b->gameObject()));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // Ship was tapped once but has two entries: the group switched it off when Pirate came on, and
    // that change fires Ship's event too.
    EXPECT_EQ(ship, (std::vector<bool>{true, false}));
    EXPECT_EQ(pirate, std::vector<bool>{true});
    EXPECT_EQ(group->ActiveToggle(), b);

    // Tapping the one that is on leaves it on, unless the group allows none.
    ASSERT_TRUE(s.events->Click(b->gameObject()));
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(pirate.size(), 1u);
    // This stays set for the rest of the test, so the tap below turns Pirate off and leaves the
    // group with none on.
    group->allowSwitchOff = true;
    ASSERT_TRUE(s.events->Click(b->gameObject()));
    EXPECT_FALSE(group->AnyTogglesOn());

    // A destroyed member is forgotten.
    ASSERT_TRUE(s.events->Click(a->gameObject()));
    // Ship is turned on first so that the member destroyed is the active one, the case where a
    // group could be left holding a dead toggle.
    s.world.Destroy(a->gameObject());
    s.world.Step(1 / 60.0f);
    ASSERT_TRUE(s.events->Click(b->gameObject()));
    EXPECT_EQ(group->ActiveToggle(), b);
}

TEST(UiControls, AToggleBindingWithoutArgumentGetsTheNewState) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Canvas");
    GameObject* lamp = s.MakeElement("Lamp", canvas, {500, 500, 10, 10});
    // Lamp has no Image and is never tapped, so its state can change only through the binding on
    // Switch.
    auto* lampToggle = lamp->AddComponent<Toggle>();
    std::vector<bool> none;
    Toggle* sw = MakeToggle(s, canvas, "Switch", {0, 0, 100, 100}, &none);
    uitest::ContentReader reader(s.world);
    // The binding names no argument, so SetIsOn receives the bool that the event itself carries.
    ASSERT_TRUE(
        reader.Field(*sw, "onValueChanged",
                     R"([{"target": "Canvas/Lamp", "component": "Toggle", "method": "SetIsOn"}])"))
        << (reader.errors.empty() ? "" : reader.errors[0]);
    ASSERT_TRUE(s.events->Click(sw->gameObject()));
    EXPECT_TRUE(lampToggle->isOn());
    // The second tap is the telling one: a binding that passed a fixed true would leave the lamp
    // on.
    ASSERT_TRUE(s.events->Click(sw->gameObject()));
    EXPECT_FALSE(lampToggle->isOn());
}

// A slider 400 pixels long from x 100, with a fill and a handle in a slide area.
struct Volume {
    Scene s;
    Slider* slider;
    RectTransform* fill;
    std::vector<float> changes;
    Volume() {
        GameObject* canvas = s.MakeCanvas("Options");
        GameObject* go = s.MakeElement("Volume", canvas, {100, 500, 400, 40});
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        GameObject* area = s.MakeElement("Fill Area", go, {0, 0, 400, 40});
        GameObject* f = s.MakeElement("Fill", area, {0, 0, 0, 0});
        fill = f->GetComponent<RectTransform>();
        // The fill starts with no width and the full height of its area. The slider then widens it
        // by moving anchorMax.x, which the tests read back as a fraction.
        fill->anchorMax = {0, 1};
        GameObject* handle = s.MakeElement("Handle", area, {0, 0, 20, 40});
        slider->fillRect = fill;
        slider->handleRect = handle->GetComponent<RectTransform>();
        // The listener holds this, so a Volume must stay where it was built: a copy's slider would
        // still report to the first one's changes.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // Turns a fraction of the slider's length into a screen point at mid-height: 0.25 gives x 200,
    // and 1.5 gives x 700, past the right end at 500. The numbers repeat the rectangle given to
    // MakeElement and must change with it.
    Vec2 At(float fraction) const { return {100 + 400 * fraction, 520}; }
};

TEST(UiControls, ASliderFollowsThePointerAndSaysSoOncePerChange) {
    Volume v;
    v.slider->minValue = 0;
    v.slider->maxValue = 2;
    // The press alone sets the value, before any move or release: a quarter of the range 0 to 2 is
    // 0.5.
    v.s.events->PointerDown(v.At(0.25f));
    EXPECT_NEAR(v.slider->value(), 0.5f, 1e-4f);
    ASSERT_EQ(v.changes.size(), 1u);
    EXPECT_NEAR(v.changes[0], 0.5f, 1e-4f);
    // The anchors hold the fraction of the range, 0.25, not the value 0.5.
    EXPECT_NEAR(v.fill->anchorMax.x, 0.25f, 1e-4f);
    EXPECT_NEAR(v.slider->handleRect->anchorMin.x, 0.25f, 1e-4f);

    // Dragging follows at once, with no threshold; past the end it stops at the end.
    v.s.events->PointerMove(v.At(0.27f));
    EXPECT_NEAR(v.slider->value(), 0.54f, 1e-3f);
    v.s.events->PointerMove(v.At(1.5f));
    EXPECT_FLOAT_EQ(v.slider->value(), 2.0f);
    v.s.events->PointerMove(v.At(1.8f));  // still the end: no change, no event
    v.s.events->PointerUp(v.At(1.8f));
    // The three are 0.5 from the press, 0.54 from the first move and 2 from reaching the end.
    EXPECT_EQ(v.changes.size(), 3u);
    EXPECT_FLOAT_EQ(v.fill->anchorMax.x, 1.0f);
}

TEST(UiControls, AWholeNumberSliderStepsBetweenStations) {
    Volume v;
    v.slider->minValue = 0;
    v.slider->maxValue = 2;
    v.slider->wholeNumbers = true;
    v.s.events->PointerDown(v.At(0.2f));  // 0.4 rounds to 0: no change from 0
    EXPECT_TRUE(v.changes.empty());
    v.s.events->PointerMove(v.At(0.3f));  // 0.6 rounds to 1
    v.s.events->PointerMove(v.At(0.6f));  // 1.2: still 1
    v.s.events->PointerMove(v.At(0.9f));  // 1.8 rounds to 2
    v.s.events->PointerUp(v.At(0.9f));
    EXPECT_EQ(v.changes, (std::vector<float>{1, 2}));

    // The value is already 2, so clamping 7.4 to 2 changes nothing and no event follows, as the
    // log checked further down shows.
    v.slider->SetValue(7.4f);  // clamped
    EXPECT_FLOAT_EQ(v.slider->value(), 2.0f);
    v.slider->direction = SliderDirection::RightToLeft;
    // Measured from the right, 0.9 becomes 0.1, which is 0.2 on this range and rounds to 0.
    v.s.events->PointerDown(v.At(0.9f));  // near the right end is now near the start
    v.s.events->PointerUp(v.At(0.9f));
    EXPECT_FLOAT_EQ(v.slider->value(), 0.0f);
    EXPECT_EQ(v.changes, (std::vector<float>{1, 2, 0}));

    v.slider->interactable = false;
    // With the direction reversed this point stands for 1.8, which would round to 2, so a press
    // that counted would show.
    v.s.events->PointerDown(v.At(0.1f));
    v.s.events->PointerUp(v.At(0.1f));
    EXPECT_FLOAT_EQ(v.slider->value(), 0.0f);
}

TEST(UiControls, ADropdownOpensAListAndChoosesFromIt) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Settings");
    GameObject* go = s.MakeElement("Resolution", canvas, {100, 600, 300, 50});
    go->AddComponent<Image>()->color = {0.3f, 0.35f, 0.4f, 1};
    auto* dd = go->AddComponent<Dropdown>();
    GameObject* label = s.MakeElement("Label", go, {0, 0, 300, 50});
    auto* caption = label->AddComponent<Text>();
    // The caption covers the whole drop-down, so it is left out of hit testing and the tap reaches
    // the face beneath.
    caption->raycastTarget = false;
    caption->fontSize = 30;
    caption->color = Color::White();
    dd->captionText = caption;
    dd->AddOptions({"1280 x 720", "1920 x 1080", "2400 x 1080"});
    EXPECT_EQ(caption->text, "1280 x 720");
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&changes](int v) { changes.push_back(v); });

    ASSERT_TRUE(s.events->Click(go));
    ASSERT_TRUE(dd->IsExpanded());
    // The rows hang below the drop-down (whose bottom is at 600), one per
    // option, each its height.
    GameObject* row2 = s.world.FindPath("Settings/Dropdown List/Item 2");
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->GetComponent<RectTransform>()->canvasRect(), (Rect{100, 450, 300, 50}));
    // Drawn as the drop-down is: its face behind the rows, the chosen row
    // lighter, the caption's letters.
    const auto* rowText =
        s.world.FindPath("Settings/Dropdown List/Item 2/Item Label")->GetComponent<Text>();
    EXPECT_EQ(rowText->fontSize, caption->fontSize);
    EXPECT_EQ(rowText->color, caption->color);
    const Color ground = go->GetComponent<Image>()->color;
    EXPECT_EQ(row2->GetComponent<Image>()->color, ground);
    // Nothing has been picked yet, so the chosen row is the first option, Item 0.
    EXPECT_NE(s.world.FindPath("Settings/Dropdown List/Item 0")->GetComponent<Image>()->color,
              ground)
        << "the chosen row stands out";
    std::string why;
    ASSERT_TRUE(s.events->Click(row2, &why)) << why;
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "2400 x 1080");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dd->IsExpanded());
    // IsExpanded turns false at once, but the list's objects are only looked for after a frame has
    // run.
    s.world.Step(1 / 60.0f);
    EXPECT_EQ(s.world.FindPath("Settings/Dropdown List"), nullptr);

    // Opened again, a tap elsewhere closes it without a choice, even on a
    // button that lies under the open list's blocker.
    int under = 0;
    s.MakeButton("Back", canvas, {1500, 100, 100, 100}, &under);
    ASSERT_TRUE(s.events->Click(go));
    ASSERT_TRUE(dd->IsExpanded());
    s.events->PointerDown({1550, 150});
    s.events->PointerUp({1550, 150});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(under, 0);
    EXPECT_EQ(changes.size(), 1u);

    // Choosing the option already chosen says nothing.
    ASSERT_TRUE(s.events->Click(go));
    // No frame has run since the tap elsewhere closed the previous list. This step lets that one
    // go, so the path below finds the list just opened.
    s.world.Step(1 / 60.0f);
    ASSERT_TRUE(s.events->Click("Settings/Dropdown List/Item 2", &why)) << why;
    EXPECT_EQ(changes.size(), 1u);

    dd->ClearOptions();
    EXPECT_EQ(caption->text, "");
    // With no options left no index is valid, so the value reads 0, neither the 5 asked for nor
    // the 2 chosen before.
    dd->SetValue(5);
    EXPECT_EQ(dd->value(), 0);
}

}  // namespace
