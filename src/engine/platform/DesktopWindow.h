#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context, the same API the
// game uses on a phone. Its framebuffer is a plain one: the renderer smooths
// edges in targets of its own, so what a screenshot reads is what is shown.
// Without a display (or with SDL's offscreen driver) it still makes a real
// context for render tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // False, with the reason in `error`, when no window or context could be made.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // A hidden window on SDL's offscreen driver: a real GL ES context with no
    // display, for headless screenshots and render tests.
    bool OpenOffscreen(int width, int height, std::string& error);
    // Takes every waiting event, handing each to `onEvent`; false once the
    // player closed the window.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = nullptr);
    void Present();
    void DrawableSize(int& w, int& h) const;
    // In SDL's points, which differ from pixels on HiDPI screens.
    void WindowSize(int& w, int& h) const;
    // The display's modes, largest first (empty offscreen).
    [[nodiscard]] std::vector<Resolution> DisplayModes() const;
    // Resizes the window to a drawable of r's size, or switches the display
    // to r's mode in full screen.
    void ApplyResolution(const Resolution& r, bool fullScreen);
    // Hides the pointer and reports only its movement (mouse look), or gives it back.
    void SetMouseLook(bool on);
    // Full screen at the desktop's own resolution, or back to the window.
    void SetFullScreen(bool on);
    [[nodiscard]] bool fullScreen() const;
    // Waits for the display's refresh at each Present (vsync), or not.
    void SetVsync(bool on);
    [[nodiscard]] int samples() const { return samples_; }
    [[nodiscard]] SDL_Window* handle() const { return window_; }

private:
    bool Create(const std::string& title, int width, int height, unsigned flags, bool multisample,
                std::string& error);
    void Destroy();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int samples_ = 0;
};

}  // namespace eng
