#pragma once
// A box collider: `size` in the object's space, centred on `center`.

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};

    static void Reflect(ComponentBuilder<BoxCollider>& b);
    [[nodiscard]] ShapeDesc Shape() const override;
};

}  // namespace eng
