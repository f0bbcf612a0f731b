#pragma once
// A surface look shared by renderers: a colour, an optional image, lit or not.
// Written in content/materials/*.json: {"color": "#2050FF", "texture": "...", "unlit": true}.

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct Material : Asset {
    using IsAsset = void;
    static constexpr const char* kAssetKind = "a material";
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    bool unlit = false;
    static std::shared_ptr<Material> LoadFile(const std::string& fullPath, std::string& err);
};

}  // namespace eng
