/*
 * Stores the local pose as the source of truth and derives the world pose from it. Local setters
 * write a value and call MarkDirty, which flags the subtree and draws a number from one counter
 * shared by all transforms; the next world getter runs UpdateWorld, which settles the ancestors
 * before its own cache. World-space setters convert their input through the parent's pose and end
 * in the local setters. Sibling order under a parent is edited here, while SetParent and the order
 * of roots go through the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(Transform)

namespace {
std::atomic<uint64_t> g_version{0};
// Divides per axis, but leaves an axis undivided where the divisor is within kEpsilon of zero, so
// a flattened parent yields no infinity or NaN: (4, 3, 5) by (2, 0, 1) gives (2, 3, 5).
Vec3 SafeDiv(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return std::fabs(y) > kEpsilon ? x / y : x; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Reads and copies go through the setters, so they mark the subtree dirty as a call from code
// would. The two world properties convert through whatever parent is set at that moment, so link
// the parent before applying them.
void Transform::Reflect(ComponentBuilder<Transform>& b) {
    b.Property<Vec3>(
         "localPosition", [](const Transform& t) { return t.localPosition(); },
         [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); })
        .Property<Quat>(
            "localRotation", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, const Quat& q) { t.SetLocalRotation(q); })
        .Property<Vec3>(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, const Vec3& v) { t.SetLocalScale(v); })
        .Property<Vec3>(
            "position", [](const Transform& t) { return t.position(); },
            [](Transform& t, const Vec3& v) { t.SetPosition(v); })
        .Property<Quat>(
            "rotation", [](const Transform& t) { return t.rotation(); },
            [](Transform& t, const Quat& q) { t.SetRotation(q); });
}

uint64_t Transform::version() const {
    return version_;
}
uint64_t Transform::globalVersion() {
    // Relaxed order is enough for comparing the number itself; it does not publish pose data to
    // another thread.
    return g_version.load(std::memory_order_relaxed);
}

void Transform::MarkDirty() {
    // Taken before the early return, so this transform gets a fresh version even if no one has
    // read its pose since the last change.
    version_ = ++g_version;
    // A dirty transform's children are all dirty already.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // Settling the parent first keeps the rule that a clean transform has only clean
        // ancestors, which lets MarkDirty stop at a node that is already dirty.
        parent_->UpdateWorld();
        worldRot_ = (parent_->worldRot_ * localRot_).Normalized();
        // Scales multiply axis by axis in local axes, so the shear of a rotated child under an
        // unevenly scaled parent is not represented.
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldPos_ =
            parent_->worldPos_ + parent_->worldRot_ * Vec3::Scale(parent_->worldScale_, localPos_);
    } else {
        worldPos_ = localPos_;
        worldRot_ = localRot_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    // Normalizing here keeps rounding errors from building up when rotations are applied over and
    // over.
    localRot_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPos_;
}
Quat Transform::rotation() const {
    UpdateWorld();
    return worldRot_;
}
Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// Undoes UpdateWorld's formula step by step: subtract the parent's position, unrotate, unscale.
// With an unrotated parent at x = 10 and scale 2, a world x of 16 becomes (16 - 10) / 2 = 3
// locally.
void Transform::SetPosition(Vec3 p) {
    if (parent_)
        SetLocalPosition(SafeDiv(Quat::Inverse(parent_->rotation()) * (p - parent_->position()),
                                 parent_->lossyScale()));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return position() + rotation() * Vec3::Scale(lossyScale(), p);
}

// Reverses TransformPoint, except on axes whose world scale is near zero, where SafeDiv skips the
// division.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return SafeDiv(Quat::Inverse(rotation()) * (p - position()), lossyScale());
}

Mat4 Transform::localToWorldMatrix() const {
    return Mat4::TRS(position(), rotation(), lossyScale());
}

void Transform::Translate(Vec3 d, Space space) {
    // A Self offset is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vec3 e, Space space) {
    Quat r = Quat::Euler(e);
    if (space == Space::Self)
        SetLocalRotation(localRot_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = Quat::AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Compares the squared distance; a target this close gives no usable direction, so the
    // rotation stays as it is.
    if (d.SqrMagnitude() < kEpsilon) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vec3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->world()->SetParent(this, p, worldPositionStays);
}

// Changes only the links: the local pose is kept, so the world pose may jump, and nothing here
// checks for cycles. Passing the current parent moves this to the end of its siblings.
void Transform::SetParentRaw(Transform* p) {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    // Needed even though no local value changed: a clean child under a dirty parent would break
    // the rule MarkDirty relies on, and later moves of the parent would not reach it.
    MarkDirty();
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) throw std::out_of_range("child index out of range");
    return children_[static_cast<size_t>(i)];
}

// Takes the first live match at each level and never backtracks, so with two children named "Hand"
// only the first is searched for "Stamp". An empty path returns this transform, and a trailing
// slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t p = path.find('/');
        std::string_view seg = path.substr(0, p);
        path = p == std::string_view::npos ? std::string_view{} : path.substr(p + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == seg && !c->gameObject()->IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Loops over a copy, since unlinking a child erases it from children_ through SetParentRaw.
    for (Transform* c : std::vector<Transform*>(children_)) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject()->world()->Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) {
        gameObject()->world()->MoveRoot(this, i);
        return;
    }
    auto& sib = parent_->children_;
    // The index counts positions after removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C. Order does not affect the pose, so nothing is marked dirty.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this down to the end of the list.
    SetSiblingIndex(1 << 30);
}

}  // namespace eng
