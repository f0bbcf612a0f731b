#pragma once
// Smooth edges where the window has none of its own (SDL's offscreen
// screenshots, drivers that give no multisampled window): the frame is drawn
// into a multisampled colour and depth target of the screen's size, resolved
// into a plain one (a multisampled copy must match formats exactly, which a
// window's framebuffer need not), then copied into the framebuffer that was
// bound.

namespace eng {

class MsaaTarget {
public:
    MsaaTarget() = default;
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // Binds the target for a w x h frame; false (nothing bound) when the
    // bound framebuffer is multisampled already or no target can be made.
    bool Begin(int w, int h, int samples);
    // Resolves into the framebuffer that was bound before Begin, stretched
    // over dstW x dstH of it, and binds it again.
    void End(int dstW, int dstH);
    void Reset();

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int w_ = 0, h_ = 0, samples_ = 0;
    int prevFbo_ = 0;
    bool failed_ = false;
    bool checked_ = false;
};

}  // namespace eng
