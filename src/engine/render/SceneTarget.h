#pragma once
// The 3D scene drawn into a texture of its own, then put on the framebuffer
// that was bound by one full-screen pass: scaled up when the scene is drawn
// at fewer pixels than the window's, and with its edges smoothed by a
// filter that follows the brightness steps along each edge (four samples of
// multisampling cost a software driver far more than this one pass).

namespace eng {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a w x h colour and depth target; false (nothing bound) when none
    // can be made on this driver.
    bool Begin(int w, int h);
    // Draws the scene over the whole dstW x dstH framebuffer bound before
    // Begin, smoothing its edges when asked, and binds that framebuffer again.
    void End(int dstW, int dstH, bool smoothEdges);
    void Reset();

private:
    bool EnsureProgram();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned program_ = 0, copy_ = 0, vao_ = 0;
    int uTex_ = -1, uTexel_ = -1, uCopyTex_ = -1;
    int w_ = 0, h_ = 0;
    int prevFbo_ = 0;
    bool failed_ = false, programTried_ = false;
};

}  // namespace eng
