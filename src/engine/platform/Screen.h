#pragma once
// The size of the game's screen in pixels. The desktop backend keeps it in
// step with the window's drawable size; headless runs use a fixed phone-sized
// landscape screen so layouts and hit tests are the same on every machine.

#include <vector>

namespace eng {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct Screen {
    static int width();
    static int height();
    static void SetSize(int w, int h);  // backends only
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static std::vector<Resolution> resolutions();
    static void SetResolutions(std::vector<Resolution> r);  // backends only
    static constexpr int kHeadlessWidth = 1920;
    static constexpr int kHeadlessHeight = 1080;
};

}  // namespace eng
