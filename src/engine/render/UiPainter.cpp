/*
 * Draws plain rectangles and text into the batch's screen pass, remembering in ok_ when a text
 * found no room in the atlas.
 */
#include "engine/render/UiPainter.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TextPainter.h"
#include "engine/render/UiBatch.h"

namespace eng {

void UiPainter::Fill(const Rect& r, Color c) {
    const Vec3 q[4] = {
        {r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    batch_.Quad(UiPass::Screen, 0, q, solidUv_, solidUv_, c);
}

void UiPainter::Frame(const Rect& r, float t, Color c) {
    Fill({r.x, r.y, r.width, t}, c);
    Fill({r.x, r.yMax() - t, r.width, t}, c);
    // The sides stop short of the top and bottom bars, so a see-through colour isn't blended twice
    // at the corners.
    Fill({r.x, r.y + t, t, r.height - 2 * t}, c);
    Fill({r.xMax() - t, r.y + t, t, r.height - 2 * t}, c);
}

void UiPainter::Text(const Rect& r, std::string_view text, int pixelSize, Color c,
                     TextAnchor anchor) {
    const std::vector<TextMarkup::Run> runs = {{std::string(text), c}};
    TextLayout::Options o;
    o.pixelSize = pixelSize;
    o.width = r.width;
    o.height = r.height;
    o.anchor = anchor;
    // Layout y grows down and screen y up: start at the top edge, step by -1.
    TextPainter::Placement p{{std::round(r.x), std::round(r.yMax()), 0}, {1, 0, 0}, {0, -1, 0}};
    if (!text_.Draw(batch_, UiPass::Screen, runs, o, p, Color::White())) ok_ = false;
}

}  // namespace eng
