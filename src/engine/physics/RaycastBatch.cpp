/*
 * Turns a list of ray commands into one job, hands it to the physics worker and gives the results
 * back afterwards. Schedule fills the job completely before submitting it, and from then on batch
 * and worker share it through a shared_ptr. Calls that replace or read the job wait for it first.
 */
#include "engine/physics/RaycastBatch.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastJob.h"
#include "engine/physics/RaycastWorker.h"

namespace eng {

RaycastBatch::RaycastBatch() = default;
RaycastBatch::~RaycastBatch() {
    Complete();
}
RaycastBatch::RaycastBatch(RaycastBatch&&) noexcept = default;
RaycastBatch& RaycastBatch::operator=(RaycastBatch&& o) noexcept {
    if (this != &o) {
        Complete();
        job_ = std::move(o.job_);
    }
    return *this;
}

void RaycastBatch::Schedule(const std::vector<RaycastCommand>& commands, int maxHits) {
    World* w = World::Current();
    if (!w) throw std::logic_error("RaycastBatch::Schedule with no world");
    Schedule(*w, commands, maxHits);
}

void RaycastBatch::Schedule(World& world, const std::vector<RaycastCommand>& commands,
                            int maxHits) {
    Complete();
    PhysicsWorld& pw = world.GetSystem<PhysicsWorld>();
    auto job = std::make_shared<RaycastJob>();
    job->scene = pw.Snapshot();
    // Zero or a negative count becomes 1, so each ray has at least one result slot.
    job->maxHits = std::max(1, maxHits);
    job->rays.reserve(commands.size());
    for (const RaycastCommand& c : commands) {
        // A unit vector has squared length 1 and a zero vector 0, so the 0.5 below tells them
        // apart despite rounding.
        Vec3 d = c.direction.Normalized();
        // A ray with no direction goes nowhere and hits nothing.
        float dist = d.SqrMagnitude() > 0.5f ? c.distance : 0.0f;
        job->rays.push_back(
            {c.from, d, dist, pw.MakeFilter(c.layerMask, c.queryTriggerInteraction)});
    }
    job_ = job;
    pw.Worker().Submit(std::move(job));
}

bool RaycastBatch::IsCompleted() const {
    return !job_ || job_->Done();
}

void RaycastBatch::Complete() {
    if (job_) job_->Wait();
}

// The reference points into the job, so it is good only until this batch is scheduled again or
// destroyed.
const std::vector<RaycastHit>& RaycastBatch::results() {
    static const std::vector<RaycastHit> none;
    if (!job_) return none;
    job_->Wait();
    return job_->results;
}

int RaycastBatch::maxHits() const {
    return job_ ? job_->maxHits : 0;
}

}  // namespace eng
