#pragma once
// What an object looks like: a primitive shape, scaled by its transform, in
// one colour. Scenes are built from these until modelled meshes arrive.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<MeshShape> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 6> kNames = {"box",      "sphere", "capsule",
                                                          "cylinder", "plane",  "quad"};
};

class MeshRenderer : public Behaviour {
    ENG_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    Color color = Color::White();
    bool castShadows = true;
    bool unlit = false;  // screens, lamps, signs: drawn at full colour
    // When set, its colour, image and lighting replace the three above.
    std::shared_ptr<const Material> material;

    static void Reflect(ComponentBuilder<MeshRenderer>& b);
};

}  // namespace eng
