/*
 * Keeps a number within a range, lets the pointer set it and shows it through the anchors of the
 * fill and handle. A press or drag passes through FollowPointer, which turns the screen position
 * into a fraction and hands it to SetNormalizedValue. Values from code and pointer meet in Set,
 * which clamps, drops repeats, redraws and then notifies. OnEnable bypasses Set, so settling a
 * loaded value fires nothing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(Slider)

void Slider::Reflect(ComponentBuilder<Slider>& b) {
    b.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field(
            "maxValue", &Slider::maxValue,
            +[](const Slider& s, const float& max) { return max >= s.minValue; },
            "a maximum no smaller than the slider's minValue")
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

float Slider::Clamp(float v) const {
    // Ordering the bounds first matters because std::clamp is undefined when the low bound exceeds
    // the high one, which code can cause by writing the public fields.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared after clamping and rounding, so a drag that stays within one whole-number step
    // fires nothing.
    if (v == value_) return;
    value_ = v;
    // Stored and shown before the event, so a listener reading value() gets the new one.
    ShowValue();
    if (notify) onValueChanged.Invoke(*this, "onValueChanged", v);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::OnEnable() {
    // Content may give the value before its range; settle it quietly.
    value_ = Clamp(value_);
    ShowValue();
}

namespace {
bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
float& Along(Vec2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
}  // namespace

void Slider::ShowValue() const {
    const bool vert = Vertical(direction);
    float n = normalizedValue();
    if (Reversed(direction)) n = 1 - n;
    // Only the anchors along the slider's axis change. At a quarter of the range, RightToLeft
    // gives n = 0.75 and the fill spans 0.75 to 1.
    if (RectTransform* fill = fillRect.get()) {
        // The fill grows from the start end of the slider to the value.
        Along(fill->anchorMin, vert) = Reversed(direction) ? n : 0;
        Along(fill->anchorMax, vert) = Reversed(direction) ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        Along(handle->anchorMin, vert) = n;
        Along(handle->anchorMax, vert) = n;
    }
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // FollowPointer has already moved the value on the press, so the drag need not wait for the
    // threshold.
    e.useDragThreshold = false;
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
    // The handle travels its parent's rectangle (the slide area); without a
    // handle, the fill's parent; without either, the slider itself.
    const Transform* area = transform();
    if (const RectTransform* h = handleRect.get(); h && h->transform()->parent())
        area = h->transform()->parent();
    else if (const RectTransform* f = fillRect.get(); f && f->transform()->parent())
        area = f->transform()->parent();
    UILayout::Frame frame;
    Canvas* canvas = nullptr;
    if (!UILayout::Compute(area, frame, &canvas)) return;
    Vec2 p;
    if (!canvas->ScreenToCanvasPoint(e.position, p)) return;
    Rect r = frame.canvasRect();
    const bool vert = Vertical(direction);
    float span = vert ? r.height : r.width;
    // A collapsed area has no length to divide by, so the value stays.
    if (span <= kEpsilon) return;
    float n = Mathf::Clamp01(vert ? (p.y - r.y) / span : (p.x - r.x) / span);
    // Undoes the flip in ShowValue: RightToLeft over 0 to 2, a pointer a quarter along gives 0.75,
    // hence 1.5, or 2 with wholeNumbers.
    if (Reversed(direction)) n = 1 - n;
    SetNormalizedValue(n);
}

}  // namespace eng
