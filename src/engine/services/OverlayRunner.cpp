#include "engine/services/OverlayRunner.h"

#include <exception>

#include "engine/core/Log.h"

namespace eng {

OverlayRunner::OverlayRunner(std::unique_ptr<OverlayPresenter> presenter)
    : presenter_(std::move(presenter)) {}

uint64_t OverlayRunner::Show(std::string title, std::string text, float seconds, bool closesOnClick,
                             Finished finished) {
    Entry e{{nextId_++, std::move(title), std::move(text), seconds, closesOnClick},
            std::move(finished)};
    const uint64_t id = e.overlay.id;
    queue_.push_back(std::move(e));
    if (!current_) StartNext();
    return id;
}

void OverlayRunner::Post(std::function<void()> answer) {
    posted_.push_back(std::move(answer));
}

bool OverlayRunner::Pending(uint64_t id) const {
    if (current_ && current_->overlay.id == id) return true;
    for (const Entry& e : queue_)
        if (e.overlay.id == id) return true;
    return false;
}

void OverlayRunner::StartNext() {
    if (queue_.empty()) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    left_ = current_->overlay.seconds;
    const uint64_t id = current_->overlay.id;
    presenter_->Show(current_->overlay, [this, id](OverlayAction a) { OnAction(id, a); });
}

void OverlayRunner::Update(double now) {
    double dt = 0;
    if (last_ && now > *last_) dt = now - *last_;
    last_ = now;

    if (!posted_.empty()) {
        std::vector<std::function<void()>> due;
        due.swap(posted_);
        for (const auto& f : due) Deliver(f);
    }
    if (!current_ || dt <= 0) return;
    left_ -= dt;
    // A hair of slack, so 300 frames of 1/60 s are a whole 5 s.
    if (left_ <= 1e-6)
        Finish(true);
    else
        presenter_->SetCountdown(static_cast<float>(left_));
}

void OverlayRunner::OnAction(uint64_t id, OverlayAction a) {
    if (!current_ || current_->overlay.id != id) return;  // a stale click
    if (a == OverlayAction::Close || current_->overlay.closesOnClick) Finish(false);
}

void OverlayRunner::Finish(bool toTheEnd) {
    Entry done = std::move(*current_);
    current_.reset();
    left_ = 0;
    presenter_->Close();
    // The answer may ask for another overlay (an alert after a video): it
    // queues behind any already waiting.
    if (done.finished) Deliver([&] { done.finished(toTheEnd); });
    if (!current_) StartNext();
}

void OverlayRunner::Deliver(const std::function<void()>& f) {
    // A fault in the game's answer handler is the game's: log it and go on
    // with the frame, as the world does around every component callback.
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("error in a service answer: ") + e.what());
    }
}

}  // namespace eng
