#pragma once
// The frame cap for a window drawn without the display's refresh to wait
// for: after each frame, sleeps out what is left of its share of a second.
// It keeps the frames' own schedule, so a sleep that wakes a little late is
// made up by the next frame instead of slowing the rate; a frame that took
// longer than its share starts the schedule again from now, with no burst of
// quick frames to catch up.

#include <chrono>
#include <functional>
#include <optional>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    FramePacer();  // the real clock and a real sleep
    FramePacer(Now now, SleepUntil sleepUntil);

    // Frames a second at most; 0 for no cap.
    void SetCap(int framesPerSecond);

    // Called once a frame, after it is shown.
    void EndFrame();

private:
    Now now_;
    SleepUntil sleepUntil_;
    int cap_ = 0;
    std::optional<Clock::time_point> started_;  // when the frame now ending began
};

}  // namespace eng
