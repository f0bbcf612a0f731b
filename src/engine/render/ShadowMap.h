#pragma once
// The sun's shadows: one depth picture of the shadow casters, seen from the
// sun over a square of ground ahead of the camera. The square follows the
// camera in steps of one texel, so shadow edges don't crawl as he walks.

#include "engine/core/Math.h"

namespace eng {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // World to the sun's clip space, for a camera at `eye` looking along
    // `forward`, covering `halfSize` units each way. Needs no GL.
    [[nodiscard]] static Mat4 SunMatrix(Vec3 eye, Vec3 forward, Vec3 sunDir, float halfSize,
                                        int resolution);

    // ---- GL (a current context) ----------------------------------------------
    // Binds the depth target, cleared, with its viewport. False when it can't be made.
    bool Begin(int resolution);
    // Draws one caster: `mvp` takes its positions (vertex attribute 0) to the sun's clip space.
    void Caster(const Mat4& mvp, unsigned vao, int indexCount);
    // Back to the framebuffer and viewport that were bound before Begin.
    void End();
    // The depth texture (compared on sampling), made 1 x 1 when shadows never ran.
    unsigned Texture();
    void Reset();

private:
    bool EnsureProgram();
    unsigned fbo_ = 0, depth_ = 0, program_ = 0;
    int uMvp_ = -1;
    int size_ = 0;
    bool programTried_ = false;
    int prevFbo_ = 0;
    int prevViewport_[4] = {};
};

}  // namespace eng
