#pragma once
// A picture for the interface, loaded from a PNG under content/ (or made in
// code). It keeps its pixels so an image can take taps only where the
// picture is solid enough (the hexagonal menu's buttons), and so the renderer
// can upload it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace eng {

class Sprite : public Asset {
public:
    using IsAsset = void;
    static constexpr const char* kAssetKind = "a sprite (PNG image)";
    static constexpr int kMaxSide = 8192;

    static std::shared_ptr<Sprite> LoadFile(const std::string& fullPath, std::string& err);
    // RGBA, 4 bytes a pixel, rows from the top. Null (with err) on a size mismatch.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                              std::string& err);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Alpha (0..1) of the texel at uv, with (0, 0) the lower-left corner;
    // uv is clamped to the picture.
    [[nodiscard]] float AlphaAt(Vec2 uv) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
