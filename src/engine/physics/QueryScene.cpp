/*
 * Answers rays, sphere casts and overlaps in two stages: the tree picks proxies by their boxes,
 * then a callback here filters each one and tests its exact shape. A leaf carries the proxy's id
 * and the proxy its leaf's index, so adding and removing must update both sides. Hits at equal
 * distance are settled by collider id, so the result doesn't hang on the tree's layout.
 */
#include "engine/physics/QueryScene.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace eng {

Aabb QueryScene::BoxOf(const WorldShape& s) {
    Bounds b = s.bounds();
    return {b.min(), b.max()};
}

int QueryScene::Add(const WorldShape& s, const Collider* c, uint32_t colliderId, int layer,
                    bool trigger, int body) {
    int id;
    if (!free_.empty()) {
        // The id freed last is handed out first, so an id held after Remove may come to mean
        // another collider.
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[static_cast<size_t>(id)];
    p = Proxy{};
    p.shape = s;
    p.collider = c;
    p.colliderId = colliderId;
    p.layer = layer;
    p.trigger = trigger;
    p.body = body;
    p.alive = true;
    p.leaf = tree_.Insert(BoxOf(s), id);
    ++revision_;
    return id;
}

// The id must be a live one, as a removed proxy's leaf is -1. The revision moves even if the leaf
// stays put, since the exact shape has changed.
void QueryScene::SetShape(int id, const WorldShape& s) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    p.shape = s;
    tree_.Move(p.leaf, BoxOf(s));
    ++revision_;
}

void QueryScene::SetInfo(int id, int layer, bool trigger, int body) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    // Unchanged settings leave the revision alone, so an equal snapshot still counts as current.
    if (p.layer == layer && p.trigger == trigger && p.body == body) return;
    p.layer = layer;
    p.trigger = trigger;
    p.body = body;
    ++revision_;
}

void QueryScene::Remove(int id) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    // A second removal stops here, which keeps the id from entering free_ twice.
    if (!p.alive) return;
    // The leaf goes first, because the reset below wipes its index.
    tree_.Remove(p.leaf);
    p = Proxy{};
    free_.push_back(id);
    ++revision_;
}

bool QueryScene::Raycast(Vec3 origin, Vec3 dir, float maxDistance, const QueryFilter& f,
                         QueryHit& out) const {
    // Written this way round, the test turns away NaN as well as zero and negative lengths.
    if (!(maxDistance > 0)) return false;
    RaySegment ray(origin, dir, maxDistance);
    bool found = false;
    uint32_t bestId = 0;
    tree_.Raycast(ray, [&](int id, float limit) {
        const Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!Passes(p, f)) return limit;
        float t;
        Vec3 n;
        if (!p.shape.Raycast(origin, dir, limit, t, n)) return limit;
        // On a tie the lower collider id wins: with a hit at 5 from id 9, another at 5 from id 4
        // replaces it and one from id 12 does not.
        if (found && (t > out.distance || (t == out.distance && p.colliderId > bestId)))
            return limit;
        found = true;
        bestId = p.colliderId;
        out.distance = t;
        out.normal = n;
        out.point = origin + dir * t;
        out.proxy = id;
        return t;
    });
    return found;
}

void QueryScene::RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, const QueryFilter& f,
                            std::vector<QueryHit>& out, int maxHits) const {
    out.clear();
    if (!(maxDistance > 0)) return;
    RaySegment ray(origin, dir, maxDistance);
    tree_.Raycast(ray, [&](int id, float limit) {
        const Proxy& p = proxies_[static_cast<size_t>(id)];
        float t;
        Vec3 n;
        if (Passes(p, f) && p.shape.Raycast(origin, dir, limit, t, n))
            out.push_back({t, origin + dir * t, n, id});
        // The limit is handed back unshortened, so farther colliders are still visited.
        return limit;
    });
    std::sort(out.begin(), out.end(), [this](const QueryHit& a, const QueryHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return proxies_[static_cast<size_t>(a.proxy)].colliderId <
               proxies_[static_cast<size_t>(b.proxy)].colliderId;
    });
    // Cut only after sorting, so the nearest stay: distances 7, 3 and 5 with maxHits 2 leave 3 and
    // 5.
    if (maxHits > 0 && static_cast<int>(out.size()) > maxHits)
        out.resize(static_cast<size_t>(maxHits));
}

bool QueryScene::SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance,
                            const QueryFilter& f, QueryHit& out) const {
    // Unlike in Raycast, a length of zero is let through; a zero or NaN radius is not.
    if (!(maxDistance >= 0) || !(radius > 0)) return false;
    RaySegment ray(origin, dir, maxDistance, radius);
    bool found = false;
    uint32_t bestId = 0;
    tree_.Raycast(ray, [&](int id, float limit) {
        const Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!Passes(p, f)) return limit;
        float t;
        Vec3 pt, n;
        if (!p.shape.SphereCast(origin, dir, radius, limit, t, pt, n)) return limit;
        if (found && (t > out.distance || (t == out.distance && p.colliderId > bestId)))
            return limit;
        found = true;
        bestId = p.colliderId;
        out = {t, pt, n, id};
        return t;
    });
    return found;
}

void QueryScene::OverlapSphere(Vec3 center, float radius, const QueryFilter& f,
                               std::vector<int>& ids) const {
    ids.clear();
    Vec3 r{radius, radius, radius};
    tree_.Query({center - r, center + r}, [&](int id) {
        const Proxy& p = proxies_[static_cast<size_t>(id)];
        if (Passes(p, f) && p.shape.OverlapsSphere(center, radius)) ids.push_back(id);
    });
    std::sort(ids.begin(), ids.end(), [this](int a, int b) {
        return proxies_[static_cast<size_t>(a)].colliderId <
               proxies_[static_cast<size_t>(b)].colliderId;
    });
}

void QueryScene::NearBox(const Bounds& b, std::vector<int>& ids) const {
    ids.clear();
    tree_.Query({b.min(), b.max()}, [&](int id) { ids.push_back(id); });
}

RaycastHit QueryScene::ToHit(const QueryHit& h) const {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    // The id is a slot in this scene, so the hit must come from it or an equal copy; -1 leaves the
    // collider at its default.
    if (h.proxy >= 0) r.collider = proxies_[static_cast<size_t>(h.proxy)].collider;
    return r;
}

}  // namespace eng
