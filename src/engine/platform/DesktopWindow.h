#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context, the same API the
// game uses on a phone. Without a display (or with SDL's offscreen driver)
// it still makes a real context for render tests.

#include <string>

struct SDL_Window;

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
    // Handles window events; false once the player closed the window.
    bool PumpEvents();
    void Present();
    void DrawableSize(int& w, int& h) const;
    [[nodiscard]] SDL_Window* handle() const { return window_; }

private:
    bool Create(const std::string& title, int width, int height, unsigned flags,
                std::string& error);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
