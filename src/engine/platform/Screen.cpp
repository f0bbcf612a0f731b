/*
 * Keeps one screen state for the whole process behind static getters and setters, at the headless
 * size until SetSize replaces it.
 */
#include "engine/platform/Screen.h"

namespace eng {

namespace {
struct State {
    int w = Screen::kHeadlessWidth;
    int h = Screen::kHeadlessHeight;
    bool full = false;
    std::vector<Resolution> list{{Screen::kHeadlessWidth, Screen::kHeadlessHeight, 60}};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
void Screen::SetSize(int w, int h) {
    // Zero or negative sizes become 1, so a width or height read back can be divided by.
    S().w = w > 0 ? w : 1;
    S().h = h > 0 ? h : 1;
}
bool Screen::fullScreen() { return S().full; }
void Screen::SetFullScreen(bool on) { S().full = on; }
std::vector<Resolution> Screen::resolutions() { return S().list; }
void Screen::SetResolutions(std::vector<Resolution> r) { S().list = std::move(r); }

}  // namespace eng
