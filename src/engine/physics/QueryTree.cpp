/*
 * Keeps a binary tree of boxes in one node array, linked by index, and prepares rays for testing
 * against boxes. Inserting walks down to a cheap sibling and splices in a new parent; removing
 * lets the sibling take the parent's place. Refit then climbs from the changed spot to the root,
 * rotating uneven nodes and refreshing heights and boxes, while Rebuild splits the leaves afresh
 * from the top. A leaf keeps its index through moves, rotations and rebuilds, so callers can hold
 * on to it until Remove.
 */
#include "engine/physics/QueryTree.h"

#include <algorithm>
#include <cmath>

namespace eng {

RaySegment::RaySegment(Vec3 o, Vec3 d, float maxDistance, float grow)
    : origin(o), dir(d), maxT(maxDistance), inflate(grow) {
    // Components within 1e-12 of zero get 1e30 with their sign, keeping the inverse finite: an
    // infinite one times a zero distance would be NaN.
    auto invOf = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : std::copysign(1e30f, v); };
    inv = {invOf(d.x), invOf(d.y), invOf(d.z)};
    // The growth is folded into the origin: lo - (o + grow) equals (lo - grow) - o, so with o 10,
    // grow 2 and lo 15 both give 3.
    fromLo_ = {o.x + grow, o.y + grow, o.z + grow};
    fromHi_ = {o.x - grow, o.y - grow, o.z - grow};
}

int QueryTree::Alloc() {
    // Free nodes are chained through their parent field. Callers hold indices across this call, as
    // growing nodes_ may move the nodes.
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
    ++changes_;
    return leaf;
}

void QueryTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leaves_;
    ++changes_;
}

void QueryTree::Move(int leaf, const Aabb& box) {
    // Leaves carry a margin, so a box that has shifted by less than that since its leaf was placed
    // needs no work on the tree.
    if (N(leaf).box.Contains(box)) return;
    RemoveLeaf(leaf);
    Vec3 m{kMargin, kMargin, kMargin};
    N(leaf).box = {box.lo - m, box.hi + m};
    InsertLeaf(leaf);
}

void QueryTree::Rebuild() {
    if (root_ < 0) return;
    std::vector<int> leaves;
    leaves.reserve(static_cast<size_t>(leaves_));
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].height >= 0 && nodes_[i].IsLeaf() && nodes_[i].data >= 0)
            leaves.push_back(static_cast<int>(i));
    // Only inner nodes are freed. A tree of n leaves needs n - 1 of them, so Build takes back the
    // very slots released here.
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].height >= 0 && !nodes_[i].IsLeaf()) Free(static_cast<int>(i));
    root_ = Build(leaves, 0, leaves.size(), -1);
    changes_ = 0;
}

