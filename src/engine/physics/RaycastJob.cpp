/*
 * Casts a job's rays in order against its snapshot, then wakes whoever waits.
 */
#include "engine/physics/RaycastJob.h"

namespace eng {

void RaycastJob::Run() {
    const size_t per = static_cast<size_t>(maxHits);
    // Sized once up front: 3 rays with maxHits 4 give 12 slots, and ray 2's second hit goes to 2 x
    // 4 + 1 = 9.
    results.assign(rays.size() * per, RaycastHit{});
    std::vector<QueryHit> hits;
    for (size_t k = 0; k < rays.size(); ++k) {
        const Ray& r = rays[k];
        if (per == 1) {
            QueryHit h;
            if (scene->Raycast(r.from, r.direction, r.distance, r.filter, h))
                results[k] = scene->ToHit(h);
            continue;
        }
        scene->RaycastAll(r.from, r.direction, r.distance, r.filter, hits, maxHits);
        for (size_t i = 0; i < hits.size(); ++i) results[k * per + i] = scene->ToHit(hits[i]);
    }
    {
        // Without the lock, the flag could change between a waiter's check and its sleep, and the
        // notify would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        done_.store(true, std::memory_order_release);
    }
    cv_.notify_all();
}

void RaycastJob::Wait() {
    if (Done()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return done_.load(std::memory_order_acquire); });
}

}  // namespace eng
