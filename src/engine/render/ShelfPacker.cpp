#include "engine/render/ShelfPacker.h"

namespace eng {

std::optional<ShelfPacker::Spot> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The best shelf wastes the least height; a shelf much taller than the
    // rectangle is left to the sizes it was made for.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < h || s.height > h + h / 2 + 2 || width_ - s.x < w) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (height_ - top_ < h) return std::nullopt;
        shelves_.push_back({top_, h, 0});
        top_ += h;
        best = &shelves_.back();
    }
    Spot spot{best->x, best->y};
    best->x += w;
    return spot;
}

void ShelfPacker::Clear() {
    shelves_.clear();
    top_ = 0;
}

}  // namespace eng