int QueryTree::Build(std::vector<int>& leaves, size_t begin, size_t end, int parent) {
    if (end - begin == 1) {
        int leaf = leaves[begin];
        N(leaf).parent = parent;
        return leaf;
    }
    Aabb cb{N(leaves[begin]).box.lo, N(leaves[begin]).box.lo};
    for (size_t i = begin; i < end; ++i) {
        const Aabb& b = N(leaves[i]).box;
        Vec3 c = (b.lo + b.hi) * 0.5f;
        cb = Aabb::Union(cb, {c, c});
    }
    // Try a dozen planes along each axis through the centres' box and keep
    // the one whose two halves have the least surface times count.
    constexpr int kBins = 12;
    int bestAxis = -1;
    float bestCost = 1e30f, bestSplit = 0;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = cb.lo[axis], hi = cb.hi[axis];
        // A nearly flat axis is skipped, as the binning below divides by its length.
        if (hi - lo < 1e-6f) continue;
        Aabb bins[kBins];
        int counts[kBins] = {};
        for (size_t i = begin; i < end; ++i) {
            const Aabb& b = N(leaves[i]).box;
            float c = (b.lo[axis] + b.hi[axis]) * 0.5f;
            // With lo 0 and hi 24, a centre at 5 gives 2.5 and lands in bin 2; one at 24 gives 12
            // and is held to bin 11.
            int k = std::min(kBins - 1, static_cast<int>((c - lo) / (hi - lo) * kBins));
            bins[k] = counts[k]++ ? Aabb::Union(bins[k], b) : b;
        }
        // Sweep the bins from each end once: the box and count of everything
        // left of each plane, then right of it.
        Aabb leftBox[kBins], rightBox[kBins];
        int leftCount[kBins] = {}, rightCount[kBins] = {};
        Aabb acc{};
        int n = 0;
        for (int k = 0; k < kBins; ++k) {
            // The comma puts both updates under the if; an empty bin passes the running box on.
            if (counts[k]) acc = n ? Aabb::Union(acc, bins[k]) : bins[k], n += counts[k];
            leftBox[k] = acc;
            leftCount[k] = n;
        }
        n = 0;
        for (int k = kBins - 1; k >= 0; --k) {
            if (counts[k]) acc = n ? Aabb::Union(acc, bins[k]) : bins[k], n += counts[k];
            rightBox[k] = acc;
            rightCount[k] = n;
        }
        // Plane s has bins 0 to s - 1 on its left and s to 11 on its right. Planes with an empty
        // side are passed over, since they split nothing.
        for (int s = 1; s < kBins; ++s) {
            int nl = leftCount[s - 1], nr = rightCount[s];
            if (!nl || !nr) continue;
            float cost = leftBox[s - 1].Area() * static_cast<float>(nl) +
                         rightBox[s].Area() * static_cast<float>(nr);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = lo + (hi - lo) * static_cast<float>(s) / kBins;
            }
        }
    }
    size_t mid;
    if (bestAxis < 0) {
        mid = begin + (end - begin) / 2;  // all centres in one spot
    } else {
        auto it = std::partition(leaves.begin() + static_cast<long>(begin),
                                 leaves.begin() + static_cast<long>(end), [&](int l) {
                                     const Aabb& b = N(l).box;
                                     return (b.lo[bestAxis] + b.hi[bestAxis]) * 0.5f < bestSplit;
                                 });
        mid = static_cast<size_t>(it - leaves.begin());
        // Rounding may still put every centre on one side; halving leaves both parts non-empty, so
        // the recursion ends.
        if (mid == begin || mid == end) mid = begin + (end - begin) / 2;
    }
    int node = Alloc();
    N(node).parent = parent;
    int a = Build(leaves, begin, mid, node);
    int b = Build(leaves, mid, end, node);
    N(node).child1 = a;
    N(node).child2 = b;
    N(node).box = Aabb::Union(N(a).box, N(b).box);
    N(node).height = 1 + std::max(N(a).height, N(b).height);
    return node;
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
        // Joining here costs 2 * combined; going down costs the child's share plus `inherit`, for
        // the growth this node takes on regardless. With area 10 and combined 14, that is 28 and
        // 8: an inner child growing from 9 to 12 costs 3 + 8 = 11, so the walk goes on.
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
    // Balance reads this height before Refit works it out again, so it must be set here.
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
        // The sibling becomes the root with nothing above it, and its own box and height still
        // hold, so no refit is needed.
        root_ = sibling;
        N(sibling).parent = -1;
        Free(parent);
    }
    N(leaf).parent = -1;
}

void QueryTree::Refit(int i) {
    while (i >= 0) {
        // Children are settled before their parent on the way up, so Balance compares current
        // heights. It may return another node, and the climb goes on from that one.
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
    // Say b has height 1, c 3 and c's children 2 and 1: c rises keeping the taller, a gets 1 +
    // max(1, 1) = 2 and c 1 + max(2, 2) = 3, where a stood at 4.
    if (diff > 1) return rotate(c, b, true);
    if (diff < -1) return rotate(b, c, false);
    return a;
}

}  // namespace eng
