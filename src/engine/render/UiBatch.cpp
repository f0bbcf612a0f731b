#include "engine/render/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GlShader.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// The world pass's: clear texels write no depth, so a 3D text's empty box
// hides nothing behind it.
const char* kWorldFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// The screen pass's: no depth there, and a clear texel blends to nothing,
// so nothing is discarded (a software driver pays for a discard at every
// pixel of the big panels).
const char* kScreenFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Big plain panels of the screen pass: their colour alone. A software
// driver pays for a texture read at every pixel, and a panel across the
// screen has hundreds of thousands of them.
const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Plain quads of the screen pass at least this many pixels big draw with
// the solid program; smaller ones stay in the batch of the texts around them.
constexpr float kSolidArea = 128 * 128;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

void UiBatch::Clear() {
    for (Pass& p : passes_) {
        p.vertices.clear();
        p.commands.clear();
    }
}

bool UiBatch::empty() const {
    return passes_[0].vertices.empty() && passes_[1].vertices.empty();
}

void UiBatch::Extend(Pass& p, uint32_t slot, uint32_t count) {
    if (!p.commands.empty() && p.commands.back().slot == slot) {
        p.commands.back().count += count;
        return;
    }
    p.commands.push_back({slot, static_cast<uint32_t>(p.vertices.size()) - count, count});
}

void UiBatch::Quad(UiPass pass, uint32_t slot, const Vec3 (&q)[4], Vec2 uvMin, Vec2 uvMax,
                   Color c) {
    const uint8_t col[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (col[3] == 0) return;
    if (pass == UiPass::Screen && slot == 0 && uvMin.x == uvMax.x && uvMin.y == uvMax.y) {
        // Its area from the diagonals, in the screen pass's pixels.
        const Vec3 d0 = q[2] - q[0], d1 = q[3] - q[1];
        if (0.5f * std::fabs(d0.x * d1.y - d0.y * d1.x) >= kSolidArea) slot = kSolidSlot;
    }
    Pass& p = passes_[static_cast<int>(pass)];
    const Vec2 ll = uvMin, ul{uvMin.x, uvMax.y}, ur = uvMax, lr{uvMax.x, uvMin.y};
    p.vertices.push_back(V(q[0], ll, col));
    p.vertices.push_back(V(q[1], ul, col));
    p.vertices.push_back(V(q[2], ur, col));
    p.vertices.push_back(V(q[0], ll, col));
    p.vertices.push_back(V(q[2], ur, col));
    p.vertices.push_back(V(q[3], lr, col));
    Extend(p, slot, 6);
}

void UiBatch::Triangle(UiPass pass, uint32_t slot, const Vec3 (&t)[3], const Vec2 (&uv)[3],
                       Color c) {
    const uint8_t col[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (col[3] == 0) return;
    Pass& p = passes_[static_cast<int>(pass)];
    for (int i = 0; i < 3; ++i) p.vertices.push_back(V(t[i], uv[i], col));
    Extend(p, slot, 3);
}

bool UiBatch::EnsureGl() {
    if (glTried_) return programs_[0].id != 0 && programs_[1].id != 0 && programs_[2].id != 0;
    glTried_ = true;
    const char* fragments[3] = {kWorldFragment, kScreenFragment, kSolidFragment};
    for (int i = 0; i < 3; ++i) {
        Program& p = programs_[i];
        p.id = GlShader::Build(kVertex, fragments[i], "the interface shader");
        if (!p.id) return false;
        p.uMatrix = glGetUniformLocation(p.id, "uMatrix");
        p.uTex = glGetUniformLocation(p.id, "uTex");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vboCapacity_ = 0;
    return true;
}

void UiBatch::Upload() {
    if (empty() || !EnsureGl()) return;
    staging_.clear();
    staging_.insert(staging_.end(), passes_[0].vertices.begin(), passes_[0].vertices.end());
    staging_.insert(staging_.end(), passes_[1].vertices.begin(), passes_[1].vertices.end());
    const size_t bytes = staging_.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Grown with room to spare, so a text that gets longer doesn't resize the
    // buffer every frame; given anew each frame (orphaned), so the driver
    // never waits for last frame's draws to let go of it.
    if (bytes > vboCapacity_) vboCapacity_ = std::max(bytes + bytes / 2, size_t{64} << 10);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

int UiBatch::Draw(UiPass pass, const Mat4& matrix, const std::vector<unsigned>& textures) {
    const Pass& p = passes_[static_cast<int>(pass)];
    if (p.commands.empty() || !EnsureGl()) return 0;
    const auto base = static_cast<GLint>(pass == UiPass::World ? 0 : passes_[0].vertices.size());
    const Program& solid = programs_[2];
    const Program& prog = programs_[static_cast<int>(pass)];
    glUseProgram(solid.id);
    glUniformMatrix4fv(solid.uMatrix, 1, GL_FALSE, matrix.m);
    glUseProgram(prog.id);
    glUniformMatrix4fv(prog.uMatrix, 1, GL_FALSE, matrix.m);
    glUniform1i(prog.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    int calls = 0;
    unsigned bound = ~0u;
    bool solidOn = false;
    for (const Command& c : p.commands) {
        const bool plain = c.slot == kSolidSlot;
        const unsigned tex = plain ? 0 : c.slot < textures.size() ? textures[c.slot] : 0;
        if (!tex && !plain) continue;
        if (plain != solidOn) {
            glUseProgram(plain ? solid.id : prog.id);
            solidOn = plain;
        }
        if (tex && tex != bound) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
        }
        glDrawArrays(GL_TRIANGLES, base + static_cast<GLint>(c.first),
                     static_cast<GLsizei>(c.count));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

void UiBatch::Reset() {
    glTried_ = false;
    for (Program& p : programs_) p = {};
    vao_ = vbo_ = 0;
    vboCapacity_ = 0;
}

}  // namespace eng
