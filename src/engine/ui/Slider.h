#pragma once
// A slider between minValue and maxValue (whole numbers only when asked: the
// bus panel's three stations). Pressing it sets the value from where the
// pointer is along it and dragging follows the pointer; each change fires
// onValueChanged once. The fill and handle rectangles are moved to show the
// value.

#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 4> kNames = {"leftToRight", "rightToLeft",
                                                          "bottomToTop", "topToBottom"};
};

class Slider : public Selectable, public IDragHandler {
    ENG_COMPONENT(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    static void Reflect(ComponentBuilder<Slider>& b);

    [[nodiscard]] float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); fires
    // onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    [[nodiscard]] float Clamp(float v) const;
    void Set(float v, bool notify);
    void ShowValue() const;
    void FollowPointer(const PointerEventData& e);

    float value_ = 0;
};

}  // namespace eng
