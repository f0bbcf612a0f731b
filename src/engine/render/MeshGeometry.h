#pragma once
// Vertex data of the primitive shapes, built once on the CPU: a unit box, a
// sphere of diameter 1, a cylinder and a capsule 2 high and 1 across, a
// 10 by 10 ground plane facing up and a 1 by 1 quad facing -Z.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles

    static MeshGeometry Build(MeshShape shape);
    static MeshGeometry Box();
    static MeshGeometry Sphere(int slices = 24, int stacks = 16);
    static MeshGeometry Cylinder(int slices = 24);
    static MeshGeometry Capsule(int slices = 24, int stacks = 16);
    static MeshGeometry Plane();
    static MeshGeometry Quad();

    [[nodiscard]] Vec3 BoundsMin() const;
    [[nodiscard]] Vec3 BoundsMax() const;
};

}  // namespace eng
