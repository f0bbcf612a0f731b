#pragma once
// Rendered glyphs, packed into one square page of coverage (one byte a
// pixel) that the GPU samples as white ink with that alpha. A corner of the
// page is solid, so plain rectangles and text share the texture and draw in
// one batch. Glyphs are rendered on first use, keyed by face, pixel size and
// character; the page is the bound on memory: when a glyph no longer fits,
// Find answers null and the caller clears the page and starts the frame's
// text over.
//
// The pixels stay on the CPU, so a lost GL context costs one upload, not a
// re-render of every glyph.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontFace.h"
#include "engine/render/ShelfPacker.h"

namespace eng {

class FontLibrary;

class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 2048;

    struct Entry {
        uint16_t x = 0, y = 0, w = 0, h = 0;  // in the page; w == 0: no ink
        int16_t left = 0, top = 0;            // from the pen and the ascent line
    };

    explicit GlyphAtlas(int size = kDefaultSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rendered now if it is new; null when the page is full.
    [[nodiscard]] const Entry* Find(FontLibrary& fonts, FontFace face, int px, char32_t cp);
    // Texture coordinates of the solid corner.
    [[nodiscard]] Vec2 solidUv() const { return solidUv_; }
    [[nodiscard]] float texel() const { return 1.0f / static_cast<float>(size_); }
    // Empties the page (keeping the solid corner).
    void Clear();

    [[nodiscard]] int size() const { return size_; }
    [[nodiscard]] size_t glyphCount() const { return entries_.size(); }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped by Clear: places handed out before are gone.
    [[nodiscard]] uint64_t generation() const { return generation_; }

    // The GL texture with every glyph so far uploaded; needs a current context.
    unsigned Texture();
    // The context is gone: forget the texture, keep the pixels.
    void Reset();

private:
    static uint64_t Key(FontFace face, int px, char32_t cp) {
        return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(px) << 24) | cp;
    }
    void MarkDirty(int y0, int y1);

    int size_;
    std::vector<uint8_t> pixels_;
    ShelfPacker packer_;
    std::unordered_map<uint64_t, Entry> entries_;
    Vec2 solidUv_;
    uint64_t generation_ = 0;
    int dirtyY0_ = 0, dirtyY1_ = 0;  // rows not yet uploaded: [y0, y1)
    unsigned tex_ = 0;
};

}  // namespace eng
