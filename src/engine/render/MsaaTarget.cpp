/*
 * Draws a frame into multisampled renderbuffers, then copies it out in two blits. Begin remembers
 * the bound framebuffer, makes or resizes its own targets and binds them. End belongs only after a
 * Begin that returned true: it resolves the samples, copies the result to the remembered
 * framebuffer and binds that again. Once failed_ is set, Begin returns false until Reset, and the
 * caller draws directly.
 */
#include "engine/render/MsaaTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng {

MsaaTarget::~MsaaTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
}

bool MsaaTarget::Begin(int w, int h, int samples) {
    if (failed_ || samples <= 1 || w <= 0 || h <= 0) return false;
    int already = 0;
    // This describes the framebuffer bound now, so it has to be asked before the target is bound.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &already);
    if (already > 0) return false;
    int most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 8 on a driver that allows 4 becomes 4. The clamped count is what gets stored
    // and compared below, so such a request doesn't rebuild the targets every frame.
    samples = std::min(samples, most);
    if (samples <= 1) return false;
    // Read on every Begin, before the binds below replace it, as End and the failure path both
    // return to it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo_);
    if (!fbo_ || w != w_ || h != h_ || samples != samples_) {
        if (!fbo_) {
            glGenFramebuffers(1, &fbo_);
            glGenRenderbuffers(1, &color_);
            glGenRenderbuffers(1, &depth_);
            glGenFramebuffers(1, &resolveFbo_);
            glGenRenderbuffers(1, &resolveColor_);
        }
        // The names are generated once; a new size or sample count only gives them new storage.
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (!resolveOk || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Not on this driver: draw straight into the framebuffer from now on.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
            failed_ = true;
            return false;
        }
        // Recorded only once both framebuffers are complete, so a matching size means usable
        // targets.
        w_ = w;
        h_ = h;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void MsaaTarget::End(int dstW, int dstH) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve can't scale, so both rectangles are the target's own size.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
    const bool same = dstW == w_ && dstH == h_;
    // The source now has one sample a pixel, so it may be stretched. Equal sizes copy pixel for
    // pixel; 1280 x 720 onto 1920 x 1080 is filtered.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, dstW, dstH, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
    // A driver that refuses the copy has shown nothing this frame; from the
    // next one on, frames go straight to the framebuffer. Asked once: asking
    // the driver every frame can stall it.
    if (!checked_) {
        checked_ = true;
        if (glGetError() != GL_NO_ERROR) failed_ = true;
    }
}

// Deletes nothing in GL, so it is meant for a context that is already gone. Clearing failed_ and
// checked_ lets the next context be tried afresh.
void MsaaTarget::Reset() {
    fbo_ = color_ = depth_ = 0;
    resolveFbo_ = resolveColor_ = 0;
    w_ = h_ = samples_ = 0;
    failed_ = false;
    checked_ = false;
}

}  // namespace eng
