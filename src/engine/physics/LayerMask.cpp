/*
 * Keeps one table of 32 layer names and turns names into layer numbers and masks. Lookups scan the
 * table, naming refuses duplicates so that a name means one layer, and the content reader uses the
 * same lookup to accept a number, a name or a list of names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace eng {

namespace {
// Built in: 0 Default, 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI; the
// rest are the game's. The table is process-wide, like the project's layer list.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
constexpr int kFirstFreeLayer = 6;
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match layer 3, the
    // first unnamed one.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kFirstFreeLayer || layer >= 32 || name.empty()) return false;
    int existing = NameToLayer(name);
    // Giving a layer the name it already has succeeds; a name held by another layer is refused.
    if (existing >= 0 && existing != layer) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        if (l >= 0) bits |= 1u << l;
    }
    return LayerMask(static_cast<int>(bits));
}

bool Codec<LayerMask>::Read(LayerMask& out, const Value& v, ReadContext& ctx) {
    if (v.IsNumber()) {
        double d = v.AsNumber();
        // Range first: a huge number cast to an integer would be undefined.
        if (!detail::WholeIn(d, -2147483648.0, 4294967296.0)) {
            ctx.Fail("a layer mask (a whole number)");
            return false;
        }
        // Going through long long and uint32_t makes signed and unsigned spellings of a mask
        // agree: -1 and 4294967295 both set all 32 bits and are stored as -1.
        out = LayerMask(static_cast<int>(static_cast<uint32_t>(static_cast<long long>(d))));
        return true;
    }
    // Adds one named layer to `bits`. An unknown name is an error here, while GetMask skips it.
    auto layerOf = [&ctx](const Value& e, uint32_t& bits) {
        if (!e.IsString()) {
            ctx.Fail("a layer name");
            return false;
        }
        int l = LayerMask::NameToLayer(e.AsString());
        if (l < 0) {
            ctx.Fail("a known layer name (\"" + e.AsString() + "\" is none)");
            return false;
        }
        bits |= 1u << l;
        return true;
    };
    uint32_t bits = 0;
    if (v.IsString()) {
        if (!layerOf(v, bits)) return false;
    } else if (v.IsArray()) {
        for (size_t i = 0; i < v.size(); ++i) {
            // Built up piece by piece: GCC 12 at -O3 warns falsely about
            // "[" + std::to_string(i) + "]" here (its bug 105329).
            std::string where(1, '[');
            where += std::to_string(i);
            where += ']';
            SubPathScope s(ctx, where);
            if (!layerOf(v.AsArray()[i], bits)) return false;
        }
    } else {
        ctx.Fail("a layer mask: a number, a layer name or a list of layer names");
        return false;
    }
    // `out` is written only after every name has resolved, so a failed read leaves the caller's
    // mask as it was.
    out = LayerMask(static_cast<int>(bits));
    return true;
}

}  // namespace eng
