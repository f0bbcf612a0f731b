#pragma once
// Draws a world with OpenGL ES 3.0 into the framebuffer that is bound: the
// primitive shapes from the main camera, lit by the sun and a few lamps,
// then whatever overlays are attached (the interface). Needs a current GL
// context; every GL object is made on first use and remade after Reset(),
// which is what a lost context (phones lose them) calls for.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class World;
struct Texture;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(World& w, int width, int height);
    // Reads the framebuffer as RGBA rows from the top.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // Forgets every GL object without deleting them (their context is gone).
    void Reset();

    // Drawn after the scene, in order (the interface adds one).
    using Overlay = std::function<void(World&, int width, int height)>;
    void AddOverlay(Overlay o) { overlays_.push_back(std::move(o)); }

    struct Stats {
        int drawCalls = 0;
        int objects = 0;
    };
    [[nodiscard]] const Stats& stats() const { return stats_; }

    // The GL texture for an image, uploaded on first use.
    unsigned TextureFor(const std::shared_ptr<const Texture>& t);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    bool EnsureReady();
    GpuMesh& MeshFor(MeshShape s);

    bool ready_ = false;
    unsigned program_ = 0;
    struct Uniforms {
        int model, viewProj, normalMat, color, unlit, useTex, tex, sunDir, sunColor, ambient,
            pointCount, pointPos, pointColor, pointRange, cameraPos, fogColor, fogDensity;
    } u_{};
    std::map<MeshShape, GpuMesh> meshes_;
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, unsigned>> textures_;
    unsigned white_ = 0;
    std::vector<Overlay> overlays_;
    Stats stats_;
};

}  // namespace eng
