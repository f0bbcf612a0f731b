/*
 * Narrows the hit test to the opaque enough parts of the sprite, and can size the element from the
 * sprite's pixels.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Image)

void Image::Reflect(ComponentBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        // "type" names the component in content, so the image kind goes by another name.
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

bool Image::HitTest(Vec2 p, const Rect& r) const {
    if (!r.Contains(p)) return false;
    // Without a threshold or a sprite the whole rectangle counts. The size checks also keep the
    // divisions below from dividing by zero.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || r.width <= 0 || r.height <= 0) return true;
    // For a rectangle starting at x 100 and 200 wide, a tap at x 150 gives 0.25.
    Vec2 uv{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
    return sprite->AlphaAt(uv) >= alphaHitTestMinimumThreshold;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetComponent<RectTransform>())
        rt->sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

}  // namespace eng
