#pragma once
// Draws a world with OpenGL ES 3.0 into the framebuffer that is bound: the
// primitive shapes from the main camera, lit by the sun (with its shadows)
// and a few lamps, the world-space interface and 3D texts among them, the
// outline highlights, then the overlay interface, painters (the services'
// overlays) and whatever GL overlays are attached. Needs a current GL
// context; every GL object is made on first use and remade after Reset(),
// which is what a lost context (phones lose them) calls for.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MsaaTarget.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/SceneScan.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/UiRenderer.h"

namespace eng {

class Camera;
class World;
struct Texture;

class Renderer {
public:
    // How edges are smoothed: not at all, by multisampling (a GPU's way), or
    // by a filter pass over the finished scene (a software driver's way).
    enum class Edges { Off, Multisample, PostFilter };
    struct Settings {
        bool shadows = true;
        int shadowResolution = 2048;
        float shadowDistance = 24;  // units the shadowed square reaches from its centre
        // Four filtered shadow taps a pixel (softer); one otherwise.
        bool softShadows = true;
        Edges edges = Edges::Multisample;
        // Samples a pixel when the framebuffer has none of its own (1: none).
        int antialiasSamples = 4;
        // The share of the window's pixels the 3D scene is drawn at (0.5 to
        // 1), scaled up to the window; the interface is always drawn sharp.
        float renderScale = 1;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(World& w, int width, int height);
    // Waits until everything asked of the driver is drawn.
    static void Finish();
    // Reads the framebuffer as RGBA rows from the top.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // Forgets every GL object without deleting them (their context is gone).
    void Reset();

    // Drawn after everything else, in order, with the GL state as they find it.
    using Overlay = std::function<void(World&, int width, int height)>;
    void AddOverlay(Overlay o) { overlays_.push_back(std::move(o)); }
    // Drawn over the interface, in screen pixels (the services' overlays).
    void AddPainter(UiRenderer::Painter p) { painters_.push_back(std::move(p)); }

    Settings settings;

    struct Stats {
        int drawCalls = 0;
        int objects = 0;
        int shadowCasters = 0;
        int shadowPasses = 0;  // 0 when the last frame's shadow map still held
        int outlined = 0;
        UiRenderer::Stats ui;
    };
    [[nodiscard]] const Stats& stats() const { return stats_; }
    [[nodiscard]] UiRenderer& ui() { return ui_; }

    // The GL texture for an image, uploaded on first use.
    unsigned TextureFor(const std::shared_ptr<const Texture>& t);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        Vec3 boundsMin, boundsMax;
    };
    bool EnsureReady();
    GpuMesh& MeshFor(MeshShape s);
    // How far the sun's shadows reach around `cam`.
    [[nodiscard]] float ShadowReach(const Camera& cam) const;
    void DrawShadows(const Camera& cam, Vec3 sunDir, Mat4& sunMatrix);
    void DrawOutlines(const Camera& cam, const Mat4& viewProj, int width, int height);
    void DrawMesh(const MeshRenderer& r, bool lit);
    void DrawScene(Camera* cam, int width, int height);

    // The scene shader's variants: textured (bit 0), unlit (bit 1), no,
    // one or four shadow taps (2 bits above), and the lamps that light it,
    // none to eight (above those).
    static int VariantKey(bool textured, bool unlit, int shadowTaps, int lamps = 0) {
        return (textured ? 1 : 0) | (unlit ? 2 : 0) | shadowTaps << 2 | lamps << 4;
    }
    // Whether any of the frame's lamps reaches some part of the surface.
    [[nodiscard]] bool LampsReach(const MeshRenderer& r, const Mat4& model);
    // Makes the variant current (built on first use, given the frame's
    // uniforms once a frame); false when it does not build.
    bool UseVariant(int key);

    bool ready_ = false;
    struct Uniforms {
        int model, viewProj, normalMat, color, tex, sunDir, sunColor, ambient, pointPos, pointColor,
            pointRange, cameraPos, fogColor, fogDensity, shadowMat, shadowMap, shadowTexel;
    } u_{};
    struct Variant {
        unsigned program = 0;
        bool tried = false;
        int64_t frame = -1;
        Uniforms u{};
    };
    std::array<Variant, 9 * 16> variants_{};
    int current_ = -1;
    struct FrameUniforms {
        int64_t number = 0;
        Mat4 viewProj, shadowMat;
        Vec3 cameraPos, sunDir, sunColor, ambient, fogColor;
        int lamps = 0;
        float pointPos[24] = {}, pointColor[24] = {}, pointRange[8] = {};
        float shadowTexel = 0;
        int shadowTaps = 0;  // 0 (no shadows), 1 (one tap) or 2 (four taps)
    } frame_;
    std::map<MeshShape, GpuMesh> meshes_;
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, unsigned>> textures_;
    unsigned white_ = 0;
    std::vector<Overlay> overlays_;
    std::vector<UiRenderer::Painter> painters_;
    SceneScan scan_;
    UiRenderer ui_;
    ShadowMap shadow_;
    // What the shadow map was drawn from (the resolution, then each caster's
    // shape and matrix from the sun), and the texture it was drawn into.
    std::vector<float> shadowKey_, lastShadowKey_;
    unsigned shadowKeyTexture_ = 0;
    OutlinePass outline_;
    MsaaTarget msaa_;
    SceneTarget target_;
    Stats stats_;
};

}  // namespace eng
