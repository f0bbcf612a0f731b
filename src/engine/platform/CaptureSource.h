#pragma once
// Where a screenshot's pixels come from: the last frame the renderer
// finished. The renderer provides one and registers it with ScreenCapture.

#include <cstdint>

namespace eng {

class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    // Row y of the frame, top row first: width() pixels of 8-bit R, G, B, A.
    // Valid until the next frame is drawn.
    [[nodiscard]] virtual const uint8_t* Row(int y) const = 0;
};

}  // namespace eng
