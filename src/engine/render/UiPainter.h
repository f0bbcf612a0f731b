#pragma once
// Plain drawing on top of the screen for things that are not interface
// objects in the world (the desktop services' overlays): filled and framed
// rectangles and text, in screen pixels from the bottom-left corner.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class TextPainter;
class UiBatch;

class UiPainter {
public:
    UiPainter(UiBatch& batch, TextPainter& text, Vec2 solidUv)
        : batch_(batch), text_(text), solidUv_(solidUv) {}

    void Fill(const Rect& r, Color c);
    void Frame(const Rect& r, float thickness, Color c);
    // Wrapped to the rectangle's width and aligned in it by `anchor`.
    void Text(const Rect& r, std::string_view text, int pixelSize, Color c,
              TextAnchor anchor = TextAnchor::MiddleCenter);

    // False once a text did not fit in the glyph atlas.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    UiBatch& batch_;
    TextPainter& text_;
    Vec2 solidUv_;
    bool ok_ = true;
};

}  // namespace eng
