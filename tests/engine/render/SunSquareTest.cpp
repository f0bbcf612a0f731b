// The square the sun's shadow map covers follows the player in steps: a
// stride within a step gives the very same matrix (so the map is kept), a
// walk past it or a turn moves the square, and the square always holds the
// ground just ahead of him.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/render/ShadowMap.h"

using namespace eng;

namespace {

constexpr float kHalf = 24;  // the game's shadow reach
constexpr int kMap = 1024;
const Vec3 kSun = Vec3{0.3f, -1, 0.4f}.Normalized();

Mat4 Square(Vec3 eye, Vec3 forward) {
    return ShadowMap::SunMatrix(eye, forward, kSun, kHalf, kMap);
}

bool Same(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Where a world point falls in the map's square, -1 to 1 on both axes inside.
Vec3 InSquare(const Mat4& m, Vec3 p) {
    return m.MultiplyPoint(p);
}

}  // namespace

// Walking ten metres at a stroll, 2.5 cm a frame: the square moves a few
// times, not at every frame, and always holds the ground ahead.
TEST(SunSquare, MovesInStepsAndKeepsTheGroundAheadInside) {
    for (const Vec3 forward : {Vec3::Forward(), Vec3{0.6f, 0, 0.8f}, Vec3::Left()}) {
        SCOPED_TRACE(::testing::Message() << "walking towards " << forward.x << ", " << forward.z);
        Vec3 eye{10.3f, 1.7f, -4.2f};
        Mat4 last = Square(eye, forward);
        int moves = 0;
        for (int frame = 0; frame < 400; ++frame) {
            eye = eye + forward * 0.025f;
            const Mat4 m = Square(eye, forward);
            if (!Same(m, last)) ++moves;
            last = m;
            for (float ahead : {0.0f, 5.0f, 15.0f}) {
                const Vec3 p = InSquare(m, eye + forward * ahead - Vec3{0, eye.y, 0});
                ASSERT_LT(std::fabs(p.x), 0.95f) << ahead << " m ahead, frame " << frame;
                ASSERT_LT(std::fabs(p.y), 0.95f) << ahead << " m ahead, frame " << frame;
                ASSERT_LT(std::fabs(p.z), 1.0f) << ahead << " m ahead, frame " << frame;
            }
        }
        EXPECT_GT(moves, 0) << "the square follows him";
        EXPECT_LE(moves, 12) << "the square moves in steps of metres, not at every stride";
    }
    // Turning round moves it to the ground ahead.
    const Vec3 eye{10.3f, 1.7f, -4.2f};
    EXPECT_FALSE(Same(Square(eye, Vec3::Forward()), Square(eye, Vec3::Back())));
}
