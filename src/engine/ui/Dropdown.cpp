/*
 * Keeps a chosen index into a list of options and builds the pop-up list out of ordinary UI
 * objects each time it is opened. Show adds a full-canvas blocker and then the list to the canvas,
 * and gives the blocker and each row a DropdownItem that points back here. A chosen row comes in
 * through Choose, which sets the value and then closes the list. The reference in list_ doubles as
 * the open flag, so Show and Hide must keep it in step with the objects.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(Dropdown)

void Dropdown::OptionData::Reflect(RecordBuilder<OptionData>& b) {
    b.Field("text", &OptionData::text).Field("image", &OptionData::image);
}

void Dropdown::Reflect(ComponentBuilder<Dropdown>& b) {
    b.Base<Selectable>()
        .Field("captionText", &Dropdown::captionText)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0, which also keeps
    // std::clamp from getting an upper bound below its lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    // The value and caption are both up to date before listeners run, so a listener that reads
    // them sees the new choice.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(*this, "onValueChanged", v);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    // The "value" field is bound straight to value_ and options is public, so the index can be out
    // of range here; the caption is then blank.
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->text = has ? options[static_cast<size_t>(value_)].text : std::string();
}

// Goes back to index 0 without firing onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    // The index stays as it was, but the option behind it may be new: after ClearOptions, the
    // first text added becomes the caption.
    RefreshShownValue();
}

void Dropdown::OnEnable() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    UILayout::Frame frame;
    Canvas* canvas = nullptr;
    if (!UILayout::Compute(transform(), frame, &canvas)) return;
    World* w = gameObject()->world();
    Transform* root = canvas->transform();
    const Rect r = frame.canvasRect();
    // Taken from the laid-out rectangle, so the fallback is in canvas pixels, like the list's
    // size.
    const float rowHeight = itemHeight > 0 ? itemHeight : r.height;

    // The children of a canvas are laid out in canvas pixels, so the list can
    // be placed straight under the drop-down wherever that sits. Made last,
    // both are drawn over everything else on the canvas.
    GameObject* blocker = w->CreateObject("Blocker", root);
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {0, 0};
    blocker->AddComponent<Graphic>()->color = Color::Clear();
    auto* closer = blocker->AddComponent<DropdownItem>();
    closer->dropdown = this;
    closer->index = -1;

    GameObject* list = w->CreateObject("Dropdown List", root);
    auto* lrt = list->AddComponent<RectTransform>();
    // Anchored to the canvas's lower-left corner and hung from its own top-left one. For a
    // drop-down at (100, 300), 40 high with itemHeight 0 and three options, the list is 120 high
    // and covers y 180 to 300.
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = {0, 1};
    lrt->anchoredPosition = {r.x, r.y};
    lrt->sizeDelta = {r.width, rowHeight * static_cast<float>(options.size())};
    // The rows are drawn as the drop-down is: its face's colour behind them
    // (the chosen one lighter), its caption's size, colour and alignment.
    const Image* face = GetComponent<Image>();
    const Color ground = face ? face->color : Color{0.29f, 0.35f, 0.42f, 1};
    const Color chosen = Color::Lerp(ground, Color::White(), 0.25f);
    const Text* caption = captionText.get();
    list->AddComponent<Image>()->color = ground;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = w->CreateObject("Item " + std::to_string(i), list->transform());
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        // Each row hangs from the list's top edge: at a row height of 40, row 2 starts 80 pixels
        // down.
        irt->anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        irt->sizeDelta = {0, rowHeight};
        auto* img = item->AddComponent<Image>();
        img->sprite = options[i].image;
        img->color = static_cast<int>(i) == value_ ? chosen : ground;
        auto* row = item->AddComponent<DropdownItem>();
        row->dropdown = this;
        row->index = static_cast<int>(i);
        GameObject* label = w->CreateObject("Item Label", item->transform());
        auto* tr = label->AddComponent<RectTransform>();
        tr->anchorMin = {0, 0};
        tr->anchorMax = {1, 1};
        tr->sizeDelta = {0, 0};
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->color = caption ? caption->color : Color::White();
        text->fontSize = caption ? caption->fontSize : text->fontSize;
        text->alignment = caption ? caption->alignment : TextAnchor::MiddleCenter;
        // Taps pass through the label to the row's own image.
        text->raycastTarget = false;
    }
    blocker_ = blocker;
    list_ = list;
}

void Dropdown::Hide() {
    // Does nothing when the list is already closed. The references are emptied at once, so
    // IsExpanded is false straight away although the objects last until the end of the frame.
    for (Ref<GameObject>* r : {&list_, &blocker_}) {
        if (GameObject* g = r->get()) {
            // Off at once, so the rows take no more taps this frame; gone at
            // the end of it.
            g->SetActive(false);
            g->world()->Destroy(g);
        }
        *r = nullptr;
    }
}

void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

}  // namespace eng
