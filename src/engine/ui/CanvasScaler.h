#pragma once
// How an overlay canvas grows with the screen. With a constant pixel size a
// canvas pixel is `scaleFactor` screen pixels. Scaling with the screen size
// sizes the canvas against a reference resolution: the factor is blended
// between the width ratio (match 0) and the height ratio (match 1) on a
// logarithmic scale, so a screen twice as wide and half as high comes out at
// 1 with match 0.5.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<ScaleMode> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"constantPixelSize",
                                                          "scaleWithScreenSize"};
};

class CanvasScaler : public Behaviour {
    ENG_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    static void Reflect(ComponentBuilder<CanvasScaler>& b);

    [[nodiscard]] float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace eng
