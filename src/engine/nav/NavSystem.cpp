/*
 * Keeps plain pointers to the enabled agents and surfaces, ticks the agents, and finds the surface
 * nearest a point. Components add and remove themselves as they are switched on and off, and
 * surface changes are passed on to the agents.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng {

void NavSystem::AfterUpdate() {
    float dt = world_.time().deltaTime;
    // Tick divides by dt, so a frame without time moves nobody.
    if (dt <= 0) return;
    // Agents switched on or off by another agent's move take effect next frame.
    std::vector<NavMeshAgent*> agents = agents_;
    // Ticks may change agents_, so the loop runs over a copy, and the lookup skips agents removed
    // earlier in the same pass.
    for (NavMeshAgent* a : agents)
        if (std::find(agents_.begin(), agents_.end(), a) != agents_.end())
            world_.SafeCall(a, "NavMeshAgent", [a, dt] { a->Tick(dt); });
}

void NavSystem::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

void NavSystem::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}

void NavSystem::RemoveSurface(NavMeshSurface* s) {
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
    SurfaceChanged(s);
}

void NavSystem::SurfaceChanged(NavMeshSurface* s) {
    for (NavMeshAgent* a : agents_) a->SurfaceChanged(s);
}

NavMeshSurface* NavSystem::SurfaceAt(Vec3 p, float reach, Vec3& onMesh, NavMesh::PolyRef& poly) {
    NavMeshSurface* best = nullptr;
    float bestDist = 0;
    for (NavMeshSurface* s : surfaces_) {
        // May bake here, which calls back into SurfaceChanged; that walks agents_, so this loop
        // stays valid.
        const NavMesh* m = s->navMesh();
        Vec3 q;
        NavMesh::PolyRef r;
        if (!m || !m->Nearest(p, reach, q, r)) continue;
        float d = Vec3::Distance(p, q);
        // On a tie the surface added first wins.
        if (!best || d < bestDist) {
            best = s;
            bestDist = d;
            onMesh = q;
            poly = r;
        }
    }
    return best;
}

}  // namespace eng
