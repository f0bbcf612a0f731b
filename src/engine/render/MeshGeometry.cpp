/*
 * Generates vertices and 16-bit triangle indices for the primitive shapes, centred on the origin.
 * Flat faces come from AddQuad, Capsule reshapes a Sphere, and Cylinder joins a side wall to two
 * caps. Points are repeated where a normal or texture coordinate must differ at the same place.
 * Indices are narrowed to uint16_t, so a mesh can address at most 65536 vertices.
 */
#include "engine/render/MeshGeometry.h"

#include <cmath>

namespace eng {

namespace {
// Corners go round the face in order, and that order sets the winding. Both triangles share the
// diagonal from a to c. The base is read before the corners are added, so a second quad starts at
// 4 and gets indices 4, 5, 6, 4, 6, 7.
void AddQuad(MeshGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto base = static_cast<uint16_t>(g.vertices.size());
    g.vertices.push_back({a, n, {0, 0}});
    g.vertices.push_back({b, n, {1, 0}});
    g.vertices.push_back({c, n, {1, 1}});
    g.vertices.push_back({d, n, {0, 1}});
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) g.indices.push_back(static_cast<uint16_t>(base + i));
}
}  // namespace

MeshGeometry MeshGeometry::Build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Capsule:
            return Capsule();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Quad:
            return Quad();
    }
    // Reached only by a value outside the enum, which gets a box.
    return Box();
}

// Faces share no corners, because each needs its own flat normal: 6 faces make 24 vertices and 36
// indices.
MeshGeometry MeshGeometry::Box() {
    MeshGeometry g;
    const float h = 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z faces.
    AddQuad(g, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddQuad(g, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddQuad(g, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(g, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    AddQuad(g, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddQuad(g, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    return g;
}

// Rows run from the top pole (v = 0) to the bottom one (v = 1). Each row repeats its first point
// as its last with u = 1, so the image doesn't run backwards across the seam. The defaults give 17
// rows of 25, or 425 vertices. Both counts must be at least 1, since they are divisors.
MeshGeometry MeshGeometry::Sphere(int slices, int stacks) {
    MeshGeometry g;
    for (int i = 0; i <= stacks; ++i) {
        float v = static_cast<float>(i) / static_cast<float>(stacks);
        float phi = v * kPi;
        for (int j = 0; j <= slices; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(slices);
            float th = u * 2 * kPi;
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            g.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // b lies one row below a. With 24 slices, i = 1 and j = 0 give a = 25 and b = 50, so
            // the triangles are 25, 50, 26 and 26, 50, 51. At the poles one triangle of each pair
            // has no area.
            auto a = static_cast<uint16_t>(i * (slices + 1) + j);
            auto b = static_cast<uint16_t>(a + slices + 1);
            for (uint16_t k : {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                               static_cast<uint16_t>(b + 1)})
                g.indices.push_back(k);
        }
    return g;
}

MeshGeometry MeshGeometry::Cylinder(int slices) {
    MeshGeometry g;
    // h is half the height, so the side runs from -1 to 1.
    const float r = 0.5f, h = 1.0f;
    for (int j = 0; j <= slices; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(slices);
        float th = u * 2 * kPi;
        Vec3 n{std::cos(th), 0, std::sin(th)};
        g.vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 0}});
        g.vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 1}});
    }
    // Every face winds clockwise seen from outside (the world is left-handed),
    // so culling the back faces keeps the outside.
    for (int j = 0; j < slices; ++j) {
        // Each step added a bottom and a top vertex, so column j starts at 2j and the next column
        // at 2j + 2.
        auto a = static_cast<uint16_t>(j * 2);
        for (uint16_t k : {a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 1),
                           static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3),
                           static_cast<uint16_t>(a + 1)})
            g.indices.push_back(k);
    }
    // The caps need their own rim vertices, as their normals point along Y and not outwards. With
    // 24 slices the side takes 0 to 49, the bottom centre is 50 with its rim at 51 to 75, and the
    // top centre is 76.
    for (float y : {-h, h}) {
        Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        auto centre = static_cast<uint16_t>(g.vertices.size());
        g.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int j = 0; j <= slices; ++j) {
            float th = static_cast<float>(j) / static_cast<float>(slices) * 2 * kPi;
            g.vertices.push_back({{std::cos(th) * r, y, std::sin(th) * r},
                                  n,
                                  {0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f}});
        }
        for (int j = 0; j < slices; ++j) {
            const auto rim = static_cast<uint16_t>(centre + 1 + j);
            g.indices.push_back(centre);
            // The top turns up, the bottom down: their rims run opposite ways.
            g.indices.push_back(y > 0 ? rim : static_cast<uint16_t>(rim + 1));
            g.indices.push_back(y > 0 ? static_cast<uint16_t>(rim + 1) : rim);
        }
    }
    return g;
}

MeshGeometry MeshGeometry::Capsule(int slices, int stacks) {
    // A sphere whose halves are pushed half a unit apart: the band of
    // triangles across the equator stretches into the straight side.
    MeshGeometry g = Sphere(slices, stacks);
    // Only positions move, so the sphere's indices and normals still apply. The poles go from 0.5
    // and -0.5 to 1 and -1, which makes the height 2.
    for (auto& v : g.vertices) v.position.y += v.position.y >= 0 ? 0.5f : -0.5f;
    return g;
}

MeshGeometry MeshGeometry::Plane() {
    MeshGeometry g;
    AddQuad(g, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return g;
}

MeshGeometry MeshGeometry::Quad() {
    MeshGeometry g;
    // The same corner order as the box's -Z face, moved to z = 0.
    AddQuad(g, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return g;
}

// With no vertices this stays at 1e30 while BoundsMax stays at -1e30, so an empty mesh has a
// minimum above its maximum.
Vec3 MeshGeometry::BoundsMin() const {
    Vec3 m{1e30f, 1e30f, 1e30f};
    for (const auto& v : vertices)
        m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    return m;
}

Vec3 MeshGeometry::BoundsMax() const {
    Vec3 m{-1e30f, -1e30f, -1e30f};
    for (const auto& v : vertices)
        m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return m;
}

}  // namespace eng
