/*
 * Places a box, sphere or capsule in the world and answers ray, sphere-cast, overlap,
 * nearest-point, bounds and volume queries about it. Make folds the object's scale and rotation
 * into half extents, a radius and a core segment, and the queries read only those. Spheres mostly
 * share the capsule's path, since Segment gives them a core of no length. Box rays and nearest
 * points are worked out in the box's own frame and turned back. SphereCast becomes a ray against
 * the shape grown by the moving radius, and then takes its contact from ClosestPoint.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vec3 AxisVector(int axis) {
    return axis == 0 ? Vec3::Right() : (axis == 2 ? Vec3::Forward() : Vec3::Up());
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float l2 = Vec3::Dot(ab, ab);
    // A segment of almost no length would divide by nearly zero below; either end is then the
    // answer.
    if (l2 < 1e-12f) return a;
    // Share of the way from a to b, held to the ends. With a at 0, b at 4 and p at 6 on one line
    // it is 24 / 16 = 1.5, cut to 1, so b comes back.
    float t = std::clamp(Vec3::Dot(p - a, ab) / l2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ray against a sphere; the origin is known to be outside it.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 oc = o - c;
    float b = Vec3::Dot(oc, d);
    float cc = Vec3::Dot(oc, oc) - r * r;
    if (cc <= 0) return false;  // inside
    // With d of unit length the crossings solve t*t + 2*b*t + cc = 0, and the smaller root is the
    // entry. From 5 away, straight at a sphere of radius 1: b = -5, cc = 24, disc = 1, so the hit
    // is at 4.
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    // From outside, both roots have the same sign, so a negative one puts the whole sphere behind
    // the origin.
    if (hit < 0) return false;
    t = hit;
    return true;
}

// Ray against a capsule (segment a-b, radius r); the origin is outside it.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float& t) {
    Vec3 ba = b - a, oa = o - a;
    float baba = Vec3::Dot(ba, ba);
    if (baba < 1e-12f) return RaySphere(o, d, a, r, t);
    float bard = Vec3::Dot(ba, d), baoa = Vec3::Dot(ba, oa);
    float rdoa = Vec3::Dot(d, oa), oaoa = Vec3::Dot(oa, oa);
    // Quadratic for the endless cylinder round the segment's line, multiplied through by baba to
    // save divisions. qa is baba times the squared sine of the angle between ray and axis, so it
    // falls to zero as they line up.
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    // A ray along the axis has no single crossing of the side, and dividing by qa would blow up;
    // only the end spheres are tried for it.
    if (qa > 1e-9f * baba) {
        float h = qb * qb - qa * qc;
        if (h >= 0) {
            float hit = (-qb - std::sqrt(h)) / qa;
            // How far along the axis the crossing lies, scaled by baba: 0 at a, baba at b.
            float y = baoa + hit * bard;
            // The side of the capsule is the first thing a ray from outside
            // meets whenever it crosses it between the two ends.
            if (y > 0 && y < baba) {
                // The origin is outside and the capsule is convex, so an entry behind it means the
                // exit is behind it too; the ends need no test.
                if (hit < 0) return false;
                t = hit;
                return true;
            }
        }
    }
    float best = 0;
    bool found = false;
    float th;
    if (RaySphere(o, d, a, r, th)) best = th, found = true;
    if (RaySphere(o, d, b, r, th) && (!found || th < best)) best = th, found = true;
    if (found) t = best;
    return found;
}

// Ray against a box centred on the origin of its own frame. Returns false
// when the ray starts inside. `axis`/`sign` name the face it enters.
bool RayLocalBox(Vec3 o, Vec3 d, Vec3 h, float& t, int& axis, float& sign) {
    // Each axis gives a stretch of the ray between two opposite faces; the ray is in the box where
    // all three overlap, from the latest entry (tmin) to the earliest exit (tmax). From x = -5
    // along +X at a box with half size 1, the stretch is 4 to 6, so t = 4 on axis 0 with sign -1.
    float tmin = -1e30f, tmax = 1e30f;
    axis = -1;
    sign = 1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float oi = o[i], di = d[i], hi = h[i];
        if (std::fabs(oi) > hi) inside = false;
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-hi - oi) * inv, t2 = (hi - oi) * inv;
        // Moving up the axis the ray enters by the negative face; the swap below means it moves
        // down and enters by the positive one.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (inside || axis < 0 || tmin < 0) return false;
    t = tmin;
    return true;
}

}  // namespace

WorldShape WorldShape::Make(const ShapeDesc& d, Vec3 center, Vec3 objPos, Quat objRot,
                            Vec3 objScale, bool upright) {
    WorldShape s;
    s.kind = d.kind;
    Vec3 sc = Abs(objScale);
    // The centre keeps the scale's sign, so a mirrored object carries it to the other side, while
    // the sizes below use the absolute scale.
    s.pos = objPos + objRot * Vec3::Scale(objScale, center);
    // Only the shape's own rotation is dropped; its centre above still turns with the object.
    s.rot = upright ? Quat::Identity() : objRot;
    switch (d.kind) {
        case ShapeKind::Box:
            s.half = Vec3::Scale(sc, Abs(d.size)) * 0.5f;
            break;
        case ShapeKind::Sphere:
            // A sphere can't stretch into an ellipsoid, so the largest scale wins: radius 0.5
            // under scale (1, 2, 3) becomes 1.5.
            s.radius = std::fabs(d.radius) * std::max({sc.x, sc.y, sc.z});
            break;
        case ShapeKind::Capsule: {
            s.axis = std::clamp(d.direction, 0, 2);
            float radial = 0;
            for (int i = 0; i < 3; ++i)
                if (i != s.axis) radial = std::max(radial, sc[i]);
            s.radius = std::fabs(d.radius) * radial;
            // The height runs end to end, so the cap is taken off each half: height 2 and radius
            // 0.5 unscaled leave 0.5. A capsule shorter than its own width stops at 0 and behaves
            // as a sphere.
            s.halfSegment = std::max(0.0f, std::fabs(d.height) * sc[s.axis] * 0.5f - s.radius);
            break;
        }
        case ShapeKind::None:
            break;
    }
    return s;
}

void WorldShape::Segment(Vec3& a, Vec3& b) const {
    if (kind != ShapeKind::Capsule) {
        a = b = pos;
        return;
    }
    Vec3 ax = rot * AxisVector(axis) * halfSegment;
    a = pos - ax;
    b = pos + ax;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            Vec3 ax = Abs(rot * Vec3::Right()), ay = Abs(rot * Vec3::Up()),
                 az = Abs(rot * Vec3::Forward());
            // The reach along a world axis is the sum of what the three half edges contribute to
            // it. A box of half size 1 turned 45 degrees about Z reaches 0.707 + 0.707 = 1.414
            // along X.
            Vec3 e = ax * half.x + ay * half.y + az * half.z;
            return Bounds(pos, e * 2.0f);
        }
        case ShapeKind::Sphere:
            return Bounds(pos, Vec3::One() * (radius * 2.0f));
        case ShapeKind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            Vec3 e = Abs(b - a) * 0.5f + Vec3::One() * radius;
            return Bounds(pos, e * 2.0f);
        }
        case ShapeKind::None:
            break;
    }
    return Bounds(pos, {});
}

bool WorldShape::Raycast(Vec3 o, Vec3 d, float maxDistance, float& t, Vec3& normal) const {
    switch (kind) {
        case ShapeKind::Box: {
            Quat inv = Quat::Inverse(rot);
            int axisIn;
            float sign, hit;
            // Rotation keeps lengths, so the distance found in the box's frame holds in the world
            // unchanged.
            if (!RayLocalBox(inv * (o - pos), inv * d, half, hit, axisIn, sign)) return false;
            if (hit > maxDistance) return false;
            t = hit;
            normal = rot * (AxisVector(axisIn) * sign);
            return true;
        }
        case ShapeKind::Sphere: {
            float hit;
            if (!RaySphere(o, d, pos, radius, hit) || hit > maxDistance) return false;
            t = hit;
            normal = (o + d * hit - pos).Normalized();
            return true;
        }
        case ShapeKind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            Vec3 q = ClosestOnSegment(a, b, o);
            // RayCapsule relies on an outside origin and does not check it, so a ray starting
            // inside is turned away here.
            if ((o - q).SqrMagnitude() <= radius * radius) return false;
            float hit;
            if (!RayCapsule(o, d, a, b, radius, hit) || hit > maxDistance) return false;
            t = hit;
            Vec3 p = o + d * hit;
            // Measuring from the nearest core point gives the right normal on the side and on the
            // round ends alike.
            normal = (p - ClosestOnSegment(a, b, p)).Normalized();
            return true;
        }
        case ShapeKind::None:
            break;
    }
    return false;
}

bool WorldShape::SphereCast(Vec3 o, Vec3 d, float r, float maxDistance, float& t, Vec3& point,
                            Vec3& normal) const {
    // Besides settling the overlapping start, this puts the origin outside the grown shapes, as
    // the ray tests below need.
    if (kind == ShapeKind::None || OverlapsSphere(o, r)) return false;
    float hit = 0;
    bool found = false;
    switch (kind) {
        case ShapeKind::Sphere:
            found = RaySphere(o, d, pos, radius + r, hit);
            break;
        case ShapeKind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            found = RayCapsule(o, d, a, b, radius + r, hit);
            break;
        }
        case ShapeKind::Box: {
            // A box grown by a sphere is the box grown along each axis in
            // turn, plus a capsule round each of its twelve edges.
            Quat inv = Quat::Inverse(rot);
            Vec3 lo = inv * (o - pos), ld = inv * d;
            // Keeps the nearest hit so far; found is asked first because hit starts at 0 and would
            // beat every real distance.
            auto take = [&](bool ok, float th) {
                if (ok && (!found || th < hit)) hit = th, found = true;
            };
            for (int i = 0; i < 3; ++i) {
                Vec3 h = half;
                h[i] += r;
                int ax;
                float sg, th = 0;
                bool ok = RayLocalBox(lo, ld, h, th, ax, sg);
                take(ok, th);
            }
            for (int i = 0; i < 3; ++i) {
                // Axis i runs along the edge, and the signs on j and k pick one of its four
                // parallel edges. The capsules' round ends also cover the box's corners.
                int j = (i + 1) % 3, k = (i + 2) % 3;
                for (int sj = -1; sj <= 1; sj += 2)
                    for (int sk = -1; sk <= 1; sk += 2) {
                        Vec3 a, b;
                        a[i] = -half[i];
                        b[i] = half[i];
                        a[j] = b[j] = half[j] * static_cast<float>(sj);
                        a[k] = b[k] = half[k] * static_cast<float>(sk);
                        float th = 0;
                        bool ok = RayCapsule(lo, ld, a, b, r, th);
                        take(ok, th);
                    }
            }
            break;
        }
        case ShapeKind::None:
            break;
    }
    if (!found || hit > maxDistance) return false;
    t = hit;
    // Where the moving sphere's centre is at the moment of contact.
    Vec3 c = o + d * hit;
    point = ClosestPoint(c);
    normal = (c - point).Normalized();
    // A unit normal has squared length 1, so a small one means c and point coincide, as they can
    // when r is 0. The normal then faces back along the cast.
    if (normal.SqrMagnitude() < 0.5f) normal = -d;
    return true;
}

Vec3 WorldShape::ClosestPoint(Vec3 p) const {
    switch (kind) {
        case ShapeKind::Box: {
            Vec3 l = Quat::Inverse(rot) * (p - pos);
            l = {std::clamp(l.x, -half.x, half.x), std::clamp(l.y, -half.y, half.y),
                 std::clamp(l.z, -half.z, half.z)};
            return pos + rot * l;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            Vec3 q = ClosestOnSegment(a, b, p);
            Vec3 d = p - q;
            float m = d.Magnitude();
            // The division is reached only when m exceeds the radius, so m is not zero there.
            return m <= radius ? p : q + d * (radius / m);
        }
        case ShapeKind::None:
            break;
    }
    return pos;
}

bool WorldShape::OverlapsSphere(Vec3 c, float r) const {
    switch (kind) {
        case ShapeKind::Box:
            // A centre inside the box is its own nearest point, so its distance is about zero;
            // just touching counts as overlap.
            return (ClosestPoint(c) - c).SqrMagnitude() <= r * r;
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vec3 a, b;
            Segment(a, b);
            float rr = radius + r;
            return (ClosestOnSegment(a, b, c) - c).SqrMagnitude() <= rr * rr;
        }
        case ShapeKind::None:
            break;
    }
    return false;
}

float WorldShape::Volume() const {
    switch (kind) {
        case ShapeKind::Box:
            return 8 * half.x * half.y * half.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * kPi * radius * radius * radius;
        case ShapeKind::Capsule:
            // The two round ends make one full sphere, and the cylinder between them is 2 *
            // halfSegment long.
            return 4.0f / 3.0f * kPi * radius * radius * radius +
                   kPi * radius * radius * 2 * halfSegment;
        case ShapeKind::None:
            break;
    }
    return 0;
}

}  // namespace eng
