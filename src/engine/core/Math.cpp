/*
 * Builds, blends and decomposes rotations, composes and inverts 4x4 matrices, and eases values
 * toward a target. Rotations are made as unit quaternions, mostly by way of AngleAxis or
 * FromBasis, and TRS turns one into a matrix. Degenerate input such as a zero axis or a singular
 * matrix gives the identity rather than NaN. Matrices act on column vectors, so in a product the
 * right-hand factor applies first.
 */
#include "engine/core/Math.h"

namespace eng {

// A quaternion holds the half angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071). Normalized
// turns a near-zero axis into exactly zero, which the test below catches.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    if (a.SqrMagnitude() < kEpsilon) return Identity();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// The rightmost factor acts first, which gives the Z, X, Y order; EulerAngles relies on the same
// order when it takes the angles apart.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < kEpsilon) return Identity();
    return {x / m, y / m, z / m, w / m};
}

// Expects perpendicular unit vectors. Each branch takes the root for a component that is large
// enough, since the other three are divided by it; always using w would divide by almost zero for
// turns near 180 degrees. For the identity basis the trace is 3, s is 4 and w comes out as 1.
static Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns of the rotation matrix are right, up and forward.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < kEpsilon) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // With a unit `up` this means within about 0.06 degrees of parallel, where the cross product
    // gives no usable direction.
    if (r.SqrMagnitude() < kEpsilon) {
        // Looking straight along the up axis: pick any right vector.
        r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f);
        // Crossing twice keeps the result near the picked vector: for f straight up, Right x f is
        // Forward, and f x Forward is Right again.
        r = Vec3::Cross(f, r);
    }
    r = r.Normalized();
    // Already of unit length, because f and r are perpendicular unit vectors.
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

// The cross product has length sin(a) and the dot product is cos(a), so (cross, 1 + dot) points
// along the half-angle quaternion and only needs normalizing. Forward to right gives (0, 1, 0, 1),
// which is 90 degrees about up. A zero vector makes both products 0 and yields the identity.
Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // For opposite vectors the cross product and 1 + d both vanish, so any axis perpendicular to
    // `a` serves; up is used when `a` lies along right.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < kEpsilon) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping one to the nearer sign makes the blend take the
    // short way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

// Turns at an even rate, where Lerp runs faster in the middle. For rotations 90 degrees apart d is
// 0.7071 and th is 45 degrees, so at t = 0.5 both weights are 0.5412.
Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near here sin(th) approaches 0 and the weights would lose precision, while the arc is so
    // short that Lerp hardly differs.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180.
    // Differences under about 0.16 degrees read as 0, since acos is too coarse in float so close
    // to 1.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3; the min stops the turn at `to`.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// fmod keeps the sign, so -90 stays -90 and is lifted to 270. The last test folds values a hair
// under 360 to 0, so rounding noise around zero doesn't show up as 359.9999.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

// Reads the angles from the rotation matrix of Euler's order, in which r12 is -sin(x). Since asin
// gives only -90 to 90, other pitches return as an equal rotation with different numbers: (100, 0,
// 0) comes back as (80, 180, 180).
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float r02 = 2 * (q.x * q.z + q.y * q.w);
    float r10 = 2 * (q.x * q.y + q.z * q.w);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r12 = 2 * (q.y * q.z - q.x * q.w);
    float r20 = 2 * (q.x * q.z - q.y * q.w);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis
        // and can't be told apart, so roll is set to 0 and yaw takes the whole turn.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

// A point is scaled, then rotated, then moved, which is why each scale factor multiplies a whole
// column. The bottom row keeps the identity's 0, 0, 0, 1.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    q = q.Normalized();
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = 2 * (xy + wz) * s.x;
    r.at(2, 0) = 2 * (xz - wy) * s.x;
    r.at(0, 1) = 2 * (xy - wz) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = 2 * (yz + wx) * s.y;
    r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// View space looks down -Z here: z = -n maps to depth -1 and z = -f to +1 after the divide by w,
// which is -z. The planes must differ and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // Mat4 starts as the identity; its 1 in the last corner would otherwise be added to w.
    for (float& v : r.m) v = 0;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = -(f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = -1;
    return r;
}

// Maps l..r, b..t and -n..-f each to -1..1; w stays 1. With l = 0 and r = 800, x = 800 gives 2 - 1
// = 1.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Skips the divide for affine matrices, where w is 1, and for w near 0, where the undivided
    // values are returned.
    if (std::fabs(w) > kEpsilon && std::fabs(w - 1.0f) > kEpsilon) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Translation is left out, so this suits directions and offsets; scale still applies.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Cofactor method: inv collects the transposed cofactors, and dividing by the determinant gives
// the inverse.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix returns the identity. For a TRS matrix the determinant is the product of
    // the scales, so a uniform scale of 1e-7 (1e-21) already counts as singular.
    if (std::fabs(det) < 1e-20f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

namespace Mathf {
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) with a polynomial. From 0 toward 10 at rest, with smoothTime 1 and dt
    // 0.1, x is 0.2 and e is 0.819, giving 0.173 and a velocity of 3.28.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float orig = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees, then aims at a nearer working
    // target; `orig` keeps the real one for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step has reached or passed the real target from either side; it then lands
    // exactly there and the velocity becomes 0.
    if ((orig - cur > 0.0f) == (out > orig)) {
        out = orig;
        velocity = dt > 0 ? (out - orig) / dt : 0;
    }
    return out;
}

// Each axis is its own spring, so maxSpeed applies per axis and not to the vector's length.
Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return {SmoothDamp(cur.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            SmoothDamp(cur.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            SmoothDamp(cur.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}
}  // namespace Mathf

}  // namespace eng
