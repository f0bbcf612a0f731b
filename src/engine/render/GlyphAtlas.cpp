/*
 * Keeps a page of glyph coverage in CPU memory and mirrors it into a GL texture. Find rasterizes a
 * missing glyph, packs it, copies its rows into the page and widens the range of dirty rows.
 * Texture uploads that range, so it has to be called after the Find calls whose glyphs are about
 * to be drawn. Clear drops every entry, which leaves pointers that Find returned earlier dangling.
 */
#include "engine/render/GlyphAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/FontLibrary.h"

namespace eng {

namespace {
constexpr int kSolid = 4;    // the solid corner's side
constexpr int kPadding = 1;  // clear pixels around each glyph, so filtering doesn't bleed
}  // namespace

// A side below 64 becomes 64, so the solid corner fits. size_ is declared first because the page
// and the packer are sized from it.
GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(size, 64)),
      pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0),
      packer_(size_, size_) {
    Clear();
}

GlyphAtlas::~GlyphAtlas() {
    if (tex_) glDeleteTextures(1, &tex_);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    entries_.clear();
    packer_.Clear();
    ++generation_;
    auto spot = packer_.Insert(kSolid + kPadding, kSolid + kPadding);
    for (int y = 0; y < kSolid; ++y)
        std::memset(&pixels_[static_cast<size_t>(spot->y + y) * static_cast<size_t>(size_) +
                             static_cast<size_t>(spot->x)],
                    255, kSolid);
    const float t = texel();
    // Aims at the middle of the solid square. For a spot at 0, 0 on a 2048 page that is 2/2048
    // each way, where linear filtering blends four texels that are all 255.
    solidUv_ = {(static_cast<float>(spot->x) + kSolid * 0.5f) * t,
                (static_cast<float>(spot->y) + kSolid * 0.5f) * t};
    dirtyY0_ = 0;
    dirtyY1_ = size_;
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
    // An empty range is replaced, not merged: joining 0 to 0 with rows 40 to 52 would upload 0 to
    // 52.
    if (dirtyY0_ >= dirtyY1_) {
        dirtyY0_ = y0;
        dirtyY1_ = y1;
    } else {
        dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyY1_ = std::max(dirtyY1_, y1);
    }
}

const GlyphAtlas::Entry* GlyphAtlas::Find(FontLibrary& fonts, FontFace face, int px, char32_t cp) {
    // Clamped before the key is built, so sizes that clamp to the same value share one entry.
    px = FontLibrary::ClampSize(px);
    const uint64_t key = Key(face, px, cp);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    thread_local FontLibrary::GlyphBitmap bmp;
    Entry e;
    if (fonts.Rasterize(face, px, cp, bmp)) {
        auto spot = packer_.Insert(bmp.w + kPadding, bmp.h + kPadding);
        // Nothing has been stored yet, so the same call can succeed after Clear.
        if (!spot) return nullptr;
        for (int y = 0; y < bmp.h; ++y)
            std::memcpy(&pixels_[static_cast<size_t>(spot->y + y) * static_cast<size_t>(size_) +
                                 static_cast<size_t>(spot->x)],
                        &bmp.coverage[static_cast<size_t>(y) * static_cast<size_t>(bmp.w)],
                        static_cast<size_t>(bmp.w));
        MarkDirty(spot->y, spot->y + bmp.h);
        e.x = static_cast<uint16_t>(spot->x);
        e.y = static_cast<uint16_t>(spot->y);
        e.w = static_cast<uint16_t>(bmp.w);
        e.h = static_cast<uint16_t>(bmp.h);
        e.left = static_cast<int16_t>(bmp.left);
        e.top = static_cast<int16_t>(bmp.top);
    }
    // A glyph that Rasterize declines is stored too, with w at 0, so it is not tried again. Map
    // growth does not move entries, so the pointer holds until Clear.
    return &(entries_[key] = e);
}

unsigned GlyphAtlas::Texture() {
    if (!tex_) {
        glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampled as white ink: colour from the vertices, coverage as alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        dirtyY0_ = 0;
        dirtyY1_ = size_;
    }
    if (dirtyY0_ < dirtyY1_) {
        glBindTexture(GL_TEXTURE_2D, tex_);
        // Rows are size_ bytes with no gap, while GL's default alignment of 4 would expect padding
        // for a width such as 1022.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyY0_, size_, dirtyY1_ - dirtyY0_, GL_RED,
                        GL_UNSIGNED_BYTE,
                        &pixels_[static_cast<size_t>(dirtyY0_) * static_cast<size_t>(size_)]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        dirtyY0_ = dirtyY1_ = 0;
    }
    return tex_;
}

void GlyphAtlas::Reset() {
    // Forgotten without a delete, since the name went with its context; the next Texture call
    // creates and fills a new one.
    tex_ = 0;
    dirtyY0_ = 0;
    dirtyY1_ = size_;
}

}  // namespace eng
