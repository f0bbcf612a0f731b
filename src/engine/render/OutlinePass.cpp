/*
 * Finds outline pixels by a search around each screen pixel, so an outline costs the same whatever
 * the shape's detail. A frame calls BeginMask, draws the shapes flat in MaskColor colours, then
 * calls Composite, which relies on the framebuffer and mask size that BeginMask stored. GL objects
 * are made on first use and need a current context.
 */
#include "engine/render/OutlinePass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GlShader.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 300 es
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The twelve samples of a ring are 30 degrees apart, 0.5236 in radians. Alpha turns back into
// pixels with half a pixel of rounding: width 2 is stored as 32, and 32 / 16 + 0.5 = 2.5 reaches
// ring 2 but not ring 3. Discarded pixels keep the scene's colour.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uMask;
out vec4 fragColor;
const int kMaxWidth = 8;
void main() {
    ivec2 here = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uMask, 0) - 1;
    if (texelFetch(uMask, here, 0).a > 0.0) discard;  // inside a shape
    // The nearest ring first: the first marked pixel whose width reaches here wins.
    for (int r = 1; r <= kMaxWidth; ++r) {
        float fr = float(r);
        for (int i = 0; i < 12; ++i) {
            float a = float(i) * 0.5235988;
            ivec2 p = clamp(here + ivec2(round(vec2(cos(a), sin(a)) * fr)), ivec2(0), top);
            vec4 m = texelFetch(uMask, p, 0);
            if (m.a > 0.0 && m.a * 255.0 / 16.0 + 0.5 >= fr) {
                fragColor = vec4(m.rgb, 1.0);
                return;
            }
        }
    }
    discard;
}
)";

}  // namespace

// Zero names are skipped, so a pass that was never used, or was Reset, makes no GL call here.
OutlinePass::~OutlinePass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (tex_) glDeleteTextures(1, &tex_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

Color OutlinePass::MaskColor(Color c, float width) {
    // 16 steps of alpha per pixel of width: 1 to 8 pixels fit in a byte.
    const float w = std::clamp(width, 1.0f, static_cast<float>(kMaxWidth));
    return {c.r, c.g, c.b, w * 16.0f / 255.0f};
}

// A failed build is remembered too, so a broken shader is not compiled again on each frame.
bool OutlinePass::EnsureProgram() {
    if (programTried_) return program_ != 0;
    programTried_ = true;
    program_ = GlShader::Build(kVertex, kFragment, "the outline shader");
    if (!program_) return false;
    uMask_ = glGetUniformLocation(program_, "uMask");
    glGenVertexArrays(1, &vao_);
    return true;
}

bool OutlinePass::BeginMask(int w, int h) {
    if (w <= 0 || h <= 0 || !EnsureProgram()) return false;
    // Kept for Composite, since the scene may itself be drawn into an offscreen target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo_);
    if (!tex_ || w != w_ || h != h_) {
        if (!tex_) glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        // Storage is made again only when the size changes; the framebuffer and texture names stay
        // the same.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        w_ = w;
        h_ = h;
        if (!fbo_) glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
            return false;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    // Blending would mix the width held in alpha with what is already there.
    glDisable(GL_BLEND);
    return true;
}

void OutlinePass::Composite(int x, int y, int w, int h) {
    // Restored before the early return, so an empty box doesn't leave the mask bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, w_ - x);
    h = std::min(h, h_ - y);
    if (w <= 0 || h <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glUniform1i(uMask_, 0);
    // Holds no attributes: the corners come from gl_VertexID.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);  // drawn into again next frame
    glDisable(GL_SCISSOR_TEST);
}

// Forgets the names without deleting them; the next BeginMask builds everything again.
void OutlinePass::Reset() {
    fbo_ = tex_ = program_ = vao_ = 0;
    w_ = h_ = 0;
    programTried_ = false;
}

}  // namespace eng
