#pragma once
// Screenshots (the F10 key, the console's `screenshot`): the last frame as a
// PNG file at the path the player or the console gives. The frame comes from
// the renderer's CaptureSource. With no renderer registered (headless runs)
// a screenshot holds a plain frame of the screen's size in the clear colour,
// which is what a frame with nothing drawn in it looks like.

#include <string>

#include "engine/core/Math.h"

namespace eng {

class CaptureSource;

class ScreenCapture {
public:
    // The renderer registers its source, and clears it (null) before the
    // source goes away.
    static void SetSource(const CaptureSource* source);
    [[nodiscard]] static const CaptureSource* source();
    // The colour of an empty frame.
    static void SetClearColor(Color c);
    [[nodiscard]] static Color clearColor();

    // Writes the PNG; false when it could not, with the reason in the log
    // (and in `err`). A failed write leaves no partial file behind.
    static bool CaptureScreenshot(const std::string& path);
    static bool CaptureScreenshot(const std::string& path, std::string& err);
};

}  // namespace eng
