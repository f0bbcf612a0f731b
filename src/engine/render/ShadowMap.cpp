#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlShader.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// How far the sun's box reaches toward and away from the sun, about its centre.
constexpr float kDepthReach = 80;

}  // namespace

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (program_) glDeleteProgram(program_);
}

Mat4 ShadowMap::SunMatrix(Vec3 eye, Vec3 forward, Vec3 sunDir, float halfSize, int resolution) {
    const Vec3 f = sunDir.Normalized();
    const Vec3 up = std::fabs(f.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Vec3 r = Vec3::Cross(up, f).Normalized();
    const Vec3 u = Vec3::Cross(f, r);
    // Most of the square lies ahead, where the player looks.
    Vec3 flat{forward.x, 0, forward.z};
    flat = flat.Normalized();
    const Vec3 centre = eye + flat * (halfSize * 0.5f);
    // The square moves in steps of an eighth of its size, each a whole
    // number of the map's texels: its edges stay on the same texels (no
    // shimmer), and while the player walks within a step the map is the
    // same and is not drawn again.
    const float texel = 2 * halfSize / static_cast<float>(resolution > 0 ? resolution : 1);
    const float step = texel * std::max(1.0f, std::floor(halfSize / 8 / texel));
    const float cr = std::floor(Vec3::Dot(centre, r) / step) * step;
    const float cu = std::floor(Vec3::Dot(centre, u) / step) * step;
    const float cf = std::floor(Vec3::Dot(centre, f) / step) * step;
    Mat4 m;
    const Vec3 rows[3] = {r / halfSize, u / halfSize, f / kDepthReach};
    const float offs[3] = {-cr / halfSize, -cu / halfSize, -cf / kDepthReach};
    for (int i = 0; i < 3; ++i) {
        m.at(i, 0) = rows[i].x;
        m.at(i, 1) = rows[i].y;
        m.at(i, 2) = rows[i].z;
        m.at(i, 3) = offs[i];
    }
    return m;
}

bool ShadowMap::EnsureProgram() {
    if (programTried_) return program_ != 0;
    programTried_ = true;
    program_ = GlShader::Build(kVertex, kFragment, "the shadow shader");
    if (program_) uMvp_ = glGetUniformLocation(program_, "uMvp");
    return program_ != 0;
}

unsigned ShadowMap::Texture() {
    if (!depth_) {
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, sampling tells whether the reference depth is no greater than the
        // stored one, instead of giving the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        size_ = 1;
    }
    return depth_;
}

bool ShadowMap::Begin(int resolution) {
    if (!EnsureProgram()) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo_);
    glGetIntegerv(GL_VIEWPORT, prevViewport_);
    Texture();
    // New storage goes under the same texture name, so the framebuffer's attachment stays valid.
    if (size_ != resolution) {
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        size_ = resolution;
    }
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
            glDeleteFramebuffers(1, &fbo_);
            // Zeroed so that a later Begin tries again; unlike a failed shader, this is not
            // remembered.
            fbo_ = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution, resolution);
    // The clear obeys the depth mask, so writing must be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Pushed back a little, so lit faces don't shadow themselves in stripes;
    // no further, or a wall's steep faces let the sun in along its foot.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    glUseProgram(program_);
    return true;
}

// The vertex array must carry its index buffer, with 16-bit indices from offset 0.
void ShadowMap::Caster(const Mat4& mvp, unsigned vao, int indexCount) {
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.m);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

// The depth test, depth function and program stay as Begin left them.
void ShadowMap::End() {
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo_));
    glViewport(prevViewport_[0], prevViewport_[1], prevViewport_[2], prevViewport_[3]);
}

void ShadowMap::Reset() {
    fbo_ = depth_ = program_ = 0;
    size_ = 0;
    programTried_ = false;
}

}  // namespace eng
