#pragma once
// An image from content (PNG, JPEG, TGA, BMP), kept as RGBA pixels; the
// renderer uploads it the first time it is drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

struct Texture : Asset {
    using IsAsset = void;
    static constexpr const char* kAssetKind = "an image";
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    static std::shared_ptr<Texture> LoadFile(const std::string& fullPath, std::string& err);
};

}  // namespace eng
