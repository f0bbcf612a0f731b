#pragma once
// Screenshots of what the game shows. The picture is drawn when a shot is
// asked for: into the window's back buffer on the desktop (the frame's own
// drawing comes after and covers it), or into a hidden offscreen context
// made on the first shot of a headless run.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/CaptureSource.h"

namespace eng {
class World;
class Renderer;
class DesktopWindow;
}  // namespace eng

namespace app {

class FrameCapture : public eng::CaptureSource {
public:
    // `renderer` may be null in a headless run: one is made with the context.
    FrameCapture(eng::World& w, eng::Renderer* renderer);
    ~FrameCapture() override;
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    [[nodiscard]] const uint8_t* Row(int y) const override;
    // Called with the renderer a headless run makes, once its context is current.
    void SetConfigure(std::function<void(eng::Renderer&)> f) { configure_ = std::move(f); }

private:
    void Grab() const;
    eng::World& world_;
    eng::Renderer* renderer_;
    mutable std::unique_ptr<eng::DesktopWindow> offscreen_;
    mutable std::unique_ptr<eng::Renderer> ownRenderer_;
    mutable std::vector<uint8_t> pixels_;
    mutable int w_ = 0, h_ = 0;
    mutable int64_t grabbedFrame_ = -1;
    std::function<void(eng::Renderer&)> configure_;
};

}  // namespace app
