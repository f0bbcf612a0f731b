/*
 * Holds the process-wide screen size, full-screen flag, resolution list and pending resolution
 * request in one static state, made on first use. SetResolution changes the size at once and also
 * leaves a request, which TakeResolutionRequest hands over a single time; a later request replaces
 * an unread one.
 */
#include "engine/core/Screen.h"

namespace eng {

namespace {
struct State {
    int w = Screen::kHeadlessWidth;
    int h = Screen::kHeadlessHeight;
    bool full = false;
    std::vector<Resolution> list{{Screen::kHeadlessWidth, Screen::kHeadlessHeight, 60}};
    std::optional<Resolution> request;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().w;
}
int Screen::height() {
    return S().h;
}
void Screen::SetSize(int w, int h) {
    S().w = w > 0 ? w : 1;
    S().h = h > 0 ? h : 1;
}
bool Screen::fullScreen() {
    return S().full;
}
void Screen::SetFullScreen(bool on) {
    S().full = on;
}
std::vector<Resolution> Screen::resolutions() {
    return S().list;
}
void Screen::SetResolutions(std::vector<Resolution> r) {
    S().list = std::move(r);
}

Resolution Screen::currentResolution() {
    for (const Resolution& r : S().list)
        if (r.width == S().w && r.height == S().h) return r;
    return {S().w, S().h, 60};
}

void Screen::SetResolution(int w, int h, bool fullScreen) {
    SetSize(w, h);
    S().full = fullScreen;
    // Must follow SetSize, because currentResolution looks up the size just stored, already raised
    // to at least 1.
    S().request = currentResolution();
}

std::optional<Resolution> Screen::TakeResolutionRequest() {
    std::optional<Resolution> r = S().request;
    S().request.reset();
    return r;
}

}  // namespace eng
