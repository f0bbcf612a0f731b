#pragma once
// A collider's shape placed in the world: a box, a sphere or a capsule with
// its world position, rotation and scaled size. The ray, sphere-cast and
// overlap tests here are exact (no margins, no iterations), and pure: they
// read nothing but the shape, so the ray worker can run them on a copy.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace eng {

enum class ShapeKind : uint8_t { None, Box, Sphere, Capsule };

// A collider's shape in its own object's space, before scaling.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    bool operator==(const ShapeDesc&) const = default;
};

struct WorldShape {
    ShapeKind kind = ShapeKind::None;
    Vec3 pos{};  // centre
    Quat rot{};
    Vec3 half{};            // box half extents
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the length of the core segment
    int axis = 1;           // capsule axis in the shape's frame

    // `center` is in the object's space; an upright shape ignores the
    // object's rotation (the character mover's capsule stands up always).
    static WorldShape Make(const ShapeDesc& d, Vec3 center, Vec3 objPos, Quat objRot, Vec3 objScale,
                           bool upright = false);

    [[nodiscard]] Bounds bounds() const;
    // Capsule core segment ends (both the centre for a sphere).
    void Segment(Vec3& a, Vec3& b) const;

    // A ray from outside the shape; a ray starting inside hits nothing.
    // `dir` is unit length.
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal) const;
    // A sphere of `r` moved along `dir`; a sphere overlapping the shape at its
    // start hits nothing. `point` is on the shape's surface.
    bool SphereCast(Vec3 origin, Vec3 dir, float r, float maxDistance, float& t, Vec3& point,
                    Vec3& normal) const;
    [[nodiscard]] bool OverlapsSphere(Vec3 c, float r) const;
    // The nearest point of the shape (the point itself when inside).
    [[nodiscard]] Vec3 ClosestPoint(Vec3 p) const;
    [[nodiscard]] float Volume() const;
};

}  // namespace eng
