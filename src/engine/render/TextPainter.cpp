/*
 * Turns runs of coloured text into glyph quads. Draw takes a layout from Layout, finds each glyph
 * in the atlas and adds one quad per inked glyph to the batch. Layout keys its cache by a hash of
 * the runs and options and stamps each entry it hands out with the frame counter, which EndFrame
 * advances and uses to drop old entries. A layout pointer holds until its entry is rebuilt or
 * dropped, so use it at once.
 */
#include "engine/render/TextPainter.h"

#include <cstring>
#include <iterator>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"

namespace eng {

namespace {
// Layouts kept before the ones unused for a second are dropped.
constexpr size_t kKeepLayouts = 256;
constexpr uint64_t kStaleFrames = 60;
constexpr size_t kMaxLayouts = 4096;

uint64_t Mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

uint64_t TextPainter::Hash(const std::vector<TextMarkup::Run>& runs, const TextLayout::Options& o) {
    uint64_t h = 14695981039346656037ull;
    for (const auto& r : runs) {
        h = Mix(h, r.text.data(), r.text.size());
        const float c[4] = {r.color.r, r.color.g, r.color.b, r.color.a};
        h = Mix(h, c, sizeof c);
    }
    const float box[2] = {o.width, o.height};
    const int ints[3] = {o.pixelSize, static_cast<int>(o.anchor), o.wrap ? 1 : 0};
    h = Mix(h, box, sizeof box);
    return Mix(h, ints, sizeof ints);
}

const TextLayout* TextPainter::Layout(const std::vector<TextMarkup::Run>& runs,
                                      const TextLayout::Options& o) {
    if (!fonts_) return nullptr;
    const uint64_t key = Hash(runs, o);
    auto it = cache_.find(key);
    // The hash only finds the candidate; comparing the inputs themselves makes two texts with one
    // hash rebuild the entry instead of showing each other's glyphs.
    if (it != cache_.end() && it->second.options == o && it->second.runs == runs) {
        it->second.lastFrame = frame_;
        return &it->second.layout;
    }
    // Emptied before the new entry is made, so the reference below stays good.
    if (cache_.size() >= kMaxLayouts) cache_.clear();
    Entry& e = cache_[key];
    e.runs = runs;
    e.options = o;
    e.lastFrame = frame_;
    e.layout.Build(*fonts_, runs, o);
    return &e.layout;
}

bool TextPainter::Draw(UiBatch& batch, UiPass pass, const std::vector<TextMarkup::Run>& runs,
                       const TextLayout::Options& o, const Placement& where, Color tint) {
    const TextLayout* layout = Layout(runs, o);
    if (!layout) return true;
    const float t = atlas_.texel();
    for (const TextLayout::Glyph& g : layout->glyphs) {
        const GlyphAtlas::Entry* e = atlas_.Find(*fonts_, g.face, layout->pixelSize, g.cp);
        // Glyphs before this one are already in the batch.
        if (!e) return false;
        if (e->w == 0) continue;
        const float x0 = g.x + static_cast<float>(e->left), y0 = g.y + static_cast<float>(e->top);
        const float x1 = x0 + static_cast<float>(e->w), y1 = y0 + static_cast<float>(e->h);
        // Layout y grows down, so y1 is the lower edge and comes first, in Quad's corner order.
        const Vec3 q[4] = {where.At(x0, y1), where.At(x0, y0), where.At(x1, y0), where.At(x1, y1)};
        const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b,
                      g.color.a * tint.a};
        batch.Quad(pass, 0, q, {static_cast<float>(e->x) * t, static_cast<float>(e->y + e->h) * t},
                   {static_cast<float>(e->x + e->w) * t, static_cast<float>(e->y) * t}, c);
    }
    return true;
}

void TextPainter::EndFrame() {
    ++frame_;
    if (cache_.size() <= kKeepLayouts) return;
    // An entry last used in frame 100 goes when the counter reaches 161.
    std::erase_if(cache_,
                  [this](const auto& kv) { return frame_ - kv.second.lastFrame > kStaleFrames; });
}

}  // namespace eng
