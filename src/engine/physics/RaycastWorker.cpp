/*
 * Runs submitted jobs in order on one thread, with the mutex guarding the queue and the stop flag.
 */
#include "engine/physics/RaycastWorker.h"

#include "engine/physics/RaycastJob.h"

namespace eng {

// The thread is the last member declared, so the mutex, queue and flag exist before Loop uses
// them.
RaycastWorker::RaycastWorker() : thread_([this] { Loop(); }) {}

RaycastWorker::~RaycastWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void RaycastWorker::Submit(std::shared_ptr<RaycastJob> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    cv_.notify_one();
}

void RaycastWorker::Loop() {
    for (;;) {
        std::shared_ptr<RaycastJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, nothing left
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so Submit never waits for a job's rays.
        job->Run();
    }
}

}  // namespace eng
