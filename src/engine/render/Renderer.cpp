/*
 * Draws a World's frame with OpenGL: the sun's shadow map, opaque meshes, world-space UI,
 * see-through meshes, outlines, then screen UI and overlays. Draw scans the world once and chooses
 * the target; DrawScene fills frame_, and UseVariant hands it to each shader variant the first
 * time the frame needs that variant. Meshes, textures and variants are made on first use and
 * cached, so a GL context must be current. current_ stands for the program in use: code that lets
 * another one be bound must set it to -1 before the next UseVariant.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/render/GlShader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/Outline.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Attribute locations 0, 1 and 2 must agree with the pointers set in MeshFor. This source carries
// its own #version line, while the fragment source gets its from UseVariant, in front of the
// defines.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
uniform float uShadowTexel;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 wp = uModel * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    // Looked up a little off the surface, so a face never shadows itself.
    vShadow = uShadowMat * vec4(wp.xyz + normalize(vNormal) * uShadowTexel * 1.5, 1.0);
    gl_Position = uViewProj * wp;
}
)";

// Built in variants (the defines in front): with or without a texture, lit
// or not, with no, one or four shadow taps, and with the number of lamps
// that light it (none for a surface no lamp reaches), so the lamps' loop has
// no pass to spare. A software driver runs every
// line of a shader for every pixel whatever the branches say, so each
// surface runs only the code it needs.
const char* kFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;

float SunVisible() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz * 0.5 + 0.5;
    float edge = max(abs(p.x * 2.0 - 1.0), abs(p.y * 2.0 - 1.0));
    // Beyond the square (or the box's far end) the sun reaches everything.
    if (p.z >= 1.0 || edge >= 1.0) return 1.0;
    float z = p.z - 0.0005;
#if SHADOW_TAPS == 1
    // One filtered tap blends the four nearest texels of the map already.
    float s = texture(uShadowMap, vec3(p.xy, z));
#else
    // Four filtered taps: softer edges from a single map.
    float t = 1.0 / float(textureSize(uShadowMap, 0).x);
    float s = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, z)));
#endif
    // Fade out toward the square's rim, so its border never shows as a line.
    return mix(s, 1.0, smoothstep(0.85, 1.0, edge));
#endif
}

void main() {
    vec4 base = uColor;
#if TEXTURED
    base *= texture(uTex, vUv);
#endif
#if UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
    if (sun > 0.0) sun *= SunVisible();
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * sun;
#if LAMPS > 0
    for (int i = 0; i < LAMPS; i++) {
        vec3 d = uPointPos[i] - vWorldPos;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.0001)), 0.0);
    }
#endif
    vec3 c = base.rgb * light;
    float fog = 1.0 - exp(-uFogDensity * length(vWorldPos - uCameraPos));
    fragColor = vec4(mix(c, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
#endif
}
)";

void NormalMatrix(const Mat4& m, float out[9]) {
    // Inverse transpose of the upper 3x3, so scaled objects light correctly.
    Mat4 inv = m.Inverse();
    // GL wants columns one after another, so out[c * 3 + r] is row r, column c; filling it from
    // inv.at(c, r) does the transposing. A scale of 2 along x leaves 0.5 in the first place, and
    // the shader normalizes the result.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.at(c, r);
}

// A material's colour replaces the renderer's own rather than tinting it. The alpha found here
// also decides whether a mesh is sorted as see-through and whether it casts a shadow.
Color SurfaceColor(const MeshRenderer& r) {
    return r.material ? r.material->color : r.color;
}

// Closed shapes show only their outer faces, so the inner ones are skipped;
// quads and planes are seen from both sides.
bool Closed(MeshShape s) {
    return s != MeshShape::Plane && s != MeshShape::Quad;
}

// Back faces culled for closed shapes only, with the state changed only when it must.
class FaceCulling {
public:
    // Culling is switched off here so that GL agrees with on_, whatever state was left before.
    // Which side gets culled is up to the caller's glCullFace.
    FaceCulling() { glDisable(GL_CULL_FACE); }
    void For(MeshShape s) {
        const bool want = Closed(s);
        if (want == on_) return;
        on_ = want;
        if (on_)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    // Leaving the scope turns culling off again, so what is drawn next, such as the world-space
    // UI, doesn't inherit it from the last closed shape.
    ~FaceCulling() { glDisable(GL_CULL_FACE); }
    FaceCulling(const FaceCulling&) = delete;
    FaceCulling& operator=(const FaceCulling&) = delete;

private:
    bool on_ = false;
};

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // After Reset, or when nothing was ever drawn, there are no GL names to delete and no GL call
    // is made. Otherwise the context that made them must still be current.
    if (!ready_) return;
    for (auto& [s, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [t, e] : textures_) glDeleteTextures(1, &e.second);
    glDeleteTextures(1, &white_);
    for (Variant& v : variants_)
        if (v.program) glDeleteProgram(v.program);
}

void Renderer::Finish() {
    // Blocks until GL has carried out all commands given so far, so a clock read afterwards
    // includes the drawing itself.
    glFinish();
}

// Forgets the GL names without deleting them, as fits a context that is already gone: the same
// numbers could belong to other objects in a new one. The next Draw builds everything again, the
// shadow map included, because its key is dropped too.
void Renderer::Reset() {
    ready_ = false;
    variants_ = {};
    current_ = -1;
    meshes_.clear();
    textures_.clear();
    white_ = 0;
    ui_.Reset();
    shadow_.Reset();
    lastShadowKey_.clear();
    shadowKeyTexture_ = 0;
    outline_.Reset();
    msaa_.Reset();
    target_.Reset();
}

bool Renderer::EnsureReady() {
    // ready_ is set before the first build, so a failure isn't tried again each frame. Later calls
    // just report whether the plain variant (no texture, lit, no shadows, no lamps) has a program.
    if (ready_) return variants_[VariantKey(false, false, 0)].program != 0;
    ready_ = true;
    if (!UseVariant(VariantKey(false, false, 0))) return false;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return true;
}

// Makes the variant for `key` current, building it on first use. Bit 0 of the key is the texture,
// bit 1 unlit, bits 2 and 3 the shadow mode, and the rest the number of lamps. Key 41 (binary
// 101001) is textured and lit, with shadow mode 2, which means four taps, and two lamps. False
// means there is no program and the caller must not draw with it.
bool Renderer::UseVariant(int key) {
    if (key == current_) return true;
    Variant& v = variants_[static_cast<size_t>(key)];
    if (!v.tried) {
        // Marked before the build, so a variant that fails to compile costs one attempt and not
        // one for every object in every frame.
        v.tried = true;
        const std::string defines = "#version 300 es\n#define TEXTURED " + std::to_string(key & 1) +
                                    "\n#define UNLIT " + std::to_string((key >> 1) & 1) +
                                    "\n#define SHADOW_TAPS " +
                                    std::to_string((key >> 2 & 3) == 2 ? 4 : key >> 2 & 3) +
                                    "\n#define LAMPS " + std::to_string(key >> 4) + "\n";
        // GLSL wants #version ahead of everything but comments and blanks, so the defines go after
        // it and the shared source comes last.
        const std::string fragment = defines + kFragment;
        v.program = GlShader::Build(kVertex, fragment.c_str(), "the scene shader");
        if (!v.program) return false;
        auto loc = [&v](const char* n) { return glGetUniformLocation(v.program, n); };
        // The order must follow the fields of the uniform struct. A uniform that a variant
        // compiles away has location -1, which glUniform calls ignore, so the uploads below need
        // no case for each variant.
        v.u = {loc("uModel"),      loc("uViewProj"),   loc("uNormalMat"),  loc("uColor"),
               loc("uTex"),        loc("uSunDir"),     loc("uSunColor"),   loc("uAmbient"),
               loc("uPointPos"),   loc("uPointColor"), loc("uPointRange"), loc("uCameraPos"),
               loc("uFogColor"),   loc("uFogDensity"), loc("uShadowMat"),  loc("uShadowMap"),
               loc("uShadowTexel")};
    }
    if (!v.program) return false;
    glUseProgram(v.program);
    current_ = key;
    u_ = v.u;
    // The stamp limits the upload to one per variant and frame. Uniforms belong to their program,
    // so switching back to a variant later in the frame finds its values still there.
    if (v.frame != frame_.number) {
        // The frame's camera, sun, lamps and fog, given to each variant once a frame.
        v.frame = frame_.number;
        const FrameUniforms& f = frame_;
        glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, f.viewProj.m);
        glUniform3f(u_.cameraPos, f.cameraPos.x, f.cameraPos.y, f.cameraPos.z);
        glUniform3f(u_.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
        glUniform3f(u_.sunColor, f.sunColor.x, f.sunColor.y, f.sunColor.z);
        glUniform3f(u_.ambient, f.ambient.x, f.ambient.y, f.ambient.z);
        if (f.lamps > 0) {
            glUniform3fv(u_.pointPos, f.lamps, f.pointPos);
            glUniform3fv(u_.pointColor, f.lamps, f.pointColor);
            glUniform1fv(u_.pointRange, f.lamps, f.pointRange);
        }
        glUniform3f(u_.fogColor, f.fogColor.x, f.fogColor.y, f.fogColor.z);
        glUniform1f(u_.fogDensity, 0.004f);
        // Unit 0 holds the surface's image and unit 1 the shadow map. The two samplers differ in
        // type, and GL refuses to draw when such samplers share a unit.
        glUniform1i(u_.tex, 0);
        glUniform1i(u_.shadowMap, 1);
        glUniformMatrix4fv(u_.shadowMat, 1, GL_FALSE, f.shadowMat.m);
        glUniform1f(u_.shadowTexel, f.shadowTexel);
    }
    return true;
}

// Uploads a shape the first time it is asked for. LampsReach and DrawOutlines call it just for the
// bounds. A first call leaves no vertex array bound, so callers must bind theirs after it, as
// DrawMesh does.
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
    // The index buffer's binding is recorded in the vertex array, so it has to be made while that
    // array is bound. Draw calls then need to bind the array alone.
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
    m.boundsMin = g.BoundsMin();
    m.boundsMax = g.BoundsMax();
    return meshes_[s] = m;
}

// Gives the GL texture for an image, uploading it on first use, or the white one for null. The
// cache goes by address and holds no ownership: the weak reference beside each id tells whether
// the image uploaded from that address is still alive.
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
    // A row of RGBA bytes is a multiple of four long, so it fits GL's default unpack alignment at
    // any width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures_[t.get()] = {t, id};
    return id;
}

// Tells whether at least one of the frame's lamps can light this object, so frame_ must be filled
// first. An unscaled unit box has half-extents of 0.5 and gets a radius of 1.5, though its corners
// are 0.87 from the centre: the test may keep a lamp too many, but doesn't lose one.
bool Renderer::LampsReach(const MeshRenderer& r, const Mat4& model) {
    if (frame_.lamps == 0) return false;
    // The mesh's box in the world, bounded by a sphere: a lamp whose range
    // ends before that sphere lights no pixel of it (its light falls to
    // nothing at the range's end).
    const GpuMesh& m = MeshFor(r.shape);
    const Vec3 half = (m.boundsMax - m.boundsMin) * 0.5f;
    const Vec3 centre = model.MultiplyPoint((m.boundsMin + m.boundsMax) * 0.5f);
    // The half-extents as the model stretches them, summed: never short.
    const float radius = model.MultiplyVector({half.x, 0, 0}).Magnitude() +
                         model.MultiplyVector({0, half.y, 0}).Magnitude() +
                         model.MultiplyVector({0, 0, half.z}).Magnitude();
    for (int i = 0; i < frame_.lamps; ++i) {
        const Vec3 p{frame_.pointPos[i * 3], frame_.pointPos[i * 3 + 1],
                     frame_.pointPos[i * 3 + 2]};
        const float reach = frame_.pointRange[i] + radius;
        // Squares are compared to save a root, and the slight slack keeps rounding from dropping a
        // lamp right at the limit.
        if ((p - centre).SqrMagnitude() < reach * reach * 1.0001f + 1e-4f) return true;
    }
    return false;
}

// With `lit`, picks the variant and sets colour and image. Without it, the caller must have chosen
// the program and set the colour already, as DrawOutlines does for its mask; just the matrices and
// the shape are handled here.
void Renderer::DrawMesh(const MeshRenderer& r, bool lit) {
    const Mat4 model = r.transform()->localToWorldMatrix();
    if (lit) {
        const Material* mat = r.material.get();
        const bool tex = mat && mat->texture;
        const bool unlit = mat ? mat->unlit : r.unlit;
        // It is all of the frame's lamps or none: an object that one lamp reaches runs the loop
        // over all of them. So a frame needs two lamp counts at most, which keeps the number of
        // variants down.
        const int lamps = !unlit && LampsReach(r, model) ? frame_.lamps : 0;
        if (!UseVariant(VariantKey(tex, unlit, unlit ? 0 : frame_.shadowTaps, lamps))) return;
        const Color c = SurfaceColor(r);
        glUniform4f(u_.color, c.r, c.g, c.b, c.a);
        if (tex) glBindTexture(GL_TEXTURE_2D, TextureFor(mat->texture));
    }
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, nm);
    GpuMesh& m = MeshFor(r.shape);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

// A camera's own positive distance wins over the general setting. The sun's matrix and the texel
// size both take their reach from here, so they stay in step.
float Renderer::ShadowReach(const Camera& cam) const {
    return cam.shadowDistance > 0 ? cam.shadowDistance : settings.shadowDistance;
}

// Brings the shadow map up to date, or leaves it when nothing changed. Either way sunMatrix
// receives the matrix that DrawScene passes on to the shader for looking the map up.
void Renderer::DrawShadows(const Camera& cam, Vec3 sunDir, Mat4& sunMatrix) {
    const int res = std::clamp(settings.shadowResolution, 256, 4096);
    sunMatrix = ShadowMap::SunMatrix(cam.transform()->position(), cam.transform()->forward(),
                                     sunDir, ShadowReach(cam), res);
    // The casters as the sun sees them. When they and the sun's square are
    // all where they were for the map drawn last, that map is still right
    // and is used again: a still scene costs no shadow pass.
    thread_local std::vector<std::pair<MeshShape, Mat4>> casters;
    casters.clear();
    for (const MeshRenderer* r : scan_.meshes) {
        // See-through things and lamps let the sun through.
        if (!r->castShadows || SurfaceColor(*r).a < 0.999f) continue;
        if (r->material ? r->material->unlit : r->unlit) continue;
        casters.emplace_back(r->shape, sunMatrix * r->transform()->localToWorldMatrix());
    }
    stats_.shadowCasters = static_cast<int>(casters.size());
    // The key is the resolution, then 17 floats for each caster: its shape and its matrix as the
    // sun sees it. Three casters make 1 + 3 * 17 = 52 floats. As the sun's matrix is multiplied
    // in, a turned sun or a shifted square changes the key as well.
    shadowKey_.clear();
    auto add = [this](const float* f, size_t n) { shadowKey_.insert(shadowKey_.end(), f, f + n); };
    const auto fres = static_cast<float>(res);
    add(&fres, 1);
    for (const auto& [shape, mvp] : casters) {
        const auto s = static_cast<float>(static_cast<int>(shape));
        add(&s, 1);
        add(mvp.m, 16);
    }
    // Compared bit for bit: the same floats, the same map.
    if (shadow_.Texture() == shadowKeyTexture_ && shadowKey_.size() == lastShadowKey_.size() &&
        std::memcmp(shadowKey_.data(), lastShadowKey_.data(), shadowKey_.size() * sizeof(float)) ==
            0)
        return;
    // Cleared before drawing, so a pass that can't begin doesn't leave the texture's name recorded
    // as holding a finished map.
    shadowKeyTexture_ = 0;
    if (!shadow_.Begin(res)) {
        sunMatrix = Mat4{};
        return;
    }
    glCullFace(GL_BACK);
    {
        FaceCulling cull;
        for (const auto& [shape, mvp] : casters) {
            GpuMesh& m = MeshFor(shape);
            cull.For(shape);
            shadow_.Caster(mvp, m.vao, m.count);
        }
    }
    shadow_.End();
    ++stats_.shadowPasses;
    // The key is kept after the map is drawn, not before. Swapping leaves both vectors their
    // memory, so later frames seldom allocate.
    lastShadowKey_.swap(shadowKey_);
    shadowKeyTexture_ = shadow_.Texture();
}

// Collects the enabled meshes under each outlined object, finds the screen box around them, draws
// them flat into the mask and has the outlines laid over that box. Width and height are those of
// the target being drawn to, which is smaller than the window at a reduced scale.
void Renderer::DrawOutlines(const Camera&, const Mat4& viewProj, int width, int height) {
    thread_local std::vector<std::pair<const MeshRenderer*, Color>> shapes;
    shapes.clear();
    for (const Outline* o : scan_.outlines)
        for (const MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>())
            if (r->enabled()) shapes.push_back({r, OutlinePass::MaskColor(o->color, o->width)});
    if (shapes.empty()) return;

    // The screen box of every outlined shape, from its corners.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool behind = false;
    for (const auto& [r, c] : shapes) {
        const GpuMesh& m = MeshFor(r->shape);
        const Mat4 mvp = viewProj * r->transform()->localToWorldMatrix();
        // The bits of k choose the low or high end of each axis: k = 5 (binary 101) takes the high
        // x, the low y and the high z.
        for (int k = 0; k < 8; ++k) {
            const Vec3 p{k & 1 ? m.boundsMax.x : m.boundsMin.x,
                         k & 2 ? m.boundsMax.y : m.boundsMin.y,
                         k & 4 ? m.boundsMax.z : m.boundsMin.z};
            const float cx =
                mvp.at(0, 0) * p.x + mvp.at(0, 1) * p.y + mvp.at(0, 2) * p.z + mvp.at(0, 3);
            const float cy =
                mvp.at(1, 0) * p.x + mvp.at(1, 1) * p.y + mvp.at(1, 2) * p.z + mvp.at(1, 3);
            const float cw =
                mvp.at(3, 0) * p.x + mvp.at(3, 1) * p.y + mvp.at(3, 2) * p.z + mvp.at(3, 3);
            // A corner level with the camera or behind it has no usable screen position, since
            // dividing by such a w blows up or mirrors it. One is enough to make the box the whole
            // screen.
            if (cw <= kEpsilon) {
                behind = true;
                continue;
            }
            // From -1..1 to pixels: at a width of 1280, a cx / cw of 0.5 becomes 0.75 * 1280 =
            // 960.
            const float sx = (cx / cw * 0.5f + 0.5f) * static_cast<float>(width);
            const float sy = (cy / cw * 0.5f + 0.5f) * static_cast<float>(height);
            x0 = std::min(x0, sx);
            y0 = std::min(y0, sy);
            x1 = std::max(x1, sx);
            y1 = std::max(y1, sy);
        }
    }
    if (behind) x0 = y0 = 0, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
    // An outline lies outside its shape, so the box grows by the widest one allowed plus a pixel
    // to spare for the rounding down further on.
    const float pad = OutlinePass::kMaxWidth + 1;
    x0 = std::max(x0 - pad, 0.0f);
    y0 = std::max(y0 - pad, 0.0f);
    x1 = std::min(x1 + pad, static_cast<float>(width));
    y1 = std::min(y1 + pad, static_cast<float>(height));
    // Every shape is off the screen. Leaving before BeginMask means there is no framebuffer to put
    // back.
    if (x1 <= x0 || y1 <= y0) return;

    if (!outline_.BeginMask(width, height)) return;
    current_ = -1;
    if (!UseVariant(VariantKey(false, true, 0))) return;
    for (const auto& [r, c] : shapes) {
        // DrawMesh sets no colour when `lit` is false, so the mask colour, with the width in its
        // alpha, is set here for each shape.
        glUniform4f(u_.color, c.r, c.g, c.b, c.a);
        DrawMesh(*r, false);
    }
    glBindVertexArray(0);
    stats_.outlined = static_cast<int>(shapes.size());
    outline_.Composite(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0) + 1,
                       static_cast<int>(y1 - y0) + 1);
}

// Draws the whole frame into the framebuffer bound on entry. The scan comes first because the UI,
// the lights, the meshes and the outlines are all read from it. Without a main camera the frame is
// a dark background with the screen UI and the overlays.
void Renderer::Draw(World& w, int width, int height) {
    stats_ = {};
    scan_.Collect(w);
    Camera* cam = Camera::main();
    // The UI gets the full window size and not the scaled one, so its layout doesn't depend on the
    // render scale.
    ui_.Build(scan_.canvases, scan_.texts, painters_, cam, width, height);

    // The 3D scene goes to a target of its own when its edges are smoothed
    // or it is drawn at fewer pixels; straight to the framebuffer otherwise.
    const float scale = std::clamp(settings.renderScale, 0.5f, 1.0f);
    // Adding a half rounds to the nearest pixel: 1366 * 0.75 = 1024.5 becomes 1025. The floor of 1
    // keeps a tiny window from asking for an empty target.
    int sw = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
    int sh = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    const bool scaled = sw != width || sh != height;
    bool msaa = false, target = false;
    // Multisampling goes first and takes care of the scale as well. If it can't begin, a plain
    // target is needed just for the filter or a reduced scale; at full size the scene goes
    // straight to the framebuffer.
    if (settings.edges == Edges::Multisample) msaa = msaa_.Begin(sw, sh, settings.antialiasSamples);
    if (!msaa && (settings.edges == Edges::PostFilter || scaled)) target = target_.Begin(sw, sh);
    // With no target of its own the scene must fill the window, or it would cover just a corner of
    // it.
    if (!msaa && !target) sw = width, sh = height;

    glViewport(0, 0, sw, sh);
    Color sky = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask: with writes left off, the last frame's depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool ready = EnsureReady();
    if (ready) ui_.Upload();
    if (cam && ready) DrawScene(cam, sw, sh);
    glDisable(GL_DEPTH_TEST);
    // At most one of the two is in use. Each must end before the screen UI is drawn, so that the
    // UI lands on the window's framebuffer at full size, neither scaled nor filtered.
    if (msaa) msaa_.End(width, height);
    if (target) target_.End(width, height, settings.edges == Edges::PostFilter);
    glViewport(0, 0, width, height);
    if (ready) ui_.DrawScreen(width, height);
    for (auto& o : overlays_) o(w, width, height);
    stats_.ui = ui_.stats();
    stats_.drawCalls += stats_.ui.drawCalls;
}

// Draws the 3D part into the bound target. Needs a camera and a successful EnsureReady. The sun
// and the lamps are gathered first, then the shadow map is drawn, because frame_ takes the sun's
// matrix from that step.
void Renderer::DrawScene(Camera* cam, int width, int height) {
    const Color sky = cam->backgroundColor;
    const Vec3 cp = cam->transform()->position();
    // The sun: the first directional light; lamps: the nearest eight.
    Vec3 sunDir{0.3f, -1, 0.4f};
    // Black until a directional light is found: without one the shader adds no sunlight and the
    // shadow pass is skipped, and the direction above is just a valid vector to normalize.
    Vec3 sunColor{0, 0, 0};
    bool haveSun = false;
    thread_local std::vector<Light*> lamps;
    lamps.clear();
    for (Light* l : scan_.lights) {
        if (l->type == LightType::Directional) {
            if (!haveSun) {
                haveSun = true;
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
    // The shader's lamp arrays hold eight entries, so more would overrun them. Near means near the
    // camera, whatever a lamp's range or brightness.
    if (lamps.size() > 8) lamps.resize(8);
    sunDir = sunDir.Normalized();

    Mat4 sunMatrix;
    const bool shadows = settings.shadows && haveSun && sunColor.SqrMagnitude() > 0;
    // The map is read from unit 1 by the scene and drawn into by the shadow
    // pass: bound to both at once, a software driver finishes its work at
    // every draw call.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    if (shadows) DrawShadows(*cam, sunDir, sunMatrix);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    const Mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    FrameUniforms& f = frame_;
    // A new number makes every variant's stamp out of date, so each uploads the values below when
    // it is next used.
    ++f.number;
    f.viewProj = viewProj;
    f.cameraPos = cp;
    f.sunDir = sunDir;
    f.sunColor = sunColor;
    // A quarter of the sky's colour on top of a fixed base: a sky red of 0.4 gives 0.25 + 0.1 =
    // 0.35. The base keeps shaded sides visible under a black sky.
    f.ambient = {0.25f + sky.r * 0.25f, 0.25f + sky.g * 0.25f, 0.27f + sky.b * 0.25f};
    f.fogColor = {sky.r, sky.g, sky.b};
    f.lamps = static_cast<int>(lamps.size());
    for (size_t i = 0; i < lamps.size(); ++i) {
        Vec3 p = lamps[i]->transform()->position();
        f.pointPos[i * 3] = p.x;
        f.pointPos[i * 3 + 1] = p.y;
        f.pointPos[i * 3 + 2] = p.z;
        f.pointColor[i * 3] = lamps[i]->color.r * lamps[i]->intensity;
        f.pointColor[i * 3 + 1] = lamps[i]->color.g * lamps[i]->intensity;
        f.pointColor[i * 3 + 2] = lamps[i]->color.b * lamps[i]->intensity;
        // The shader divides by the range, so zero and negative ones are raised to a small
        // positive value.
        f.pointRange[i] = std::max(lamps[i]->range, 0.01f);
    }
    f.shadowMat = sunMatrix;
    // The sun's square is twice the reach across, so this is a texel's size in the world: a reach
    // of 40 on a map of 2048 gives 80 / 2048, about 0.04. The vertex shader moves its lookup one
    // and a half times that off the surface.
    f.shadowTexel =
        2 * ShadowReach(*cam) / static_cast<float>(std::max(settings.shadowResolution, 1));
    // A mode and not a count: 2 stands for four taps, as UseVariant spells it out in the defines.
    f.shadowTaps = !shadows ? 0 : settings.softShadows ? 2 : 1;
    // Without this, a variant still marked as current would pass UseVariant's early return and
    // keep last frame's camera and lights.
    current_ = -1;
    glBindTexture(GL_TEXTURE_2D, white_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.Texture());
    // Unit 0 has to be the active one from here on, because DrawMesh binds images without choosing
    // a unit.
    glActiveTexture(GL_TEXTURE0);

    // Opaque first, near to far (what is hidden then costs no shading), then
    // the see-through ones far to near.
    thread_local std::vector<MeshRenderer*> opaque, clear;
    opaque.clear();
    clear.clear();
    for (MeshRenderer* r : scan_.meshes)
        (SurfaceColor(*r).a < 0.999f ? clear : opaque).push_back(r);
    // Blending depends on order, so the farthest must be drawn first. Distance is taken to each
    // object's origin, not to its nearest point.
    std::sort(clear.begin(), clear.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        return (a->transform()->position() - cp).SqrMagnitude() >
               (b->transform()->position() - cp).SqrMagnitude();
    });
    std::sort(opaque.begin(), opaque.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        return (a->transform()->position() - cp).SqrMagnitude() <
               (b->transform()->position() - cp).SqrMagnitude();
    });
    glDisable(GL_BLEND);
    {
        FaceCulling cull;
        for (MeshRenderer* r : opaque) {
            cull.For(r->shape);
            DrawMesh(*r, true);
        }
    }
    stats_.objects = static_cast<int>(opaque.size() + clear.size());

    // World-space panels and 3D texts sit in the scene, hidden by what is
    // in front of them and hiding the see-through things behind them.
    glDepthFunc(GL_LEQUAL);
    // Less-or-equal lets a piece at exactly the depth of an earlier one still be drawn; the strict
    // test is put back for the meshes.
    ui_.DrawWorld(viewProj);
    glDepthFunc(GL_LESS);
    // The UI may have changed the program and the image on unit 0, so both are set afresh before
    // the see-through meshes.
    current_ = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still tested against the depths of opaque ones but write none, so one
    // doesn't cut away another behind it.
    glDepthMask(GL_FALSE);
    {
        FaceCulling cull;
        for (MeshRenderer* r : clear) {
            cull.For(r->shape);
            DrawMesh(*r, true);
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    if (!scan_.outlines.empty()) DrawOutlines(*cam, viewProj, width, height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Reads the framebuffer bound for reading, from its lower-left corner, into `rgba`, which is
// resized to four bytes a pixel. Neither size may be negative: the cast to size_t would turn it
// into a huge number.
void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Packs rows without gaps whatever alignment was set before. At 8, a row 3 pixels wide would
    // take 16 bytes instead of 12 and the rows would no longer fit the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads from the bottom row up; images are stored top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inward. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
}

}  // namespace eng
