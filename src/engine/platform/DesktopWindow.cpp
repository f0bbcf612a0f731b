/*
 * Holds one SDL window and its OpenGL ES context, and wraps the SDL calls that size it, swap its
 * buffers and drain its events. Open and OpenOffscreen differ in flags and driver and then share
 * Create, which drops an earlier window first, so one object can be opened again. Present,
 * DrawableSize and WindowSize hand the window straight to SDL and need a successful open before
 * them. The mode, full-screen and vsync methods check for a window themselves.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace eng {

DesktopWindow::~DesktopWindow() {
    Destroy();
    // The video subsystem stays up for the rest of the process: shutting it
    // down unloads the GL driver, and the driver's own allocations would then
    // be reported as ours with no name to tell them by.
}

// The context goes before the window it was made for. Nulling both pointers makes a second call
// harmless, which matters because Create and the destructor both come here.
void DesktopWindow::Destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
    const unsigned flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return Create(title, width, height, flags, false, error);
}

// SDL picks its driver when the video subsystem starts, so the hint is set only before that. With
// video already up, the hidden window is made on the driver in use.
bool DesktopWindow::OpenOffscreen(int width, int height, std::string& error) {
    // Above SDL_VIDEODRIVER too: a headless run draws its screenshots even
    // where the environment names a display driver that can't start.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    return Create("offscreen", width, height, SDL_WINDOW_HIDDEN, false, error);
}

bool DesktopWindow::Create(const std::string& title, int width, int height, unsigned flags,
                           bool multisample, std::string& error) {
    Destroy();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // SDL chooses the window's pixel format from these attributes, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        // The window exists by now and has to go too, so that a failed open leaves both pointers
        // null.
        Destroy();
        return false;
    }
    samples_ = 0;
    // Reads back what the driver granted, which need not be the 4 asked for. Both openers pass
    // false, so they leave the count at 0.
    if (multisample) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    SDL_GL_SetSwapInterval(1);
    return true;
}

bool DesktopWindow::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Quitting is only noted here: the loop runs on until the queue is empty, and `onEvent`
        // gets the quit event as well.
        if (e.type == SDL_QUIT) open = false;
        if (onEvent) onEvent(e);
    }
    return open;
}

void DesktopWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void DesktopWindow::WindowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

std::vector<Resolution> DesktopWindow::DisplayModes() const {
    std::vector<Resolution> out;
    // SDL answers a negative index on failure, which becomes display 0. A failed mode count is
    // negative too, so the loop is skipped and the list stays empty.
    const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        // SDL gives a rate of 0 when it doesn't know it, and 60 takes its place. Modes that differ
        // only in pixel format compare equal here, so 1920 x 1080 at 60 is listed once, while the
        // same size at 144 is a second entry.
        Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    return out;
}

void DesktopWindow::ApplyResolution(const Resolution& r, bool fullScreen) {
    if (!window_) return;
    if (fullScreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, r.width, r.height, r.refreshRate, nullptr};
        SDL_DisplayMode got;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        // When no mode fits, the window keeps the display mode it had and still goes full screen.
        if (SDL_GetClosestDisplayMode(display, &want, &got))
            SDL_SetWindowDisplayMode(window_, &got);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
        return;
    }
    // Full screen ends first, so that the ratio below is measured on the window that is about to
    // be resized.
    SDL_SetWindowFullscreen(window_, 0);
    // The request is in pixels; the window is sized in points.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    WindowSize(ww, wh);
    DrawableSize(dw, dh);
    // Points per pixel: a window 800 points wide with a 1600 pixel drawable gives 0.5, so a
    // request for 1920 pixels becomes 960 points. A drawable of 0 would divide by zero, so the
    // ratio is then 1.
    const float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
    const float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
    SDL_SetWindowSize(
        window_, std::max(1, static_cast<int>(std::lround(static_cast<float>(r.width) * sx))),
        std::max(1, static_cast<int>(std::lround(static_cast<float>(r.height) * sy))));
}

void DesktopWindow::SetMouseLook(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void DesktopWindow::SetFullScreen(bool on) {
    // The desktop flavour leaves the display's mode alone, unlike the mode switch in
    // ApplyResolution.
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::fullScreen() const {
    // SDL's desktop full-screen flag includes this bit, so the test holds for both kinds of full
    // screen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopWindow::SetVsync(bool on) {
    if (window_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace eng
