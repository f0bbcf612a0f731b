// The primitive shapes' vertex data: sizes, closed index lists, unit normals.

#include <gtest/gtest.h>

#include "engine/render/MeshGeometry.h"

using namespace eng;

TEST(MeshGeometry, ShapesHaveTheirSizesAndUnitNormals) {
    struct Case {
        MeshShape shape;
        Vec3 min, max;
    };
    for (const Case& c :
         std::vector<Case>{{MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                           {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                           {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                           {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                           {MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}},
                           {MeshShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        MeshGeometry g = MeshGeometry::Build(c.shape);
        ASSERT_FALSE(g.indices.empty());
        EXPECT_EQ(g.indices.size() % 3, 0u);
        for (uint16_t i : g.indices) ASSERT_LT(i, g.vertices.size());
        for (const auto& v : g.vertices) ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
        Vec3 lo = g.BoundsMin(), hi = g.BoundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], 0.02f);
            EXPECT_NEAR(hi[k], c.max[k], 0.02f);
        }
    }
}

// The closed shapes are drawn with their back faces culled: every triangle
// must turn its front side outward, the way its normals point, or the side a
// player sees vanishes and the inside shows through. The world is
// left-handed (+z ahead), so a front face winds clockwise seen from outside.
TEST(MeshGeometry, ClosedShapesTurnEveryFaceOutward) {
    for (MeshShape shape :
         {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const MeshGeometry g = MeshGeometry::Build(shape);
        int inward = 0, triangles = 0;
        for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
            const MeshVertex& a = g.vertices[g.indices[t]];
            const MeshVertex& b = g.vertices[g.indices[t + 1]];
            const MeshVertex& c = g.vertices[g.indices[t + 2]];
            const Vec3 face = Vec3::Cross(c.position - a.position, b.position - a.position);
            if (face.SqrMagnitude() < 1e-12f) continue;  // a pole's sliver
            ++triangles;
            inward += Vec3::Dot(face, a.normal + b.normal + c.normal) <= 0;
        }
        EXPECT_GT(triangles, 0);
        EXPECT_EQ(inward, 0) << "of " << triangles << " triangles";
    }
}
