/*
 * Makes sprites from raw RGBA bytes or from an image file, and looks up the alpha of a point in
 * them. LoadFile checks the header's size, decodes, and hands the bytes to FromPixels, so both
 * routes keep the same size rules. Each failure returns null with the reason in err.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>

namespace eng {

std::shared_ptr<Sprite> Sprite::FromPixels(int w, int h, std::vector<uint8_t> rgba,
                                           std::string& err) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        err = "a sprite must be 1 to " + std::to_string(kMaxSide) + " pixels a side, not " +
              std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    // AlphaAt indexes the pixels relying on this exact length: a 2x3 sprite needs 24 bytes.
    if (rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        err = "a " + std::to_string(w) + "x" + std::to_string(h) + " sprite needs " +
              std::to_string(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) +
              " bytes of RGBA, not " + std::to_string(rgba.size());
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->width_ = w;
    s->height_ = h;
    s->pixels_ = std::move(rgba);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& fullPath, std::string& err) {
    const std::string label = Assets::ContentPathOf(fullPath);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(fullPath.c_str(), &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        err = label + " is not a readable image (" + (why ? why : "unknown format") + ")";
        return nullptr;
    }
    // Check the size before decoding, so a hostile header can't ask for gigabytes.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        err = label + " is " + std::to_string(w) + "x" + std::to_string(h) +
              " pixels; sprites are at most " + std::to_string(kMaxSide) + " a side";
        return nullptr;
    }
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels still receives
    // the file's own count.
    stbi_uc* data = stbi_load(fullPath.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        err = label + " could not be decoded (" + (why ? why : "unknown error") + ")";
        return nullptr;
    }
    // The pixels are copied out so that stb_image's buffer can go back through its own free
    // function.
    std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    auto s = FromPixels(w, h, std::move(px), err);
    if (!s) err = label + ": " + err;
    return s;
}

// In a 4x4 picture, uv (0.5, 0.75) gives column 2 and row 1, so the texel starts at byte 24 and
// its alpha is byte 27. A uv.x of 1 would give column 4, which the clamp brings back to 3. A
// sprite without pixels counts as transparent.
float Sprite::AlphaAt(Vec2 uv) const {
    if (pixels_.empty()) return 0;
    int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width_)), 0, width_ - 1);
    // Rows are stored from the top; uv counts from the bottom.
    int y = std::clamp(static_cast<int>((1 - uv.y) * static_cast<float>(height_)), 0, height_ - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return static_cast<float>(pixels_[i + 3]) / 255.0f;
}

}  // namespace eng
