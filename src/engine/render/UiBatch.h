#pragma once
// The interface's geometry for one frame: textured, tinted triangles in two
// passes, the world pass (world-space canvases and 3D texts, drawn in the 3D
// view with depth) and the screen pass (overlay canvases, drawn on top in
// screen pixels). Everything is collected first and sent to the GPU in one
// vertex buffer; consecutive triangles of one pass and one texture make one
// draw call, so only a change of picture breaks a batch.
//
// Textures are slots the collector hands out (0 is the glyph atlas, and
// kSolidSlot no texture at all: plain quads big enough on screen that reading
// the atlas's solid corner at each pixel would cost more than a batch); the
// GL texture of each slot is given at draw time, so building a frame needs
// no GL context.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class UiPass : uint8_t { World = 0, Screen = 1 };

class UiBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };
    // The slot of big plain quads of the screen pass, drawn by their colour
    // alone (no texture read).
    static constexpr uint32_t kSolidSlot = 0xffffffffu;
    struct Command {
        uint32_t slot;
        uint32_t first;  // vertex index within the pass
        uint32_t count;
    };

    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear();
    // Corners lower-left, upper-left, upper-right, lower-right; uvMin is the
    // lower-left corner's texture coordinate and uvMax the upper-right's.
    void Quad(UiPass pass, uint32_t slot, const Vec3 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
              Color c);
    void Triangle(UiPass pass, uint32_t slot, const Vec3 (&p)[3], const Vec2 (&uv)[3], Color c);

    [[nodiscard]] const std::vector<Vertex>& vertices(UiPass p) const {
        return passes_[static_cast<int>(p)].vertices;
    }
    [[nodiscard]] const std::vector<Command>& commands(UiPass p) const {
        return passes_[static_cast<int>(p)].commands;
    }
    [[nodiscard]] bool empty() const;

    // ---- GL (a current context) ----------------------------------------------
    // Sends both passes' vertices to the GPU in one buffer.
    void Upload();
    // Draws a pass with `matrix` taking its positions to clip space; `textures`
    // holds the GL texture of each slot. Returns the draw calls made.
    int Draw(UiPass pass, const Mat4& matrix, const std::vector<unsigned>& textures);
    // The context is gone: forget the GL objects without deleting them.
    void Reset();

private:
    struct Pass {
        std::vector<Vertex> vertices;
        std::vector<Command> commands;
    };
    static Vertex V(Vec3 p, Vec2 uv, const uint8_t (&c)[4]) {
        return {p.x, p.y, p.z, uv.x, uv.y, c[0], c[1], c[2], c[3]};
    }
    void Extend(Pass& p, uint32_t slot, uint32_t count);
    bool EnsureGl();

    Pass passes_[2];
    std::vector<Vertex> staging_;
    bool glTried_ = false;
    // One a pass (UiPass's order), then the one of kSolidSlot.
    struct Program {
        unsigned id = 0;
        int uMatrix = -1, uTex = -1;
    };
    Program programs_[3];  // and the big plain quads
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
};

}  // namespace eng
