#pragma once
// A character mover: an upright capsule that the game moves with Move(). It
// goes where it is told until it meets something solid, then slides along
// it; it climbs steps up to `stepOffset` and slopes up to `slopeLimit`, and
// says which sides it touched. Physics never moves it; bodies bump into it
// and triggers sense it like any collider.

#include "engine/physics/Collider.h"

namespace eng {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags c, CollisionFlags f) {
    return (static_cast<int>(c) & static_cast<int>(f)) != 0;
}

class CharacterController : public Collider {
    ENG_COMPONENT(CharacterController)
public:
    float slopeLimit = 45;  // degrees: steeper ground is a wall
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;  // ground this close under the feet still counts as ground
    float minMoveDistance = 0.001f;
    float radius = 0.5f;
    float height = 2;

    static void Reflect(ComponentBuilder<CharacterController>& b);
    [[nodiscard]] ShapeDesc Shape() const override;
    [[nodiscard]] bool Upright() const override { return true; }

    // Moves by `motion` (metres), colliding and sliding; returns the sides hit.
    CollisionFlags Move(Vec3 motion);
    // Moves at `speed` (metres per second, its height ignored) for this
    // frame's time, with gravity of its own; returns whether it is grounded.
    bool SimpleMove(Vec3 speed);

    [[nodiscard]] bool isGrounded() const { return grounded_; }
    [[nodiscard]] Vec3 velocity() const { return velocity_; }
    [[nodiscard]] CollisionFlags collisionFlags() const { return flags_; }

private:
    struct Contact {
        bool hit = false;
        float distance = 0;
        Vec3 normal{}, point{};
    };
    Contact Sweep(Vec3 from, Vec3 delta);
    void SlideSideways(Vec3& pos, Vec3 horizontal, CollisionFlags& flags);
    [[nodiscard]] bool Walkable(Vec3 n) const;
    // Whether the ground found at `c` is the rim of a step no higher than the
    // step offset above `footY`, with walkable ground on top.
    [[nodiscard]] bool StepEdge(const Contact& c, Vec3 heading, float footY) const;

    bool grounded_ = false;
    Vec3 velocity_{};
    CollisionFlags flags_ = CollisionFlags::None;
    float fallSpeed_ = 0;
};

}  // namespace eng
