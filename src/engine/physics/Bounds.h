/*
 * Stores a box as centre and half size, which makes the overlap tests one comparison per axis, and
 * goes through its min and max corners to grow.
 */
#pragma once
// An axis-aligned box in world space: what a collider covers.

#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half the size on each axis

    constexpr Bounds() = default;
    // Takes the full size and stores half of it.
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    [[nodiscard]] Vec3 size() const { return extents * 2.0f; }
    [[nodiscard]] Vec3 min() const { return center - extents; }
    [[nodiscard]] Vec3 max() const { return center + extents; }
    [[nodiscard]] bool Contains(Vec3 p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y &&
               std::fabs(d.z) <= extents.z;
    }
    // Touching counts: extents of 1 and 1 with centres 2 apart still intersect.
    [[nodiscard]] bool Intersects(const Bounds& o) const {
        Vec3 d = o.center - center;
        return std::fabs(d.x) <= extents.x + o.extents.x &&
               std::fabs(d.y) <= extents.y + o.extents.y &&
               std::fabs(d.z) <= extents.z + o.extents.z;
    }
    // A box from 0 to 2 grown to 5 gets centre 2.5 and extent 2.5. A default box is a point at the
    // origin, so the origin stays inside.
    void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace eng
