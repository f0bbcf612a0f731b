#pragma once
// Every enabled collider's world shape, with the tree over their boxes: what
// rays, sphere casts and overlaps are answered from. It holds plain data only
// (shapes, layers, handles copied as numbers), so a copy of it is a snapshot
// another thread can query while the game goes on with the original.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTree.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Collider;

struct QueryFilter {
    LayerMask mask = LayerMask::Everything();
    bool hitTriggers = true;
    int ignoreBody = -1;  // colliders of this rigid body are skipped (a car's own wheels)
};

struct QueryHit {
    float distance = 0;
    Vec3 point{}, normal{};
    int proxy = -1;
};

class QueryScene {
public:
    struct Proxy {
        WorldShape shape;
        Ref<Collider> collider;
        uint32_t colliderId = 0;  // orders equally distant hits
        int layer = 0;
        int body = -1;
        bool trigger = false;
        bool alive = false;
        int leaf = -1;
    };

    int Add(const WorldShape& s, const Collider* c, uint32_t colliderId, int layer, bool trigger,
            int body);
    void SetShape(int proxy, const WorldShape& s);
    void SetInfo(int proxy, int layer, bool trigger, int body);
    void Remove(int proxy);
    // Rebuilds the tree when it has grown loose; answers stay the same.
    void Optimize() {
        if (tree_.WantsRebuild()) tree_.Rebuild();
    }
    [[nodiscard]] const Proxy& proxy(int id) const { return proxies_[static_cast<size_t>(id)]; }
    [[nodiscard]] int count() const { return tree_.LeafCount(); }
    // Bumped by every change; a snapshot taken at the same revision is equal.
    [[nodiscard]] uint64_t revision() const { return revision_; }

    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, const QueryFilter& f,
                 QueryHit& out) const;
    // Every collider the ray passes, nearest first (equal distances by
    // collider id), at most `maxHits` of them when that is positive.
    void RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, const QueryFilter& f,
                    std::vector<QueryHit>& out, int maxHits = 0) const;
    bool SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, const QueryFilter& f,
                    QueryHit& out) const;
    void OverlapSphere(Vec3 center, float radius, const QueryFilter& f,
                       std::vector<int>& proxies) const;
    // Proxies whose boxes (slightly grown) overlap `b`: a coarse test.
    void NearBox(const Bounds& b, std::vector<int>& proxies) const;

    [[nodiscard]] RaycastHit ToHit(const QueryHit& h) const;

private:
    [[nodiscard]] bool Passes(const Proxy& p, const QueryFilter& f) const {
        return p.alive && f.mask.Contains(p.layer) && (f.hitTriggers || !p.trigger) &&
               (f.ignoreBody < 0 || p.body != f.ignoreBody);
    }
    static Aabb BoxOf(const WorldShape& s);

    std::vector<Proxy> proxies_;
    std::vector<int> free_;
    QueryTree tree_;
    uint64_t revision_ = 0;
};

}  // namespace eng
