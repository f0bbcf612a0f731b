/*
 * Works out how many screen pixels one canvas pixel takes, either as a fixed factor or from the
 * screen's size against a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

ENG_REGISTER(CanvasScaler)

void CanvasScaler::Reflect(ComponentBuilder<CanvasScaler>& b) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field(
            "referenceResolution", &CanvasScaler::referenceResolution,
            +[](const Vec2& r) { return r.x > 0 && r.y > 0 && r.x < 1e5f && r.y < 1e5f; },
            "a size above 0 in both directions (pixels, below 100000)")
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= kEpsilon || referenceResolution.y <= kEpsilon || w <= 0 || h <= 0)
        return 1;
    float logW = std::log2(w / referenceResolution.x);
    float logH = std::log2(h / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // With an 800x600 reference, a 1600x600 screen and match 0.5, logW is 1 and logH is 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace eng
