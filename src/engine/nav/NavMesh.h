#pragma once
// A baked walkable area: the polygons an agent of one size can stand on and
// walk between, with path finding over them. Built from triangles (the
// scenery's colliders) with Recast and queried with Detour; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentMaxSlope = 45;  // degrees
    float agentMaxClimb = 0.4f;
    float cellSize = 0;    // 0: a third of the agent's radius
    float cellHeight = 0;  // 0: half the cell size
};

class NavMesh {
    struct Key {};  // only Build makes one

public:
    using PolyRef = uint64_t;
    explicit NavMesh(Key);

    // Triangles as index triples into `verts`, each wound so that its
    // normal (b - a) x (c - a) points out of the solid it belongs to.
    // Returns null and says why in `error` when nothing walkable results.
    static std::unique_ptr<NavMesh> Build(const std::vector<Vec3>& verts,
                                          const std::vector<int>& tris,
                                          const NavMeshSettings& settings, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    [[nodiscard]] int polygonCount() const { return polygons_; }
    [[nodiscard]] const NavMeshSettings& settings() const { return settings_; }

    // The nearest point on the walkable area within `reach` (sideways) of
    // `p`, and its polygon.
    bool Nearest(Vec3 p, float reach, Vec3& out, PolyRef& poly) const;
    // The corners of the shortest way from `from` to `to`, both ends
    // included; when `to` can't be reached the way ends as near as it gets
    // and `complete` is false.
    bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& complete) const;
    // Moves from `from` toward `to` over the walkable area, stopping at its
    // edges, and follows its height. `poly` is the polygon under `from` and
    // comes back as the one under the result.
    Vec3 MoveAlong(PolyRef& poly, Vec3 from, Vec3 to) const;

private:
    struct Free {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshSettings settings_;
    int polygons_ = 0;
};

}  // namespace eng
