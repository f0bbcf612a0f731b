#pragma once
// A walkable area baked from the solid scenery under this object (its own
// colliders and its children's): floors to walk on, walls and crates to go
// round. Rigid bodies, triggers, character movers and the agents themselves
// are left out. It bakes the first time an agent needs it, or when asked.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class NavMeshSurface : public Behaviour {
    ENG_COMPONENT(NavMeshSurface)
public:
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentMaxSlope = 45;
    float agentMaxClimb = 0.4f;
    float cellSize = 0;    // 0: a third of the agent's radius
    float cellHeight = 0;  // 0: half the cell size
    LayerMask layerMask = LayerMask::Everything();

    static void Reflect(ComponentBuilder<NavMeshSurface>& b);
    NavMeshSurface();
    ~NavMeshSurface() override;

    // Bakes now from the colliders as they are. Logs an error and keeps no
    // walkable area when nothing walkable is found.
    bool BuildNavMesh();
    // Bakes if it never has.
    const NavMesh* navMesh();
    [[nodiscard]] bool built() const { return mesh_ != nullptr; }
    [[nodiscard]] int polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectTriangles(std::vector<Vec3>& verts, std::vector<int>& tris) const;

    std::unique_ptr<NavMesh> mesh_;
    bool tried_ = false;
};

}  // namespace eng
