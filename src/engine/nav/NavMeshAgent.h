#pragma once
// An agent that walks its object to a destination at its speed, turning
// toward the way it goes. On a walkable area (a NavMeshSurface under the
// scene) it plans the way round walls and stays on the area; with none it
// walks straight there over the floor. The agent moves once a frame (see
// NavSystem) and plans at once: a path is never pending.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshSurface;

class NavMeshAgent : public Behaviour {
    ENG_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;          // metres per second at most
    float angularSpeed = 120;    // degrees per second of turning
    float acceleration = 8;      // metres per second squared
    float stoppingDistance = 0;  // stops this far short of the destination
    bool autoBraking = true;     // slows down to stop at the destination
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;  // the object stands this far above the ground
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent where it is, keeping its path

    static void Reflect(ComponentBuilder<NavMeshAgent>& b);

    // Plans a way to `target` and starts along it; false when there is none.
    bool SetDestination(Vec3 target);
    [[nodiscard]] Vec3 destination() const { return destination_; }
    // Puts the agent at `p` at once, dropping its path.
    bool Warp(Vec3 p);
    void ResetPath();

    [[nodiscard]] bool hasPath() const { return hasPath_; }
    [[nodiscard]] bool pathPending() const { return false; }
    // Along the path from where the agent is to its end.
    [[nodiscard]] float remainingDistance() const { return remaining_; }
    [[nodiscard]] Vec3 velocity() const { return velocity_; }
    [[nodiscard]] bool isOnNavMesh() const;
    // The next corner the agent is heading for.
    [[nodiscard]] Vec3 steeringTarget() const;
    [[nodiscard]] const std::vector<Vec3>& pathCorners() const { return corners_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void Tick(float dt);
    void SurfaceChanged(NavMeshSurface* s);
    bool Plan();
    Vec3 Feet() const;
    void Place();
    float Remaining(Vec3 from) const;

    Vec3 destination_{};
    bool hasPath_ = false;
    std::vector<Vec3> corners_;
    size_t corner_ = 0;
    float remaining_ = 0;
    Vec3 velocity_{};
    Ref<NavMeshSurface> surface_;
    NavMesh::PolyRef poly_ = 0;
    bool placed_ = false;
    Vec3 lastWritten_{};
};

}  // namespace eng
