/*
 * Paces a capped loop by comparing the clock with the end of the current frame's slot. SetCap
 * clears the schedule, the first EndFrame after it only records a start, and later calls sleep
 * until that start plus one share.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace eng {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); },
                 [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::SetCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    started_.reset();
}

void FramePacer::EndFrame() {
    if (cap_ == 0) return;
    const Clock::time_point now = now_();
    if (!started_) {
        started_ = now;
        return;
    }
    const auto share =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_));
    const Clock::time_point due = *started_ + share;
    if (now < due) {
        sleepUntil_(due);
        // At a cap of 50, a frame begun at 0 ms is due at 20; waking at 21 still leaves the next
        // one due at 40.
        started_ = due;
    } else {
        started_ = now;
    }
}

}  // namespace eng
