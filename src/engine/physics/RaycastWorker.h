#pragma once
// The physics worker thread: runs ray batches one after another, off the
// main thread. It touches nothing but the jobs it is given (see RaycastJob).

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

struct RaycastJob;

class RaycastWorker {
public:
    RaycastWorker();
    ~RaycastWorker();  // finishes the queued jobs, then stops
    RaycastWorker(const RaycastWorker&) = delete;
    RaycastWorker& operator=(const RaycastWorker&) = delete;

    void Submit(std::shared_ptr<RaycastJob> job);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<RaycastJob>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace eng
