#pragma once
// A picture on a canvas: a sprite tinted by the colour (a plain rectangle of
// the colour without one). A filled image shows only `fillAmount` of itself
// (bars, timers); taps land on the whole rectangle. With an alpha threshold
// above 0 and a sprite, taps land only where the picture's alpha reaches it.

#include <array>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"simple", "filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 3> kNames = {"horizontal", "vertical", "radial360"};
};

class Image : public Graphic {
    ENG_COMPONENT(Image)
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    float alphaHitTestMinimumThreshold = 0;

    static void Reflect(ComponentBuilder<Image>& b);

    [[nodiscard]] bool HitTest(Vec2 canvasPoint, const Rect& onCanvas) const override;
    // Sizes the element to the sprite's own pixels (for point anchors).
    void SetNativeSize();
};

}  // namespace eng
