#pragma once
// One batch of rays for the physics worker. The main thread fills it (the
// rays, a snapshot of the query scene) and hands it over; the worker reads
// only the snapshot and the rays and writes only `results`; the main thread
// reads the results once `done` is set. Handles in the results are copied
// from the snapshot as numbers and resolved on the main thread only.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/physics/QueryScene.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

struct RaycastJob {
    struct Ray {
        Vec3 from, direction;
        float distance;
        QueryFilter filter;
    };
    std::shared_ptr<const QueryScene> scene;
    std::vector<Ray> rays;
    int maxHits = 1;
    std::vector<RaycastHit> results;

    // Worker side.
    void Run();
    // Main side.
    [[nodiscard]] bool Done() const { return done_.load(std::memory_order_acquire); }
    void Wait();

private:
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
};

}  // namespace eng
