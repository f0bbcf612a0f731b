#include "engine/physics/QueryTree.h"

#include <algorithm>
#include <cmath>

namespace eng {

RaySegment::RaySegment(Vec3 o, Vec3 d, float maxDistance, float grow)
    : origin(o), dir(d), maxT(maxDistance), inflate(grow) {
    auto invOf = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : std::copysign(1e30f, v); };
    inv = {invOf(d.x), invOf(d.y), invOf(d.z)};
}

float RaySegment::Enter(const Aabb& b, float limit) const {
    float tmin = 0, tmax = limit;
    for (int i = 0; i < 3; ++i) {
        float t1 = (b.lo[i] - inflate - origin[i]) * inv[i];
        float t2 = (b.hi[i] + inflate - origin[i]) * inv[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

int QueryTree::Alloc() {
    if (free_ < 0) {
        nodes_.push_back({});
        return static_cast<int>(nodes_.size()) - 1;
    }
    int i = free_;
    free_ = N(i).parent;
    N(i) = Node{};
    return i;
}

void QueryTree::Free(int i) {
    N(i) = Node{};
    N(i).height = -1;
    N(i).parent = free_;
    free_ = i;
}

int QueryTree::Insert(const Aabb& box, int data) {
    int leaf = Alloc();
    Node& n = N(leaf);
    Vec3 m{kMargin, kMargin, kMargin};
    n.box = {box.lo - m, box.hi + m};
    n.data = data;
    n.height = 0;
    InsertLeaf(leaf);
    ++leaves_;
    return leaf;
}

void QueryTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leaves_;
}

void QueryTree::Move(int leaf, const Aabb& box) {
    if (N(leaf).box.Contains(box)) return;
    RemoveLeaf(leaf);
    Vec3 m{kMargin, kMargin, kMargin};
    N(leaf).box = {box.lo - m, box.hi + m};
    InsertLeaf(leaf);
}

void QueryTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        N(leaf).parent = -1;
        return;
    }
    // Walk down to the sibling that grows the tree's surface least.
    const Aabb box = N(leaf).box;
    int i = root_;
    while (!N(i).IsLeaf()) {
        const Node& cur = N(i);
        float area = cur.box.Area();
        float combined = Aabb::Union(cur.box, box).Area();
        float cost = 2 * combined;
        float inherit = 2 * (combined - area);
        auto childCost = [&](int c) {
            Aabb u = Aabb::Union(box, N(c).box);
            return N(c).IsLeaf() ? u.Area() + inherit : u.Area() - N(c).box.Area() + inherit;
        };
        float c1 = childCost(cur.child1), c2 = childCost(cur.child2);
        if (cost < c1 && cost < c2) break;
        i = c1 < c2 ? cur.child1 : cur.child2;
    }
    int sibling = i;
    int oldParent = N(sibling).parent;
    int np = Alloc();
    N(np).parent = oldParent;
    N(np).box = Aabb::Union(box, N(sibling).box);
    N(np).height = N(sibling).height + 1;
    N(np).child1 = sibling;
    N(np).child2 = leaf;
    N(sibling).parent = np;
    N(leaf).parent = np;
    if (oldParent >= 0) {
        if (N(oldParent).child1 == sibling)
            N(oldParent).child1 = np;
        else
            N(oldParent).child2 = np;
    } else {
        root_ = np;
    }
    Refit(N(leaf).parent);
}

void QueryTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    int parent = N(leaf).parent;
    int grand = N(parent).parent;
    int sibling = N(parent).child1 == leaf ? N(parent).child2 : N(parent).child1;
    if (grand >= 0) {
        if (N(grand).child1 == parent)
            N(grand).child1 = sibling;
        else
            N(grand).child2 = sibling;
        N(sibling).parent = grand;
        Free(parent);
        Refit(grand);
    } else {
        root_ = sibling;
        N(sibling).parent = -1;
        Free(parent);
    }
    N(leaf).parent = -1;
}

void QueryTree::Refit(int i) {
    while (i >= 0) {
        i = Balance(i);
        Node& n = N(i);
        n.height = 1 + std::max(N(n.child1).height, N(n.child2).height);
        n.box = Aabb::Union(N(n.child1).box, N(n.child2).box);
        i = n.parent;
    }
}

// One rotation where a node's two sides differ in height by more than one;
// returns the node now at `a`'s place.
int QueryTree::Balance(int a) {
    if (N(a).IsLeaf() || N(a).height < 2) return a;
    int b = N(a).child1, c = N(a).child2;
    int diff = N(c).height - N(b).height;
    auto rotate = [this, a](int up, int other, bool upIsChild2) {
        // `up` (a child of a) becomes a's parent; its taller child stays with
        // it and its shorter child moves under a in up's place.
        int f = N(up).child1, g = N(up).child2;
        N(up).child1 = a;
        N(up).parent = N(a).parent;
        N(a).parent = up;
        int p = N(up).parent;
        if (p >= 0) {
            if (N(p).child1 == a)
                N(p).child1 = up;
            else
                N(p).child2 = up;
        } else {
            root_ = up;
        }
        int keep = N(f).height > N(g).height ? f : g;
        int move = keep == f ? g : f;
        N(up).child2 = keep;
        if (upIsChild2)
            N(a).child2 = move;
        else
            N(a).child1 = move;
        N(move).parent = a;
        N(a).box = Aabb::Union(N(other).box, N(move).box);
        N(up).box = Aabb::Union(N(a).box, N(keep).box);
        N(a).height = 1 + std::max(N(other).height, N(move).height);
        N(up).height = 1 + std::max(N(a).height, N(keep).height);
        return up;
    };
    if (diff > 1) return rotate(c, b, true);
    if (diff < -1) return rotate(b, c, false);
    return a;
}

}  // namespace eng
