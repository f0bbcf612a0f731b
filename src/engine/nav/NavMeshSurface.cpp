/*
 * Turns the colliders under an object into triangles and bakes them into a NavMesh.
 * CollectTriangles filters the colliders and hands their world shapes to AddBox or AddRound, which
 * both emit through AddTri; BuildNavMesh passes the result to NavMesh::Build and tells NavSystem,
 * so that agents look up their place again. navMesh() bakes on first use, and tried_ keeps a
 * failed bake from being repeated at every call.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace eng {

ENG_REGISTER(NavMeshSurface)

namespace {
// Adds a triangle wound so its normal points away from `inside`.
void AddTri(std::vector<Vec3>& v, std::vector<int>& t, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Vec3 n = Vec3::Cross(b - a, c - a);
    Vec3 mid = (a + b + c) / 3.0f;
    // Swapping two corners flips the normal, so callers may pass corners in either order as long
    // as `inside` lies within a convex shape.
    if (Vec3::Dot(n, mid - inside) < 0) std::swap(b, c);
    int base = static_cast<int>(v.size());
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
    t.push_back(base);
    t.push_back(base + 1);
    t.push_back(base + 2);
}

void AddBox(std::vector<Vec3>& v, std::vector<int>& t, const WorldShape& s) {
    Vec3 c[8];
    // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 (binary 101) is +x, -y,
    // +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 l{(i & 1) ? s.half.x : -s.half.x, (i & 2) ? s.half.y : -s.half.y,
               (i & 4) ? s.half.z : -s.half.z};
        c[i] = s.pos + s.rot * l;
    }
    // Each face by the corner bit it keeps fixed.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each row goes round its face, so the diagonal from its first to its third corner splits it
    // into two triangles. Row {0, 2, 6, 4} has bit 0 clear throughout: the -x face.
    for (const auto& f : faces) {
        AddTri(v, t, c[f[0]], c[f[1]], c[f[2]], s.pos);
        AddTri(v, t, c[f[0]], c[f[2]], c[f[3]], s.pos);
    }
}

// Spheres and capsules as rings round their core segment.
void AddRound(std::vector<Vec3>& v, std::vector<int>& t, const WorldShape& s) {
    constexpr int kAround = 12, kHalfRings = 3;
    Vec3 a, b;
    s.Segment(a, b);
    // A sphere's segment has no length to normalize, and any axis will do for it.
    Vec3 axis = (b - a).SqrMagnitude() > 1e-10f ? (b - a).Normalized() : Vec3::Up();
    // Crossing with a nearly parallel vector gives almost nothing to normalize, so a steep axis is
    // crossed with Right instead of Up.
    Vec3 u = std::fabs(axis.y) < 0.9f ? Vec3::Cross(axis, Vec3::Up()).Normalized()
                                      : Vec3::Cross(axis, Vec3::Right()).Normalized();
    Vec3 w = Vec3::Cross(axis, u);
    // Rings from the bottom pole to the top pole.
    std::vector<std::vector<Vec3>> rings;
    // Seven rings at -90, -60, -30, 0, 30, 60 and 90 degrees; those up to 0 are centred on a, the
    // rest on b.
    for (int r = -kHalfRings; r <= kHalfRings; ++r) {
        float ang = static_cast<float>(r) / kHalfRings * kPi * 0.5f;
        Vec3 centre = r <= 0 ? a : b;
        std::vector<Vec3> ring;
        for (int k = 0; k < kAround; ++k) {
            float phi = static_cast<float>(k) / kAround * 2 * kPi;
            Vec3 radial = u * std::cos(phi) + w * std::sin(phi);
            ring.push_back(centre + (radial * std::cos(ang) + axis * std::sin(ang)) * s.radius);
        }
        rings.push_back(ring);
        // The equator is repeated at b's end, so a capsule has eight rings and the quads between
        // the two equators form its side.
        if (r == 0 && s.halfSegment > 0) {  // the straight part
            for (Vec3& p : ring) p += b - a;
            rings.push_back(ring);
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int k = 0; k < kAround; ++k) {
            int k2 = (k + 1) % kAround;
            Vec3 p0 = rings[r][static_cast<size_t>(k)], p1 = rings[r][static_cast<size_t>(k2)];
            Vec3 p2 = rings[r + 1][static_cast<size_t>(k2)],
                 p3 = rings[r + 1][static_cast<size_t>(k)];
            Vec3 mid = (p0 + p2) * 0.5f;
            Vec3 ab = b - a;
            float l2 = ab.SqrMagnitude();
            // The point of the core segment nearest the quad's middle serves as `inside`, which
            // suits caps and side alike. For a sphere it is a.
            float tt = l2 > 0 ? std::clamp(Vec3::Dot(mid - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
            Vec3 inside = a + ab * tt;
            // At a pole the whole ring falls on one point, so one triangle of each quad has no
            // area and is left out.
            if ((p0 - p1).SqrMagnitude() > 1e-12f) AddTri(v, t, p0, p1, p2, inside);
            if ((p2 - p3).SqrMagnitude() > 1e-12f) AddTri(v, t, p0, p2, p3, inside);
        }
}
}  // namespace

void NavMeshSurface::Reflect(ComponentBuilder<NavMeshSurface>& b) {
    // Sizes in metres, for people and the odd car; Recast can't hold a grid
    // built from much more.
    b.Field("agentRadius", &NavMeshSurface::agentRadius, 0, 50)
        .Field("agentHeight", &NavMeshSurface::agentHeight, 0, 100)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope, 0, 90)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb, 0, 100)
        .Field("cellSize", &NavMeshSurface::cellSize, 0, 10)
        .Field("cellHeight", &NavMeshSurface::cellHeight, 0, 10)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Property<int>(
            "polygonCount", [](const NavMeshSurface& s) { return s.polygonCount(); },
            [](NavMeshSurface&, const int&) {})
        .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnEnable() {
    gameObject()->world()->GetSystem<NavSystem>().AddSurface(this);
}

void NavMeshSurface::OnDisable() {
    if (auto* nav = gameObject()->world()->FindSystem<NavSystem>()) nav->RemoveSurface(this);
}

void NavMeshSurface::CollectTriangles(std::vector<Vec3>& verts, std::vector<int>& tris) const {
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        if (!c->enabled() || c->isTrigger || !layerMask.Contains(c->gameObject()->layer)) continue;
        // The bake is a snapshot, so a moving thing would leave its mark on the area where it
        // happened to stand.
        if (c->attachedRigidbody() || dynamic_cast<CharacterController*>(c)) continue;
        if (c->GetComponentInParent<NavMeshAgent>()) continue;
        WorldShape s = c->worldShape();
        if (s.kind == ShapeKind::Box)
            AddBox(verts, tris, s);
        else if (s.kind != ShapeKind::None)
            AddRound(verts, tris, s);
    }
}

bool NavMeshSurface::BuildNavMesh() {
    tried_ = true;
    std::vector<Vec3> verts;
    std::vector<int> tris;
    CollectTriangles(verts, tris);
    NavMeshSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxSlope = agentMaxSlope;
    s.agentMaxClimb = agentMaxClimb;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    std::string err;
    // Replaces the old area even on failure, when mesh_ becomes null.
    mesh_ = NavMesh::Build(verts, tris, s, err);
    if (!mesh_) Debug::LogError("NavMeshSurface on " + gameObject()->Path() + ": " + err);
    // Must come after mesh_ is replaced: the polygon refs that agents hold belong to the old mesh.
    if (auto* nav = gameObject()->world()->FindSystem<NavSystem>()) nav->SurfaceChanged(this);
    return mesh_ != nullptr;
}

const NavMesh* NavMeshSurface::navMesh() {
    if (!tried_) BuildNavMesh();
    return mesh_.get();
}

}  // namespace eng
