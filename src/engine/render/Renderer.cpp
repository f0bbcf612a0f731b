#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGeometry.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 wp = uModel * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * wp;
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uUnlit;
uniform int uUseTex;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
    vec4 base = uColor;
    if (uUseTex == 1) base *= texture(uTex, vUv);
    if (uUnlit == 1) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    // Half-Lambert keeps the side away from the sun readable indoors.
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * sun;
    for (int i = 0; i < 8; i++) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i] - vWorldPos;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.0001)), 0.0);
    }
    vec3 c = base.rgb * light;
    float fog = 1.0 - exp(-uFogDensity * length(vWorldPos - uCameraPos));
    fragColor = vec4(mix(c, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

unsigned Compile(GLenum kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(std::string("shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void NormalMatrix(const Mat4& m, float out[9]) {
    // Inverse transpose of the upper 3x3, so scaled objects light correctly.
    Mat4 inv = m.Inverse();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.at(c, r);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (!ready_) return;
    for (auto& [s, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [t, e] : textures_) glDeleteTextures(1, &e.second);
    glDeleteTextures(1, &white_);
    glDeleteProgram(program_);
}

void Renderer::Reset() {
    ready_ = false;
    program_ = 0;
    meshes_.clear();
    textures_.clear();
    white_ = 0;
}

bool Renderer::EnsureReady() {
    if (ready_) return program_ != 0;
    ready_ = true;
    unsigned vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("shader program does not link");
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    auto loc = [this](const char* n) { return glGetUniformLocation(program_, n); };
    u_ = {loc("uModel"),      loc("uViewProj"),   loc("uNormalMat"),  loc("uColor"),
          loc("uUnlit"),      loc("uUseTex"),     loc("uTex"),        loc("uSunDir"),
          loc("uSunColor"),   loc("uAmbient"),    loc("uPointCount"), loc("uPointPos"),
          loc("uPointColor"), loc("uPointRange"), loc("uCameraPos"),  loc("uFogColor"),
          loc("uFogDensity")};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return true;
}

Renderer::GpuMesh& Renderer::MeshFor(MeshShape s) {
    auto it = meshes_.find(s);
    if (it != meshes_.end()) return it->second;
    MeshGeometry g = MeshGeometry::Build(s);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint16_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    m.count = static_cast<int>(g.indices.size());
    return meshes_[s] = m;
}

unsigned Renderer::TextureFor(const std::shared_ptr<const Texture>& t) {
    if (!t) return white_;
    auto it = textures_.find(t.get());
    if (it != textures_.end()) {
        if (!it->second.first.expired()) return it->second.second;
        glDeleteTextures(1, &it->second.second);  // a new image at an old address
        textures_.erase(it);
    }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures_[t.get()] = {t, id};
    return id;
}

void Renderer::Draw(World& w, int width, int height) {
    stats_ = {};
    glViewport(0, 0, width, height);
    Camera* cam = Camera::main();
    Color sky = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam && EnsureReady()) {
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);  // quads and planes are seen from both sides
        glUseProgram(program_);
        Mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
        glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.m);
        Vec3 cp = cam->transform()->position();
        glUniform3f(u_.cameraPos, cp.x, cp.y, cp.z);

        // The sun: the first directional light; lamps: the nearest eight.
        Vec3 sunDir{0.3f, -1, 0.4f};
        Vec3 sunColor{0, 0, 0};
        std::vector<Light*> lamps;
        for (Light* l : w.FindObjectsOfType<Light>()) {
            if (!l->isActiveAndEnabled()) continue;
            if (l->type == LightType::Directional) {
                if (sunColor == Vec3{0, 0, 0}) {
                    sunDir = l->transform()->forward();
                    sunColor = Vec3{l->color.r, l->color.g, l->color.b} * l->intensity;
                }
            } else {
                lamps.push_back(l);
            }
        }
        std::sort(lamps.begin(), lamps.end(), [&](Light* a, Light* b) {
            return (a->transform()->position() - cp).SqrMagnitude() <
                   (b->transform()->position() - cp).SqrMagnitude();
        });
        if (lamps.size() > 8) lamps.resize(8);
        sunDir = sunDir.Normalized();
        glUniform3f(u_.sunDir, sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(u_.sunColor, sunColor.x, sunColor.y, sunColor.z);
        glUniform3f(u_.ambient, 0.25f + sky.r * 0.25f, 0.25f + sky.g * 0.25f,
                    0.27f + sky.b * 0.25f);
        float pos[24], col[24], range[8];
        for (size_t i = 0; i < lamps.size(); ++i) {
            Vec3 p = lamps[i]->transform()->position();
            pos[i * 3] = p.x;
            pos[i * 3 + 1] = p.y;
            pos[i * 3 + 2] = p.z;
            col[i * 3] = lamps[i]->color.r * lamps[i]->intensity;
            col[i * 3 + 1] = lamps[i]->color.g * lamps[i]->intensity;
            col[i * 3 + 2] = lamps[i]->color.b * lamps[i]->intensity;
            range[i] = std::max(lamps[i]->range, 0.01f);
        }
        glUniform1i(u_.pointCount, static_cast<int>(lamps.size()));
        if (!lamps.empty()) {
            auto n = static_cast<GLsizei>(lamps.size());
            glUniform3fv(u_.pointPos, n, pos);
            glUniform3fv(u_.pointColor, n, col);
            glUniform1fv(u_.pointRange, n, range);
        }
        glUniform3f(u_.fogColor, sky.r, sky.g, sky.b);
        glUniform1f(u_.fogDensity, 0.004f);
        glUniform1i(u_.tex, 0);
        glActiveTexture(GL_TEXTURE0);

        // Opaque first, then the see-through ones far to near.
        std::vector<MeshRenderer*> opaque, clear;
        for (MeshRenderer* r : w.FindObjectsOfType<MeshRenderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            Color c = r->material ? r->material->color : r->color;
            (c.a < 0.999f ? clear : opaque).push_back(r);
        }
        std::sort(clear.begin(), clear.end(), [&](MeshRenderer* a, MeshRenderer* b) {
            return (a->transform()->position() - cp).SqrMagnitude() >
                   (b->transform()->position() - cp).SqrMagnitude();
        });
        auto drawOne = [&](MeshRenderer* r) {
            Mat4 model = r->transform()->localToWorldMatrix();
            float nm[9];
            NormalMatrix(model, nm);
            glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
            glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, nm);
            const Material* mat = r->material.get();
            Color c = mat ? mat->color : r->color;
            glUniform4f(u_.color, c.r, c.g, c.b, c.a);
            glUniform1i(u_.unlit, (mat ? mat->unlit : r->unlit) ? 1 : 0);
            bool tex = mat && mat->texture;
            glUniform1i(u_.useTex, tex ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, tex ? TextureFor(mat->texture) : white_);
            GpuMesh& m = MeshFor(r->shape);
            glBindVertexArray(m.vao);
            glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
            ++stats_.objects;
        };
        glDisable(GL_BLEND);
        for (MeshRenderer* r : opaque) drawOne(r);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (MeshRenderer* r : clear) drawOne(r);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
    glDisable(GL_DEPTH_TEST);
    for (auto& o : overlays_) o(w, width, height);
}

void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads from the bottom row up; images are stored top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
}

}  // namespace eng
