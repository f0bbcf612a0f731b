#pragma once
// A sphere collider of `radius` round `center`; a non-uniform scale takes its
// largest axis.

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    static void Reflect(ComponentBuilder<SphereCollider>& b);
    [[nodiscard]] ShapeDesc Shape() const override;
};

}  // namespace eng
