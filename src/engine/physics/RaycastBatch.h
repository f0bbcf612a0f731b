#pragma once
// A batch of rays cast on the physics worker thread, for blasts and other
// fans of many rays. Schedule takes a snapshot of the colliders as they are
// then and returns at once; the main thread polls IsCompleted (or waits with
// Complete) and reads the results afterwards. The results are exactly what
// the same rays cast one by one at scheduling time would give.
//
// The worker never touches game objects or resolves handles: it reads the
// snapshot and writes the batch's own result buffer. Destroying a batch that
// is still running waits for it.

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

namespace eng {

class World;
struct RaycastJob;

struct RaycastCommand {
    Vec3 from{};
    Vec3 direction{0, 0, 1};
    float distance = Physics::kInfinity;
    LayerMask layerMask = Physics::kDefaultRaycastLayers;
    QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal;
};

class RaycastBatch {
public:
    RaycastBatch();
    ~RaycastBatch();
    RaycastBatch(RaycastBatch&&) noexcept;
    RaycastBatch& operator=(RaycastBatch&&) noexcept;

    // Each ray gets up to `maxHits` hits, nearest first. A batch still
    // running is finished first. Uses the current world.
    void Schedule(const std::vector<RaycastCommand>& commands, int maxHits = 1);
    void Schedule(World& world, const std::vector<RaycastCommand>& commands, int maxHits = 1);

    [[nodiscard]] bool scheduled() const { return job_ != nullptr; }
    // True when the rays are done, or when none were scheduled.
    [[nodiscard]] bool IsCompleted() const;
    // Waits for the worker.
    void Complete();
    // Ray k's hits are in slots k x maxHits to k x maxHits + maxHits - 1;
    // unused slots have no collider. Waits for the worker first.
    [[nodiscard]] const std::vector<RaycastHit>& results();
    [[nodiscard]] int maxHits() const;

private:
    std::shared_ptr<RaycastJob> job_;
};

}  // namespace eng
