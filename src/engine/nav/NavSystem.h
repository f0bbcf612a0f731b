#pragma once
// Moves the navigation agents once a frame, after the game's updates (so a
// destination set in Update is walked toward in the same frame), and keeps
// the walkable areas the agents find their way on.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class World;
class NavMeshAgent;
class NavMeshSurface;

class NavSystem : public System {
public:
    explicit NavSystem(World& w) : world_(w) {}
    [[nodiscard]] int Order() const override { return 50; }
    void AfterUpdate() override;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);
    // A surface was baked again: agents on it find their place anew.
    void SurfaceChanged(NavMeshSurface* s);

    // The walkable area under or near `p`, baking surfaces as needed; null
    // where there is none. `poly` and `onMesh` say where on it.
    NavMeshSurface* SurfaceAt(Vec3 p, float reach, Vec3& onMesh, NavMesh::PolyRef& poly);

private:
    World& world_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshSurface*> surfaces_;
};

}  // namespace eng
