#pragma once
// Puts texts into the interface batch: lays them out (keeping the layouts of
// the texts seen lately, so a text that does not change costs no layout) and
// adds a quad per inked glyph from the glyph atlas, in the colour of its run.
//
// Where the text goes is an affine map from layout pixels (x right, y down
// from the box's top-left) to the pass's space: screen pixels for overlays,
// world units for world-space canvases and 3D texts.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"

namespace eng {

class FontLibrary;
class GlyphAtlas;

class TextPainter {
public:
    struct Placement {
        Vec3 origin;  // the box's top-left corner
        Vec3 right;   // one layout pixel to the right
        Vec3 down;    // one layout pixel down
        [[nodiscard]] Vec3 At(float x, float y) const { return origin + right * x + down * y; }
    };

    TextPainter(FontLibrary* fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    // The layout of a text, from the cache when it was laid out lately; null
    // without fonts.
    [[nodiscard]] const TextLayout* Layout(const std::vector<TextMarkup::Run>& runs,
                                           const TextLayout::Options& o);
    // Adds the text's glyphs (tinted by `tint`) to the batch, slot 0. False
    // when the atlas had no room for one of them: clear it and start the
    // frame's drawing over.
    [[nodiscard]] bool Draw(UiBatch& batch, UiPass pass, const std::vector<TextMarkup::Run>& runs,
                            const TextLayout::Options& o, const Placement& where, Color tint);
    // Once a frame: forgets layouts not used for a while.
    void EndFrame();

    [[nodiscard]] FontLibrary* fonts() const { return fonts_; }
    [[nodiscard]] size_t cachedLayouts() const { return cache_.size(); }

private:
    struct Entry {
        std::vector<TextMarkup::Run> runs;
        TextLayout::Options options;
        TextLayout layout;
        uint64_t lastFrame = 0;
    };
    static uint64_t Hash(const std::vector<TextMarkup::Run>& runs, const TextLayout::Options& o);

    FontLibrary* fonts_;
    GlyphAtlas& atlas_;
    std::unordered_map<uint64_t, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace eng
