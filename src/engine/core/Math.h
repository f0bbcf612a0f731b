/*
 * Plain value types for vectors, rotations, colours and matrices, with the short operations inline
 * and the longer ones defined out of line. Operations return new values; only the compound
 * assignments, the non-const accessors and SmoothDamp's velocity change something in place. Lerp
 * and Slerp clamp t to 0..1, while the Unclamped forms extrapolate. Quat products and matrix
 * products both apply the right-hand side first.
 */
#pragma once
// Small vector maths for the game. The world is left-handed with X to the right,
// Y up and Z forward; Euler angles are degrees applied Z, then X, then Y, so a
// positive yaw turns +Z toward +X and a positive pitch tilts the view down.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Compared with lengths in some places and with squared lengths in others; against a squared
// length it stands for a length of 0.001.
constexpr float kEpsilon = 1e-6f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of the components, with no tolerance; results of arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vec2 Normalized() const {
        float m = Magnitude();
        // Too short a vector gives zero rather than a division by almost nothing, so callers can't
        // count on unit length.
        return m > kEpsilon ? *this / m : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    // There is no range check: every index other than 0 and 1 gives z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vec3 Normalized() const {
        float m = Magnitude();
        return m > kEpsilon ? *this / m : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign. Right x Up gives Forward, and Up x
    // Forward gives Right.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur;
        float m = d.Magnitude();
        // Landing exactly on the target keeps the step from overshooting and jittering around it.
        // The second test guards the division below when maxDelta is negative.
        if (m <= maxDelta || m < kEpsilon) return target;
        return cur + d / m * maxDelta;
    }
    // Dividing by n's squared length means n needn't be a unit vector: v = (3, 4, 0) with n = (0,
    // 2, 0) takes off n * (8 / 4) and leaves (3, 0, 0). A near-zero n returns v as it is.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 n) {
        float sq = Dot(n, n);
        if (sq < kEpsilon) return v;
        return v - n * (Dot(v, n) / sq);
    }
    static Vec3 ClampMagnitude(Vec3 v, float max) {
        float m = v.Magnitude();
        // Shortens without turning: (3, 4, 0) with max 2 is scaled by 0.4 to (1.2, 1.6, 0).
        // Shorter vectors pass unchanged.
        return m > max && m > kEpsilon ? v * (max / m) : v;
    }
    static float Angle(Vec3 a, Vec3 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. The
        // angle is unsigned, from 0 to 180.
        return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// A rotation with its vector part in x, y, z and its scalar part in w; the default is no rotation.
// Rotating a vector and Inverse both assume unit length, which the constructor doesn't enforce.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Z, then X, then Y, all in degrees.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);
    // This is the conjugate, equal to the inverse only for a unit quaternion.
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

    [[nodiscard]] Quat Normalized() const;
    // Degrees, each in [0, 360).
    [[nodiscard]] Vec3 EulerAngles() const;

    // a * b rotates by b first and then by a, so parent * local gives a world rotation.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Uses two cross products instead of building a matrix. For 90 degrees about up on (0, 0, 1),
    // t is (1.4142, 0, 0), t * w adds (1, 0, 0) and the last term adds (0, 0, -1), leaving (1, 0,
    // 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
};

struct Color {
    // Starts as opaque white. Channels aren't clamped, so values above 1 are kept.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
    // Starts as the identity, which TRS and Ortho rely on for the entries they don't write.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float l, float r, float b, float t, float n, float f);
    [[nodiscard]] Mat4 Inverse() const;
    Mat4 operator*(const Mat4& o) const;
    [[nodiscard]] Vec3 MultiplyPoint(Vec3 p) const;
    [[nodiscard]] Vec3 MultiplyVector(Vec3 v) const;
    // Columns lie one after another: the translation, at(0, 3) to at(2, 3), sits in m[12] to
    // m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    [[nodiscard]] float at(int row, int col) const { return m[col * 4 + row]; }
};

namespace Mathf {
// lo must not be greater than hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works on a falling range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. A range of
// almost no width gives 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) {
    return std::fabs(a - b) < kEpsilon ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor rounds downward, so negatives wrap up from below: -1 with length 360 gives 359, where fmod
// would give -1. The clamp catches rounding at the ends; length must be above 0.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a wave of twice the length: t = 5 with length 3 stays 5 after Repeat and gives 3 - |5 - 3|
// = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The shortest signed turn, above -180 and up to 180: from 350 to 10, -340 wraps to 20; from 10 to
// 350, 340 becomes -20.
inline float DeltaAngle(float cur, float target) {
    float d = Repeat(target - cur, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// The tolerance grows with the larger value, about 0.001 at 1000, and never drops below 1e-6, so
// values near zero can still match.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends: t = 0.25 becomes 0.15625, so going from 0 to 10
    // gives 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
// The caller keeps one velocity per value being eased, starts it at zero for a start from rest,
// and passes the same one back on each call.
Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 1e30f);
}  // namespace Mathf

}  // namespace eng
