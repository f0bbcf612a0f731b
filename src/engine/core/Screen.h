#pragma once
// The size of the game's screen in pixels. The desktop backend keeps it in
// step with the window's drawable size; headless runs use a fixed phone-sized
// landscape screen so layouts and hit tests are the same on every machine.
//
// Game code asks for a resolution with SetResolution (the options menu, the
// low-resolution camera set-up). Headless, the screen takes the new size at
// once; the desktop backend also picks the request up with
// TakeResolutionRequest and resizes its window to match.

#include <optional>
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
    // The size the screen has now, at the refresh rate of the listed
    // resolution of that size (60 when it is not listed).
    static Resolution currentResolution();
    // Switches to w x h, full screen or not. Sizes below 1 become 1.
    static void SetResolution(int w, int h, bool fullScreen);
    // The last resolution asked for since the previous call (backends only).
    static std::optional<Resolution> TakeResolutionRequest();
    static constexpr int kHeadlessWidth = 1920;
    static constexpr int kHeadlessHeight = 1080;
};

}  // namespace eng
