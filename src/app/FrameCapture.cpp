/*
 * Draws the world and reads its pixels back at most once a frame, when a size or a row is first
 * asked for. Later calls in that frame share the same picture and size, even if the screen is
 * resized in between.
 */
#include "app/FrameCapture.h"

#include <epoxy/gl.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Renderer.h"

namespace app {

FrameCapture::FrameCapture(eng::World& w, eng::Renderer* renderer)
    : world_(w), renderer_(renderer) {}
// Defined here because the owned window and renderer are incomplete types in the header.
FrameCapture::~FrameCapture() = default;

void FrameCapture::Grab() const {
    if (grabbedFrame_ == world_.time().frameCount) return;
    grabbedFrame_ = world_.time().frameCount;
    w_ = eng::Screen::width();
    h_ = eng::Screen::height();
    eng::Renderer* r = renderer_;
    if (!r) {
        if (!offscreen_) {
            offscreen_ = std::make_unique<eng::DesktopWindow>();
            std::string err;
            if (!offscreen_->OpenOffscreen(w_, h_, err)) {
                eng::Debug::LogWarning("no offscreen drawing for screenshots (" + err +
                                       "): the picture is blank");
                pixels_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
                return;
            }
            ownRenderer_ = std::make_unique<eng::Renderer>();
            if (configure_) configure_(*ownRenderer_);
        }
        r = ownRenderer_.get();
    }
    r->Draw(world_, w_, h_);
    r->ReadPixels(w_, h_, pixels_);
}

int FrameCapture::width() const {
    Grab();
    return w_;
}

int FrameCapture::height() const {
    Grab();
    return h_;
}

// Four bytes a pixel: at 1280 wide, row 2 starts at byte 10240. y is not checked, and a later
// frame's grab may invalidate the pointer.
const uint8_t* FrameCapture::Row(int y) const {
    Grab();
    return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4;
}

}  // namespace app
