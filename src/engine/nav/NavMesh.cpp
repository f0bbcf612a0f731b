/*
 * Builds a walkable surface from collider triangles with Recast, then answers path and movement
 * queries on it through Detour. Build runs a chain in which each stage feeds the next:
 * heightfield, compact heightfield, regions, contours, polygons, height detail, packed Detour
 * data. It returns a mesh ready for queries, or null with the reason in `error`. Nearest, FindPath
 * and MoveAlong share the query that Build stored, and its filter. A polygon reference found by
 * Nearest is what MoveAlong takes and updates.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr unsigned short kWalkFlag = 1;
// A route through more polygons than this is cut short and handled as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Heightfields bigger than this would take seconds and hundreds of megabytes.
constexpr long long kMaxCells = 4096LL * 4096LL;

// Recast's objects must go back through its own free functions, whichever return ends Build.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;
}  // namespace

// Matches dtAllocNavMesh in Build: Detour's memory has to return through Detour's own free
// function.
void NavMesh::Free::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}
void NavMesh::Free::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMesh::NavMesh(Key) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vec3>& verts,
                                        const std::vector<int>& tris, const NavMeshSettings& s,
                                        std::string& error) {
    if (verts.empty() || tris.size() < 3) {
        error = "no solid colliders to walk on";
        return nullptr;
    }
    // With no size given, a cell is a third of the agent's radius wide but at least 0.05, and half
    // as high as wide but at least 0.025. A radius of 0.75 gives 0.25 by 0.125.
    const float cs = s.cellSize > 0 ? s.cellSize : std::max(0.05f, s.agentRadius / 3);
    const float ch = s.cellHeight > 0 ? s.cellHeight : std::max(0.025f, cs * 0.5f);
    const int nv = static_cast<int>(verts.size());
    // Indices come in threes; one or two left over at the end are ignored.
    const int nt = static_cast<int>(tris.size() / 3);
    const float* vp = &verts[0].x;
    static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are passed as a float array");

    // Everything Recast is handed as an int is worked out in double first:
    // a grid or a cell count it cannot hold would overflow its allocations,
    // and a float past int range cast to int is undefined.
    if (!(cs > 0) || !(ch > 0) || !std::isfinite(cs) || !std::isfinite(ch)) {
        error = "cellSize and cellHeight must be positive";
        return nullptr;
    }
    // Tested vertex by vertex because a NaN can drop out of the min and max in rcCalcBounds and
    // leave bounds that look normal.
    for (const Vec3& v : verts)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "a collider lies at an infinite or undefined place";
            return nullptr;
        }
    rcConfig cfg{};
    rcCalcBounds(vp, nv, cfg.bmin, cfg.bmax);
    const double spanX = static_cast<double>(cfg.bmax[0]) - cfg.bmin[0];
    const double spanY = static_cast<double>(cfg.bmax[1]) - cfg.bmin[1];
    const double spanZ = static_cast<double>(cfg.bmax[2]) - cfg.bmin[2];
    // Rounds to the nearest cell as rcCalcGridSize does below, so the limits are tested on the
    // grid that will be made.
    const double cellsX = std::floor(spanX / cs + 0.5), cellsZ = std::floor(spanZ / cs + 0.5);
    // With cells of 0.25, an area 1000 by 1000 needs 4000 * 4000 = 16,000,000 cells and passes the
    // limit of 16,777,216; 1100 by 1100 needs 19,360,000 and is refused. The comparisons are
    // negated so that a NaN is refused too.
    if (!std::isfinite(spanX) || !std::isfinite(spanY) || !std::isfinite(spanZ) ||
        !(cellsX * cellsZ <= static_cast<double>(kMaxCells)) ||
        !(spanY / ch <= static_cast<double>(kMaxCells))) {
        error = "the area is too big for a cell size of " + std::to_string(cs) +
                " (a larger cellSize would do)";
        return nullptr;
    }
    // A span of 0.1 with cells of 0.25 gives floor(0.4 + 0.5) = 0 cells, a grid with nothing in
    // it.
    if (cellsX < 1 || cellsZ < 1) {
        error = "the colliders cover less than one cell of " + std::to_string(cs) +
                " (too small, or too far out for their size to show)";
        return nullptr;
    }
    // World sizes become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With cells 0.25 wide and 0.125 high, a height of 1.8 is 14.4 cells and becomes 15, a
    // climb of 0.4 is 3.2 and becomes 3, a radius of 0.6 is 2.4 and becomes 3.
    const double walkHeight = std::ceil(s.agentHeight / ch);
    const double walkClimb = std::floor(s.agentMaxClimb / ch);
    const double walkRadius = std::ceil(s.agentRadius / cs);
    const double edgeLen = std::floor(12 / cs);
    constexpr double kMaxSteps = 1 << 20;
    for (double d : {walkHeight, walkClimb, walkRadius, edgeLen})
        if (!(d >= 0 && d <= kMaxSteps)) {
            error = "the agent is too big for a cell of " + std::to_string(cs) + " by " +
                    std::to_string(ch) + " (or a size is negative)";
            return nullptr;
        }
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(walkHeight);
    cfg.walkableClimb = static_cast<int>(walkClimb);
    cfg.walkableRadius = static_cast<int>(walkRadius);
    cfg.maxEdgeLen = static_cast<int>(edgeLen);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their real size follows cs: at 0.25, 64 cells are 4
    // square units. Smaller isolated regions are dropped, and those under 400 cells are merged
    // into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "out of memory for the heightfield";
        return nullptr;
    }
    // Zero means not walkable; the marking raises only triangles within the slope limit. Steeper
    // ones are still rasterized, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vp, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, vp, nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterize the colliders";
        return nullptr;
    }
    // The filters change the solid spans, so they must run before the compact heightfield is built
    // from them. They let the agent step over low obstacles, then rule out ledges with too deep a
    // drop and floors with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // Eroding by the agent's radius lets later queries treat the agent as a point: its centre can
    // follow an edge without its body entering the wall. This has to precede the regions, which
    // also need the distance field.
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build walkable regions";
        return nullptr;
    }
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        error = "could not trace the walkable regions";
        return nullptr;
    }
    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        error = "could not build polygons";
        return nullptr;
    }
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = "could not build the height detail";
        return nullptr;
    }
    // An empty polygon mesh passes the stages above without an error, so it is caught here, where
    // the reason can still be named.
    if (poly->npolys == 0) {
        error = "nothing is walkable for an agent of radius " + std::to_string(s.agentRadius) +
                " and height " + std::to_string(s.agentHeight);
        return nullptr;
    }
    // The filter set up below accepts only polygons carrying kWalkFlag; without this step, queries
    // would find nothing.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's measures in world units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not pack the walkable area (too many polygons?)";
        return nullptr;
    }
    auto nm = std::make_unique<NavMesh>(Key{});
    nm->mesh_.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds, so it is freed by hand
    // only on failure.
    if (!nm->mesh_ || dtStatusFailed(nm->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not set up the walkable area";
        return nullptr;
    }
    nm->query_.reset(dtAllocNavMeshQuery());
    // 2048 caps the nodes of one search; a search that runs out ends in a partial path.
    if (!nm->query_ || dtStatusFailed(nm->query_->init(nm->mesh_.get(), 2048))) {
        error = "could not set up path finding";
        return nullptr;
    }
    nm->filter_ = std::make_unique<dtQueryFilter>();
    nm->filter_->setIncludeFlags(kWalkFlag);
    nm->filter_->setExcludeFlags(0);
    nm->settings_ = s;
    nm->polygons_ = poly->npolys;
    return nm;
}

// Searches a box reaching `reach` to each side of p, and at least the agent's height up and down.
// Detour reports success with a zero reference when the box holds no polygon, hence the second
// test. On false, `out` and `poly` are left untouched.
bool NavMesh::Nearest(Vec3 p, float reach, Vec3& out, PolyRef& poly) const {
    const float ext[3] = {reach, std::max(reach, settings_.agentHeight), reach};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, filter_.get(), &ref, pt)) || !ref)
        return false;
    out = {pt[0], pt[1], pt[2]};
    poly = ref;
    return true;
}

// True means there is a route to follow, not that it arrives: `complete` tells the two apart.
bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& complete) const {
    corners.clear();
    complete = false;
    Vec3 a, b;
    PolyRef ra, rb;
    // A radius of 0.5 gives a reach of 2. The destination gets a second try at 16, but the start
    // does not: an agent that far off the surface has no path.
    float reach = std::max(2.0f, settings_.agentRadius * 4);
    if (!Nearest(from, reach, a, ra)) return false;
    // The destination may lie off the area (in a wall, across a fence): aim
    // for the nearest walkable point, however far.
    if (!Nearest(to, reach, b, rb) && !Nearest(to, reach * 8, b, rb)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    dtStatus st = query_->findPath(static_cast<dtPolyRef>(ra), static_cast<dtPolyRef>(rb), &a.x,
                                   &b.x, filter_.get(), polys, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    Vec3 end = b;
    if (polys[n - 1] != static_cast<dtPolyRef>(rb)) {
        // Partial: stop at the point of the last polygon nearest the goal.
        float p[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[n - 1], &b.x, p, nullptr)))
            return false;
        end = {p[0], p[1], p[2]};
    } else {
        // Reaching b's polygon is not enough, since b may have been shifted from the place asked
        // for. With a radius of 0.5, a shift of 0.3 still counts as arriving and one of 2 does
        // not.
        complete = Vec3::Distance(b, to) < std::max(0.1f, settings_.agentRadius);
    }
    float pts[kMaxCorners * 3];
    int count = 0;
    // Pulls the polygon chain tight into corner points; the first is the start itself.
    if (dtStatusFailed(query_->findStraightPath(&a.x, &end.x, polys, n, pts, nullptr, nullptr,
                                                &count, kMaxCorners)) ||
        count == 0)
        return false;
    for (int i = 0; i < count; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    return true;
}

// Moves over connected polygons toward `to`, sliding along borders instead of crossing them.
// `poly` must be the polygon under `from`; it becomes the last one visited, ready for the next
// call. On failure the point stays at `from` and `poly` is unchanged.
Vec3 NavMesh::MoveAlong(PolyRef& poly, Vec3 from, Vec3 to) const {
    dtPolyRef visited[16];
    int nvisited = 0;
    float result[3];
    if (dtStatusFailed(query_->moveAlongSurface(static_cast<dtPolyRef>(poly), &from.x, &to.x,
                                                filter_.get(), result, visited, &nvisited, 16)) ||
        nvisited == 0)
        return from;
    poly = visited[nvisited - 1];
    // moveAlongSurface does not fit the height to the surface, so it is looked up separately; if
    // that fails, the height it returned stands.
    float h = result[1];
    if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
    return {result[0], result[1], result[2]};
}

}  // namespace eng
