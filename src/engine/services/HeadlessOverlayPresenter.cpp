#include "engine/services/HeadlessOverlayPresenter.h"

namespace eng {

void HeadlessOverlayPresenter::Show(const Overlay& overlay, ActionHandler onAction) {
    current_ = overlay;
    handler_ = std::move(onAction);
    countdown_ = overlay.seconds;
    shown_.push_back(overlay);
}

void HeadlessOverlayPresenter::Close() {
    current_.reset();
    handler_ = nullptr;
    countdown_ = 0;
}

bool HeadlessOverlayPresenter::Act(OverlayAction a) {
    if (!current_ || !handler_) return false;
    // The handler may close this overlay and show the next: keep our own copy.
    ActionHandler h = handler_;
    h(a);
    return true;
}

}  // namespace eng
