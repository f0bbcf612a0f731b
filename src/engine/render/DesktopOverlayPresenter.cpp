/*
 * Holds at most one overlay and a banner flag, places them on the screen, paints them and turns
 * presses into answers for the overlay's handler. Show stores an overlay with its handler,
 * SetCountdown sets the time left, and Close forgets all three while the banner flag stays. No
 * time is counted here, and a press only reports to the handler without closing anything itself.
 * Paint and Pointer both take their rectangles from LayoutFor, so they must be given the same
 * screen size for the drawn button to be the one that answers.
 */
#include "engine/render/DesktopOverlayPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UiPainter.h"

namespace eng {

namespace {
const Color kShade{0, 0, 0, 0.6f};
const Color kPanel{0.13f, 0.14f, 0.17f, 0.97f};
const Color kEdge{0.85f, 0.72f, 0.25f, 1};
const Color kText{0.95f, 0.95f, 0.93f, 1};
const Color kDim{0.7f, 0.72f, 0.75f, 1};
const Color kButton{0.75f, 0.22f, 0.2f, 1};
const Color kOk{0.25f, 0.55f, 0.3f, 1};
const Color kTagText{0.1f, 0.1f, 0.1f, 1};
}  // namespace

// Replaces an overlay that is still up; the earlier handler is dropped without being called.
void DesktopOverlayPresenter::Show(const Overlay& overlay, ActionHandler onAction) {
    current_ = overlay;
    handler_ = std::move(onAction);
    countdown_ = overlay.seconds;
}

void DesktopOverlayPresenter::Close() {
    current_.reset();
    handler_ = nullptr;
    countdown_ = 0;
}

// The title decides the form: exactly "Message" is an alert, any other title an advert. It is
// compared in English, before Word translates it.
bool DesktopOverlayPresenter::IsAdvert() const {
    return current_ && current_->title != "Message";
}

std::string DesktopOverlayPresenter::CountdownText() const {
    if (!current_ || current_->seconds <= 0) return {};
    // Rounds up, so 4.2 left reads 5, and never below 1. The small slack keeps 3.00005 at 3
    // instead of jumping to 4.
    const int s = std::max(1, static_cast<int>(std::ceil(countdown_ - 1e-4f)));
    if (!IsAdvert()) return {};
    std::string line = Word(current_->closesOnClick ? "Closes in %s s" : "Reward in %s s");
    // A translation without the placeholder is shown as it stands, with no number.
    if (const size_t at = line.find("%s"); at != std::string::npos)
        line.replace(at, 2, std::to_string(s));
    return line;
}

std::string DesktopOverlayPresenter::Word(std::string_view english) const {
    return words_ ? words_(english) : std::string(english);
}

DesktopOverlayPresenter::Layout DesktopOverlayPresenter::LayoutFor(int width, int height) const {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w, h) / 1080.0f;  // one pixel of a 1080-line screen
    Layout l;
    if (banner_) {
        const float bw = std::min(w * 0.5f, 900 * u), bh = 90 * u;
        l.banner = {(w - bw) * 0.5f, h - bh - 12 * u, bw, bh};
    }
    // The banner does not depend on an overlay, so it is placed before this return; the other
    // rectangles stay at their defaults.
    if (!current_) return l;
    const bool advert = IsAdvert();
    const float pw = std::min(w * 0.9f, (advert ? 1100 : 800) * u);
    const float ph = std::min(h * 0.9f, (advert ? 620 : 360) * u);
    l.panel = {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
    const float pad = 28 * u;
    const Rect& p = l.panel;
    if (advert) l.tag = {p.x + pad, p.yMax() - pad - 44 * u, 300 * u, 44 * u};
    const float btnW = (advert ? 250 : 220) * u, btnH = 70 * u;
    l.button = advert ? Rect{p.xMax() - pad - btnW, p.yMax() - pad - btnH, btnW, btnH}
                      : Rect{p.x + (p.width - btnW) * 0.5f, p.y + pad, btnW, btnH};
    // The title hangs from the top, the countdown or the button stands at the bottom, and the body
    // gets what is left. For an advert at 1920x1080 the panel spans y 230 to 850, the tag starts
    // at 778, the title fills 692 to 762, the countdown ends at 318, and the body runs from 334 to
    // 676.
    const float titleTop = advert ? l.tag.y - 16 * u : p.yMax() - pad;
    l.title = {p.x + pad, titleTop - 70 * u, p.width - 2 * pad, 70 * u};
    l.countdown = advert ? Rect{p.x + pad, p.y + pad, p.width - 2 * pad, 60 * u} : Rect{};
    const float bodyBottom = advert ? l.countdown.yMax() + 16 * u : l.button.yMax() + 16 * u;
    l.body = {p.x + pad, bodyBottom, p.width - 2 * pad, l.title.y - 16 * u - bodyBottom};
    return l;
}

void DesktopOverlayPresenter::Paint(UiPainter& p, int width, int height) const {
    const Layout l = LayoutFor(width, height);
    const float u = std::min(static_cast<float>(width), static_cast<float>(height)) / 1080.0f;
    // Text sizes scale with the screen but stop at 8 pixels: 30 at a shorter side of 216 would be
    // 6 and becomes 8.
    auto px = [u](float v) { return std::max(8, static_cast<int>(std::lround(v * u))); };
    // Painted before the shade, so an open panel dims the banner too.
    if (banner_) {
        p.Fill(l.banner, {0.96f, 0.93f, 0.78f, 0.95f});
        p.Frame(l.banner, std::max(1.0f, 3 * u), kEdge);
        p.Text(l.banner, Word("Advertisement"), px(40), kTagText);
    }
    if (!current_) return;
    p.Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, kShade);
    p.Fill(l.panel, kPanel);
    p.Frame(l.panel, std::max(1.0f, 4 * u), kEdge);
    if (IsAdvert()) {
        p.Fill(l.tag, kEdge);
        p.Text(l.tag, Word("Advertisement"), px(30), kTagText);
    }
    p.Text(l.title, Word(current_->title), px(52), kText);
    p.Text(l.body, Word(current_->text), px(36), kDim);
    if (const std::string c = CountdownText(); !c.empty()) {
        // The time gone as a bar along the top of the countdown, as a player's.
        const Rect track{l.countdown.x, l.countdown.yMax() - 8 * u, l.countdown.width, 8 * u};
        // With 10 seconds in all and 4 left the bar is 0.6 full; the clamp holds it within the
        // track if the time left exceeds the total.
        const float done = Mathf::Clamp01(1 - countdown_ / std::max(current_->seconds, 1e-3f));
        p.Fill(track, {1, 1, 1, 0.15f});
        p.Fill({track.x, track.y, track.width * done, track.height}, kEdge);
        p.Text({l.countdown.x, l.countdown.y, l.countdown.width, l.countdown.height - 8 * u}, c,
               px(40), kEdge);
    }
    p.Fill(l.button, IsAdvert() ? kButton : kOk);
    p.Text(l.button, Word(IsAdvert() ? "Close \u2715" : "OK"), px(36), kText);
}

bool DesktopOverlayPresenter::Pointer(Vec2 screen, bool pressed, int width, int height) {
    if (!current_) return false;
    // A release is swallowed as well, but only the press answers, so one click calls the handler
    // once.
    if (!pressed) return true;
    const OverlayAction a = LayoutFor(width, height).button.Contains(screen) ? OverlayAction::Close
                                                                             : OverlayAction::Click;
    // The answer may close this overlay and show the next: call a copy.
    ActionHandler h = handler_;
    if (h) h(a);
    return true;
}

}  // namespace eng
