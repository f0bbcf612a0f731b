/*
 * Redirects drawing into an offscreen colour texture and depth buffer, then puts the picture on
 * the framebuffer that was bound before. Begin remembers that framebuffer and End goes back to it,
 * so End may follow only a Begin that returned true. The programs and GL objects are made on first
 * use and kept; a failure is kept as well, until Reset clears it. Both calls need a current
 * context.
 */
#include "engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include "engine/render/GlShader.h"

namespace eng {

namespace {

// Needs no vertex buffer: vertices 0, 1 and 2 get p = (0,0), (2,0) and (0,2), which become clip
// positions (-1,-1), (3,-1) and (-1,3). Over the part inside the screen vUv runs from 0 to 1.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The edge filter: where the four diagonal neighbours differ in brightness,
// the edge runs across the steepest change; two and then four samples taken
// along it blend the stair steps, and the wider blend is kept only while it
// stays inside the brightness range of the neighbourhood (so fine detail and
// text are not smeared).
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uTexel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The neighbours are read texel by texel and the blends at level 0: a
    // software driver then skips the filtering and level work it would
    // otherwise do for every read.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uTex, 0) - 1;
    vec3 m = texelFetch(uTex, at, 0).rgb;
    float lnw = Luma(texelFetch(uTex, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    float lne = Luma(texelFetch(uTex, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
    float lsw = Luma(texelFetch(uTex, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    float lse = Luma(texelFetch(uTex, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
    float lm = Luma(m);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec2 uv = (vec2(at) + 0.5) * uTexel;
    vec3 a = 0.5 * (textureLod(uTex, uv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                    textureLod(uTex, uv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
    vec3 b = a * 0.5 + 0.25 * (textureLod(uTex, uv - dir * 0.5, 0.0).rgb +
                               textureLod(uTex, uv + dir * 0.5, 0.0).rgb);
    float lb = Luma(b);
    vec3 smoothed = (lb < lo || lb > hi) ? a : b;
    // Flat areas keep their own pixel.
    fragColor = vec4(hi - lo < max(0.0625, hi * 0.125) ? m : smoothed, 1.0);
}
)";

// Only scaled up (or copied as it is).
const char* kCopy = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (copy_) glDeleteProgram(copy_);
}

bool SceneTarget::EnsureProgram() {
    if (programTried_) return program_ != 0;
    programTried_ = true;
    program_ = GlShader::Build(kVertex, kFragment, "the edge filter");
    copy_ = GlShader::Build(kVertex, kCopy, "the scene copy");
    if (!program_ || !copy_) return false;
    uTex_ = glGetUniformLocation(program_, "uTex");
    uTexel_ = glGetUniformLocation(program_, "uTexel");
    uCopyTex_ = glGetUniformLocation(copy_, "uTex");
    // Holds no attributes; binding it keeps the full-screen draw apart from whatever arrays a mesh
    // left enabled.
    glGenVertexArrays(1, &vao_);
    return true;
}

// Sets no viewport and clears nothing, so the caller must see to both. A size of zero or less
// returns false without counting as a failure.
bool SceneTarget::Begin(int w, int h) {
    if (failed_ || w <= 0 || h <= 0) return false;
    if (!EnsureProgram()) {
        failed_ = true;
        return false;
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo_);
    // Storage is remade only when the size changes, under the same names; w_ and h_ are set only
    // once the framebuffer has proved complete.
    if (!fbo_ || w != w_ || h != h_) {
        if (!fbo_) {
            glGenFramebuffers(1, &fbo_);
            glGenTextures(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The earlier framebuffer goes back first, so the caller can still draw straight into
            // it.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
            failed_ = true;
            return false;
        }
        w_ = w;
        h_ = h;
    }
    // A texture that is both drawn into and bound for reading makes a
    // software driver finish its work at every draw call.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void SceneTarget::End(int dstW, int dstH, bool smoothEdges) {
    if (!smoothEdges) {
        // A plain copy, scaled: the driver's blit is far cheaper than a pass.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
        // Only colour goes across; GL does not allow the linear filter for a blit that includes
        // depth.
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, dstW, dstH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
    glViewport(0, 0, dstW, dstH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    if (smoothEdges) {
        glUseProgram(program_);
        glUniform1i(uTex_, 0);
        // One texel in texture coordinates: 1/1280 by 1/720 for a 1280 x 720 target. The filter's
        // direction is clamped to 8 texels and sampled up to half of it either way, so the blends
        // are taken at most 4 texels off along each axis.
        glUniform2f(uTexel_, 1.0f / static_cast<float>(w_), 1.0f / static_cast<float>(h_));
    } else {
        glUseProgram(copy_);
        glUniform1i(uCopyTex_, 0);
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Left off, the mask would also stop the next clear of a depth buffer. The depth test,
    // blending and culling stay off, so later drawing must turn on what it needs.
    glDepthMask(GL_TRUE);
}

// Deletes nothing: in a new context the old names could belong to other objects. Clearing both
// flags lets the next Begin build everything afresh.
void SceneTarget::Reset() {
    fbo_ = color_ = depth_ = program_ = copy_ = vao_ = 0;
    w_ = h_ = 0;
    failed_ = programTried_ = false;
}

}  // namespace eng
