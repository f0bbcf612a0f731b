#pragma once
// The desktop's face for the outside services: an advert or rewarded video
// is a panel over everything, labelled "Advertisement", with its countdown
// and a close button; an alert is a box with its text and an OK button; the
// banner is a labelled strip at the top of the screen. While a panel is up
// it takes every click (the game under it is not reachable, as under a real
// advert); a click on its button closes it, anywhere else counts as a click
// on the advert.
//
// Layout is in screen pixels from the bottom-left and scales with the
// shorter side of the screen. The renderer draws it through Paint, the
// desktop input hands it the left button through Pointer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/services/OverlayPresenter.h"
#include "engine/ui/Rect.h"

namespace eng {

class UiPainter;

class DesktopOverlayPresenter : public OverlayPresenter {
public:
    struct Layout {
        Rect panel;
        Rect tag;  // the "Advertisement" label (empty for alerts)
        Rect title;
        Rect body;
        Rect countdown;
        Rect button;  // close, or OK for an alert
        Rect banner;  // the strip, when it is shown
    };

    // The words the panels show, in the player's language: given each
    // English text ("Advertisement", "Closes in %s s", a panel's title and
    // text), it answers the text to show; English as it is without one.
    using Words = std::function<std::string(std::string_view english)>;
    void SetWords(Words words) { words_ = std::move(words); }

    void Show(const Overlay& overlay, ActionHandler onAction) override;
    void SetCountdown(float secondsLeft) override { countdown_ = secondsLeft; }
    void Close() override;
    void SetBanner(bool shown) override { banner_ = shown; }

    [[nodiscard]] const std::optional<Overlay>& current() const { return current_; }
    [[nodiscard]] float countdown() const { return countdown_; }
    [[nodiscard]] bool banner() const { return banner_; }
    [[nodiscard]] bool IsAdvert() const;
    // The countdown line as shown ("Reward in 4 s", in the player's
    // language); empty when there is none.
    [[nodiscard]] std::string CountdownText() const;
    [[nodiscard]] Layout LayoutFor(int width, int height) const;

    // Draws the banner and the panel that is up, for a w x h screen.
    void Paint(UiPainter& p, int width, int height) const;
    // A left press (or release) at `screen` on a w x h screen; true when the
    // overlay takes it.
    bool Pointer(Vec2 screen, bool pressed, int width, int height);

private:
    [[nodiscard]] std::string Word(std::string_view english) const;

    Words words_;
    std::optional<Overlay> current_;
    ActionHandler handler_;
    float countdown_ = 0;
    bool banner_ = false;
};

}  // namespace eng
