#pragma once
// How the desktop services put their overlays on screen. The interface layer
// draws them; HeadlessOverlayPresenter only keeps what is shown, for tests
// and headless runs. The player's click on an overlay, or on its close
// button, goes back through the handler given with Show.

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct Overlay {
    uint64_t id = 0;
    std::string title;  // says what it is: "Advertisement", "Rewarded video"...
    std::string text;
    float seconds = 0;  // how long it stays; the countdown starts here
    bool closesOnClick = false;
};

enum class OverlayAction {
    Click,  // anywhere on the overlay
    Close,  // its close button
};

class OverlayPresenter {
public:
    using ActionHandler = std::function<void(OverlayAction)>;
    virtual ~OverlayPresenter() = default;
    // One overlay at a time: Show comes only after the previous one's Close.
    virtual void Show(const Overlay& overlay, ActionHandler onAction) = 0;
    // Seconds left, each frame while the overlay is up.
    virtual void SetCountdown(float secondsLeft) = 0;
    virtual void Close() = 0;
    // The advert banner strip, independent of the overlays.
    virtual void SetBanner(bool shown) = 0;
};

}  // namespace eng
