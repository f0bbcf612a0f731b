#pragma once
// A capsule collider: `height` end to end along axis `direction` (0 X, 1 Y,
// 2 Z), rounded with `radius`. A height below twice the radius is a sphere.

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
    ENG_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    static void Reflect(ComponentBuilder<CapsuleCollider>& b);
    [[nodiscard]] ShapeDesc Shape() const override;
};

}  // namespace eng
