#pragma once
// An overlay presenter with nothing to draw on: it keeps what would be on
// screen, so tests (and headless runs) can see it and act as the player.

#include <optional>
#include <vector>

#include "engine/services/OverlayPresenter.h"

namespace eng {

class HeadlessOverlayPresenter : public OverlayPresenter {
public:
    void Show(const Overlay& overlay, ActionHandler onAction) override;
    void SetCountdown(float secondsLeft) override { countdown_ = secondsLeft; }
    void Close() override;
    void SetBanner(bool shown) override { banner_ = shown; }

    // What is up now, if anything.
    [[nodiscard]] const std::optional<Overlay>& current() const { return current_; }
    [[nodiscard]] float countdown() const { return countdown_; }
    [[nodiscard]] bool banner() const { return banner_; }
    // Every overlay shown so far, in order.
    [[nodiscard]] const std::vector<Overlay>& shown() const { return shown_; }

    // The player's hand: a click on the overlay, or on its close button.
    // False when no overlay is up.
    bool Click() { return Act(OverlayAction::Click); }
    bool PressClose() { return Act(OverlayAction::Close); }

private:
    bool Act(OverlayAction a);

    std::optional<Overlay> current_;
    ActionHandler handler_;
    float countdown_ = 0;
    bool banner_ = false;
    std::vector<Overlay> shown_;
};

}  // namespace eng
