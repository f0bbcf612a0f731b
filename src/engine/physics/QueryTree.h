#pragma once
// A dynamic bounding-volume tree over the colliders' boxes, for rays, casts
// and overlaps. Leaves carry a slightly grown box, so a collider that moves a
// little keeps its leaf. Nodes live in one array addressed by index, which
// makes a copy of the tree a plain copy: the ray worker reads such a copy.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Aabb {
    Vec3 lo{}, hi{};
    [[nodiscard]] bool Contains(const Aabb& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && hi.x >= o.hi.x &&
               hi.y >= o.hi.y && hi.z >= o.hi.z;
    }
    [[nodiscard]] bool Overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y &&
               lo.z <= o.hi.z && hi.z >= o.lo.z;
    }
    [[nodiscard]] float Area() const {
        Vec3 d = hi - lo;
        return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y), std::min(a.lo.z, b.lo.z)},
                {std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y), std::max(a.hi.z, b.hi.z)}};
    }
};

// A ray prepared for slab tests against many boxes.
struct RaySegment {
    Vec3 origin, dir, inv;
    float maxT;
    float inflate;  // boxes are grown by this much (a swept sphere's radius)
    RaySegment(Vec3 o, Vec3 d, float maxDistance, float grow = 0);
    // Entry distance into the box, or a negative number when missed.
    [[nodiscard]] float Enter(const Aabb& b, float limit) const;

private:
    // The origin moved back and forth by the growth, so a box's slabs need
    // one subtraction each.
    Vec3 fromLo_, fromHi_;
};

// In the header, so the tree's walk has it inline.
inline float RaySegment::Enter(const Aabb& b, float limit) const {
    // Written out per axis: this is the innermost loop of every ray.
    float t1 = (b.lo.x - fromLo_.x) * inv.x, t2 = (b.hi.x - fromHi_.x) * inv.x;
    float tmin = std::max(0.0f, std::min(t1, t2));
    float tmax = std::min(limit, std::max(t1, t2));
    t1 = (b.lo.y - fromLo_.y) * inv.y;
    t2 = (b.hi.y - fromHi_.y) * inv.y;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    t1 = (b.lo.z - fromLo_.z) * inv.z;
    t2 = (b.hi.z - fromHi_.z) * inv.z;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    return tmin <= tmax ? tmin : -1.0f;
}

class QueryTree {
public:
    static constexpr float kMargin = 0.05f;

    int Insert(const Aabb& box, int data);
    void Remove(int leaf);
    // Keeps the leaf when the box still fits its grown box.
    void Move(int leaf, const Aabb& box);
    [[nodiscard]] int Data(int leaf) const { return nodes_[static_cast<size_t>(leaf)].data; }
    // Rebuilds the inner nodes from scratch, splitting by surface area: a
    // tree grown one insert at a time is looser, and every ray pays for it.
    // Leaves keep their indices.
    void Rebuild();
    // Enough leaves have come and gone since the last rebuild to be worth one.
    [[nodiscard]] bool WantsRebuild() const { return changes_ >= 32 + leaves_ / 4; }
    [[nodiscard]] int LeafCount() const { return leaves_; }
    [[nodiscard]] int Height() const {
        return root_ < 0 ? 0 : nodes_[static_cast<size_t>(root_)].height;
    }

    // Calls f(data) for every leaf whose box overlaps `box`.
    template <class F>
    void Query(const Aabb& box, F&& f) const {
        if (root_ < 0) return;
        int stack[kStack];
        int n = 0;
        stack[n++] = root_;
        while (n > 0) {
            const Node& nd = nodes_[static_cast<size_t>(stack[--n])];
            if (!nd.box.Overlaps(box)) continue;
            if (nd.IsLeaf()) {
                f(nd.data);
            } else if (n + 2 <= kStack) {
                stack[n++] = nd.child1;
                stack[n++] = nd.child2;
            }
        }
    }

    // Walks the leaves a ray passes, nearest box first. f(data, limit)
    // returns the new limit: a hit shortens the ray, so farther boxes are
    // skipped.
    template <class F>
    void Raycast(const RaySegment& ray, F&& f) const {
        if (root_ < 0) return;
        float limit = ray.maxT;
        struct Entry {
            int node;
            float t;
        };
        Entry stack[kStack];
        int n = 0;
        float t0 = ray.Enter(nodes_[static_cast<size_t>(root_)].box, limit);
        if (t0 < 0) return;
        stack[n++] = {root_, t0};
        while (n > 0) {
            Entry e = stack[--n];
            if (e.t > limit) continue;
            const Node& nd = nodes_[static_cast<size_t>(e.node)];
            if (nd.IsLeaf()) {
                limit = f(nd.data, limit);
                continue;
            }
            float ta = ray.Enter(nodes_[static_cast<size_t>(nd.child1)].box, limit);
            float tb = ray.Enter(nodes_[static_cast<size_t>(nd.child2)].box, limit);
            int a = nd.child1, b = nd.child2;
            if (ta >= 0 && tb >= 0 && tb < ta) {
                std::swap(a, b);
                std::swap(ta, tb);
            }
            // Push the farther one first so the nearer is taken next.
            if (tb >= 0 && n < kStack) stack[n++] = {b, tb};
            if (ta >= 0 && n < kStack) stack[n++] = {a, ta};
        }
    }

private:
    static constexpr int kStack = 256;
    struct Node {
        Aabb box;
        int parent = -1;  // the next free node while free
        int child1 = -1, child2 = -1;
        int height = 0;  // -1 while free
        int data = -1;
        [[nodiscard]] bool IsLeaf() const { return child1 < 0; }
    };
    int Alloc();
    void Free(int i);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    void Refit(int i);
    int Build(std::vector<int>& leaves, size_t begin, size_t end, int parent);
    Node& N(int i) { return nodes_[static_cast<size_t>(i)]; }
    [[nodiscard]] const Node& N(int i) const { return nodes_[static_cast<size_t>(i)]; }

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;
    int leaves_ = 0;
    int changes_ = 0;  // leaves put in or taken out since the last rebuild
};

}  // namespace eng
