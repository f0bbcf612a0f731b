#pragma once
// The desktop services' overlays, one at a time in the order asked for, each
// counting down on real time (the game may be paused under it). An overlay
// ends when its time is up, or early when the player closes it (or clicks
// it, for those that close on a click); whoever asked hears which. Answers
// that need no overlay (the channel's information) are posted and delivered
// at the next tick, as a real service's would arrive a little later.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/OverlayPresenter.h"

namespace eng {

class OverlayRunner {
public:
    using Finished = std::function<void(bool toTheEnd)>;

    explicit OverlayRunner(std::unique_ptr<OverlayPresenter> presenter);
    OverlayRunner(const OverlayRunner&) = delete;
    OverlayRunner& operator=(const OverlayRunner&) = delete;

    // Queues an overlay; shown at once when nothing else is up. Returns its id.
    uint64_t Show(std::string title, std::string text, float seconds, bool closesOnClick,
                  Finished finished);
    void Post(std::function<void()> answer);
    // Advances the countdown to `unscaledNow` (real seconds on the world's
    // clock). Calling it twice with one time does nothing more; a clock that
    // went back (a new world) starts counting afresh.
    void Update(double unscaledNow);

    // Whether the overlay `id` is up or waiting.
    [[nodiscard]] bool Pending(uint64_t id) const;
    [[nodiscard]] const Overlay* current() const { return current_ ? &current_->overlay : nullptr; }
    [[nodiscard]] double secondsLeft() const { return left_; }
    [[nodiscard]] size_t waiting() const { return queue_.size(); }
    [[nodiscard]] OverlayPresenter& presenter() { return *presenter_; }

private:
    struct Entry {
        Overlay overlay;
        Finished finished;
    };
    void StartNext();
    void Finish(bool toTheEnd);
    void OnAction(uint64_t id, OverlayAction a);
    static void Deliver(const std::function<void()>& f);

    std::unique_ptr<OverlayPresenter> presenter_;
    std::deque<Entry> queue_;
    std::optional<Entry> current_;
    double left_ = 0;
    std::vector<std::function<void()>> posted_;
    std::optional<double> last_;
    uint64_t nextId_ = 1;
};

}  // namespace eng
