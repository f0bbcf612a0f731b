#pragma once
// Layers and layer masks. Every object sits on one of 32 layers (its
// `layer`); rays, casts and overlaps take a mask of the layers they may hit.
// Layers have names so content can say "Ignore Raycast" rather than 2.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Codec.h"

namespace eng {

struct LayerMask {
    int value = 0;  // bit i set: layer i is in the mask

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}          // NOLINT: masks are written as plain ints
    constexpr operator int() const { return value; }  // NOLINT

    [[nodiscard]] constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(value) >> layer) & 1u) != 0;
    }
    [[nodiscard]] constexpr uint32_t bits() const { return static_cast<uint32_t>(value); }
    static constexpr LayerMask Everything() { return LayerMask(-1); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(static_cast<int>(1u << layer)) : LayerMask(0);
    }

    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, or the empty string for an unnamed layer.
    static std::string LayerToName(int layer);
    // Gives a layer a name (a scene's own layers: "Desk", "Player"...).
    // Layers 0 to 5 keep their built-in names. Returns false when refused.
    static bool SetLayerName(int layer, std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// The built-in layers.
namespace Layers {
constexpr int kDefault = 0;
constexpr int kTransparentFX = 1;
constexpr int kIgnoreRaycast = 2;
constexpr int kWater = 4;
constexpr int kUI = 5;
}  // namespace Layers

// In content a mask is a number, a layer name, or a list of layer names.
template <>
struct Codec<LayerMask> {
    static bool Read(LayerMask& out, const Value& v, ReadContext& ctx);
    static Value Write(const LayerMask& m) { return static_cast<double>(m.value); }
    static const char* Name() { return "layer mask"; }
};

}  // namespace eng
