#pragma once
// Places rectangles in a fixed page, shelf by shelf: each shelf is a row as
// tall as the first rectangle put on it, and takes later ones of about its
// height left to right. Good for glyphs, which come in a few heights per size.

#include <optional>
#include <vector>

namespace eng {

class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes; empty when the page has no room for it.
    [[nodiscard]] std::optional<Spot> Insert(int w, int h);
    void Clear();

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Rows of the page that shelves have taken so far.
    [[nodiscard]] int usedHeight() const { return top_; }

private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace eng
