/*
 * Runs the simulation on Bullet and keeps three pictures of each collider in agreement: the engine
 * transform, the Bullet object and the proxy in the query scene. Colliders and bodies register
 * here and are attached in a role that decides which Bullet object represents them. A fixed step
 * pulls transform changes in, runs wheels and Bullet, writes moved bodies back, then compares
 * touching pairs with the previous step to send enter, stay and exit messages. Queries made
 * between steps sync first if a transform has changed. The character mover sweeps through the same
 * Bullet world but is placed directly, not simulated.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastWorker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

namespace {
// What a Bullet object's user pointer is.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;
// Broadphase groups: scenery never pairs with scenery.
constexpr int kStaticGroup = 1;
constexpr int kMovingGroup = 2;
constexpr int kStaticMask = kMovingGroup;
constexpr int kMovingMask = kStaticGroup | kMovingGroup;
// Bullet reads a mass of zero as immovable, so a body's mass is held at or above this.
constexpr float kMinMass = 1e-4f;

// Drag as the game tunes it (speed lost per second, roughly drag x speed)
// in Bullet's form (the share of speed kept per second, raised to the step).
float Damping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt each step, so raising the wanted per-step
    // factor to 1/dt undoes that power. With drag 1 and dt 0.02 the factor is 1/1.02 = 0.980; over
    // 50 steps that is about 0.372, so the damping is about 0.628.
    float keepPerStep = 1.0f / (1.0f + dt * drag);
    return std::clamp(1.0f - std::pow(keepPerStep, 1.0f / dt), 0.0f, 1.0f);
}

// Row `a` of the table has bit `b` set when the two layers ignore each other. A layer outside 0 to
// 31 is ignored by nothing, so it collides, and the test also keeps the shift within 32 bits.
bool IgnoredBy(const uint32_t* table, int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((table[a] >> b) & 1u) != 0;
}

// Compares dimensions and leaves out position and rotation: a collider that has merely moved can
// keep its Bullet shape. Exact comparison is meant, as any difference calls for a new shape.
bool SameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.half == b.half && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

// Whether a Bullet object belongs to `root`'s object or one below it.
bool BelongsTo(const btCollisionObject* o, const Transform* root) {
    if (!root) return false;
    if (o->getUserIndex() == kTagCollider)
        return static_cast<const Collider*>(o->getUserPointer())->transform()->IsChildOf(root);
    if (o->getUserIndex() == kTagBody)
        return static_cast<const Rigidbody*>(o->getUserPointer())->transform()->IsChildOf(root);
    return false;
}

// What the character mover bumps into: everything solid on a layer it
// collides with, but itself and its own object.
bool MoverHits(const btCollisionObject* o, const btCollisionObject* self, const Transform* root,
               int layer, const uint32_t* ignore) {
    if (o == self) return false;
    // Triggers carry this flag, so the mover passes through them.
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (IgnoredBy(ignore, layer, o->getUserIndex2())) return false;
    return !BelongsTo(o, root);
}

// Collects the nearest blocking hit of a swept capsule. `dir` must be the unit direction of the
// sweep, since the grazing test compares its dot product with the normal to a fixed threshold.
// `hit` tells the caller whether the normal and point were filled in.
struct MoverSweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    const Transform* root;
    int layer;
    const uint32_t* ignore;
    btVector3 dir;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool hit = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MoverHits(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, root,
                         layer, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        btVector3 n =
            inWorld ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Grazing a surface, or leaving it, is no hit: the mover slides on.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        // Lowering the closest fraction makes Bullet discard anything farther along the sweep. A
        // rejected graze returns the old fraction instead, so a real obstacle behind it can still
        // be found.
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;
        hit = true;
        return r.m_hitFraction;
    }
};

// Finds the single deepest overlap of the mover and the direction that leads out of it. Because
// `deepest` starts at 0 and distances are negative in overlap, contacts that merely touch or are
// still apart do not count.
struct MoverOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const Transform* root;
    int layer;
    const uint32_t* ignore;
    float deepest = 0;
    btVector3 push{0, 1, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MoverHits(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, root,
                         layer, ignore);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (!MoverHits(other, self, root, layer, ignore)) return 0;
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // Bullet's normal points from the second object toward the first. It therefore leads
            // the mover out when the mover is first, and has to be reversed when it is second.
            push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};
}  // namespace

// Layers that ignore each other, and colliders told to ignore each other,
// neither touch nor push: Bullet keeps a pair's old contacts when it stops
// looking at it, so the response is refused as well as the test.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* c, const uint32_t* ignore)
        : btCollisionDispatcher(c), ignore_(ignore) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && Allowed(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && Allowed(a, b);
    }
    // Both ignore lists are consulted, so an entry on one object is enough to separate the pair.
    // Dispatch asks this too, which keeps leftover contacts of an ignored pair from producing
    // messages.
    [[nodiscard]] bool Allowed(const btCollisionObject* a, const btCollisionObject* b) const {
        return !IgnoredBy(ignore_, a->getUserIndex2(), b->getUserIndex2()) &&
               a->checkCollideWith(b) && b->checkCollideWith(a);
    }

private:
    const uint32_t* ignore_;
};

PhysicsWorld::PhysicsWorld(World& w) : world_(w) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    // The dispatcher keeps a pointer to the layer table rather than a copy, so later changes to
    // the table apply without telling it.
    dispatcher_ = std::make_unique<LayerDispatcher>(config_.get(), layerIgnore_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(bt::V(gravity_));
    // Scenery's boxes are refreshed when it moves, not every step.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    worker_.reset();
    // Colliders and bodies leave when they are switched off, which the world
    // does before its services go; whatever is left is let go of here.
    for (Collider* c : colliders_) {
        if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
        c->physics_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->body_) dynamics_->removeRigidBody(rb->body_.get());
        rb->physics_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Collider* c) {
    return c ? c->physics_ : nullptr;
}

// ---------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    dynamics_->setGravity(bt::V(g));
    // Sleeping bodies are skipped by Bullet's own update: set every one.
    for (Rigidbody* rb : bodies_) rb->appliedGravity_ = !rb->useGravity;
}

// The relation is stored in both directions so that a lookup in either order gives the same
// answer. For layers 3 and 8, row 3 gets bit 8 and row 8 gets bit 3. Layers outside 0 to 31 are
// left alone.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerIgnore_[a] |= 1u << b;
        layerIgnore_[b] |= 1u << a;
    } else {
        layerIgnore_[a] &= ~(1u << b);
        layerIgnore_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return IgnoredBy(layerIgnore_, a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return !IgnoredBy(layerIgnore_, a, b);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    auto objectOf = [](Collider* c) -> btCollisionObject* {
        if (!c) return nullptr;
        // A solid collider on a body has no Bullet object of its own, so the whole body stands in
        // for it: ignoring one of its colliders makes all the solids of that body pass through.
        // Two solids on the same body resolve to one object, and the call then does nothing.
        if (c->role_ == Collider::Role::BodySolid && c->body_) return c->body_->body_.get();
        return c->object_.get();
    };
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    if (!oa || !ob || oa == ob) return;
    oa->setIgnoreCollisionCheck(ob, ignore);
    ob->setIgnoreCollisionCheck(oa, ignore);
}

QueryFilter PhysicsWorld::MakeFilter(LayerMask mask, QueryTriggerInteraction q) const {
    QueryFilter f;
    f.mask = mask;
    f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return f;
}

// ---------------------------------------------------------------------------
// Queries

const QueryScene& PhysicsWorld::Scene() {
    // The sync must come before the reference is handed out, since it may move, add or remove
    // proxies.
    SyncIfMoved();
    return scene_;
}

std::shared_ptr<const QueryScene> PhysicsWorld::Snapshot() {
    SyncIfMoved();
    // The scene is copied only when its revision differs from the last copy's, so repeated calls
    // between changes share one snapshot. A holder of an older snapshot keeps it alive and
    // unchanged through the shared pointer.
    if (!snapshot_ || snapshotRevision_ != scene_.revision()) {
        snapshot_ = std::make_shared<const QueryScene>(scene_);
        snapshotRevision_ = scene_.revision();
    }
    return snapshot_;
}

RaycastWorker& PhysicsWorld::Worker() {
    if (!worker_) worker_ = std::make_unique<RaycastWorker>();
    return *worker_;
}

void PhysicsWorld::SyncTransforms() {
    Sync();
}

void PhysicsWorld::SyncIfMoved() {
    // One comparison of a global counter decides whether anything needs work, which keeps queries
    // cheap while nothing moves. A changed size or layer does not by itself go through this test
    // unless a transform changes too; it waits for the next Sync.
    if (Transform::globalVersion() != syncedGlobalVersion_) Sync();
}

// ---------------------------------------------------------------------------
// Registration

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    // A character stays out of any body above it, because it is moved by its own code and needs
    // its own Bullet object.
    if (dynamic_cast<const CharacterController*>(c)) return nullptr;
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        // Walking upward makes the nearest body win. The set of transforms that carry a registered
        // body spares a component lookup on every other ancestor.
        if (!bodyTransforms_.count(t)) continue;
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->physics_ == this) return rb;
    }
    return nullptr;
}

// The dimensions are already in world scale, so the Bullet shape gets no scaling of its own. Each
// size is raised to at least kTiny, so a flattened or zero-sized collider still yields a valid
// shape. A shapeless kind returns null.
std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(const WorldShape& s) const {
    constexpr float kTiny = 1e-4f;
    switch (s.kind) {
        case ShapeKind::Box: {
            Vec3 h{std::max(s.half.x, kTiny), std::max(s.half.y, kTiny), std::max(s.half.z, kTiny)};
            auto box = std::make_unique<btBoxShape>(bt::V(h));
            // Bullet's margin sits inside a box; keep it well inside thin ones
            // (a document is a few millimetres thick).
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            // For a half thickness of 0.0015 the margin is 0.0003; for a cube with half size 0.5
            // the cap of 0.04 applies.
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kTiny));
        case ShapeKind::Capsule: {
            float r = std::max(s.radius, kTiny);
            if (s.halfSegment < kTiny) return std::make_unique<btSphereShape>(r);
            // Bullet measures a capsule's height between the centres of its end spheres, leaving
            // out the caps. Radius 0.5 with half segment 0.5 passes h = 1 and gives a capsule 2
            // long from end to end. With almost no segment, the sphere returned above is the same
            // solid.
            float h = 2 * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case ShapeKind::None:
            break;
    }
    return nullptr;
}

void PhysicsWorld::PlaceObject(Collider* c) {
    if (!c->object_) return;
    c->object_->setWorldTransform(bt::T(c->world_.pos, c->world_.rot));
    // Needed because the world does not refresh every object's box each step; without it the
    // broadphase would go on looking for this object at its old place.
    dynamics_->updateSingleAabb(c->object_.get());
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->physics_) return;
    c->physics_ = this;
    // The collider remembers its slot in the list so that removal needs no search.
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    Attach(c, FindBody(c));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->physics_ != this) return;
    // Detaching comes first, while the collider still counts as registered and knows its body.
    Detach(c);
    int i = c->index_;
    // The last entry fills the gap: removing slot 1 of 4 moves the entry from slot 3 into it and
    // updates its index. When the collider is itself last it is copied onto itself, which is why
    // its own index is cleared only afterwards. List order is therefore not registration order.
    colliders_[static_cast<size_t>(i)] = colliders_.back();
    colliders_[static_cast<size_t>(i)]->index_ = i;
    colliders_.pop_back();
    // With this cleared, attachedRigidbody looks up the hierarchy instead of using the body
    // pointer that Detach has just nulled, so the exit messages can still reach the body's object.
    c->physics_ = nullptr;
    c->index_ = -1;
    // Whatever it was touching is told it has gone, now, while it still exists.
    ExitPairsOf(c);
}

// Records what the collider looks like now, picks its role, and builds the matching Bullet object
// and scene proxy. The recorded copies are what SyncCollider later compares against. A collider
// must be detached before it is attached again, or its previous objects and list entries would be
// left behind.
void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
    const Transform* t = c->transform();
    c->desc_ = c->Shape();
    c->center_ = c->center;
    c->trigger_ = c->isTrigger;
    c->layer_ = c->gameObject()->layer;
    c->world_ = WorldShape::Make(c->desc_, c->center_, t->position(), t->rotation(),
                                 t->lossyScale(), c->Upright());
    c->syncedVersion_ = t->version();
    c->body_ = body;
    c->role_ = Collider::Role::None;

    if (auto* wheel = dynamic_cast<WheelCollider*>(c)) {
        // A wheel has no solid shape and gets neither a Bullet object nor a proxy; being on its
        // body's list is what makes FixedStep run it.
        c->role_ = Collider::Role::Wheel;
        if (body) body->wheels_.push_back(wheel);
        return;
    }
    if (c->desc_.kind == ShapeKind::None) return;
    c->shape_ = MakeShape(c->world_);
    btTransform pose = bt::T(c->world_.pos, c->world_.rot);
    // Every object made here carries its collider, the tag saying what the pointer is, and its
    // layer. Filters and event dispatch read all three back from Bullet, so an object must be
    // tagged before it enters the world.
    auto tag = [c](btCollisionObject* o) {
        o->setUserPointer(c);
        o->setUserIndex(kTagCollider);
        o->setUserIndex2(c->layer_);
    };

    if (dynamic_cast<CharacterController*>(c)) {
        // A kinematic body, so Bullet knows how fast it goes and bodies it
        // walks into are pushed rather than overlapped.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c->shape_.get());
        auto rb = std::make_unique<btRigidBody>(info);
        // Bullet marks a body built with zero mass as static, so that flag is cleared and the
        // kinematic one set by hand.
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
        rb->setWorldTransform(pose);
        // Both poses start equal, so the first step sees no movement and gives the new mover no
        // speed.
        rb->setInterpolationWorldTransform(pose);
        tag(rb.get());
        dynamics_->addRigidBody(rb.get(), kMovingGroup, kMovingMask);
        c->object_ = std::move(rb);
        c->role_ = Collider::Role::Character;
    } else if (!body) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(c->shape_.get());
        o->setWorldTransform(pose);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Asleep: pairs of scenery and sleeping bodies are left alone.
        o->setActivationState(ISLAND_SLEEPING);
        tag(o.get());
        dynamics_->addCollisionObject(o.get(), kStaticGroup, kStaticMask);
        c->object_ = std::move(o);
        c->role_ = Collider::Role::Static;
    } else if (c->trigger_) {
        // A trigger on a body rides along as an object of its own: a trigger
        // stops nothing, so it can't be part of the body's solid shape.
        const Transform* bt = body->transform();
        Quat inv = Quat::Inverse(bt->rotation());
        // The pose is kept in the body's own frame so that WriteBack can carry the trigger along.
        // With an unrotated body at (10,0,0) and a trigger at (10,1,0), the stored offset is
        // (0,1,0).
        c->relPos_ = inv * (c->world_.pos - bt->position());
        c->relRot_ = inv * c->world_.rot;
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(c->shape_.get());
        o->setWorldTransform(pose);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setActivationState(DISABLE_DEACTIVATION);
        // Otherwise a trigger would keep sensing the very body it rides on.
        o->setIgnoreCollisionCheck(body->body_.get(), true);
        tag(o.get());
        dynamics_->addCollisionObject(o.get(), kMovingGroup, kMovingMask);
        c->object_ = std::move(o);
        c->role_ = Collider::Role::BodyTrigger;
        body->triggers_.push_back(c);
    } else {
        c->role_ = Collider::Role::BodySolid;
        // The collider joins the list before the rebuild, since the compound is made from that
        // list.
        body->solids_.push_back(c);
        RebuildBody(body);
    }
    // The proxy carries the body's id, or -1 for a collider without a body. Wheels and shapeless
    // colliders returned earlier, so their proxy stays -1 and rays do not find them.
    c->proxy_ =
        scene_.Add(c->world_, c, c->InstanceId(), c->layer_, c->trigger_, body ? body->id_ : -1);
}

// Undoes Attach for whichever role the collider holds and leaves it in role None, still on the
// world's list. RemoveCollider then takes it off the list, while other callers attach it again.
void PhysicsWorld::Detach(Collider* c) {
    Rigidbody* body = c->body_;
    auto drop = [](auto& v, auto* x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); };
    switch (c->role_) {
        case Collider::Role::Static:
        case Collider::Role::Character:
        case Collider::Role::BodyTrigger:
            if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
            c->object_.reset();
            if (c->role_ == Collider::Role::BodyTrigger && body) drop(body->triggers_, c);
            break;
        case Collider::Role::BodySolid:
            if (body) {
                // The collider leaves the list before the rebuild so that the new compound omits
                // it. Its shape is freed only further down, after the compound has let go of it.
                // RemoveBody clears the Bullet body beforehand, which skips the rebuild.
                drop(body->solids_, c);
                if (body->body_) RebuildBody(body);
            }
            break;
        case Collider::Role::Wheel:
            if (body) drop(body->wheels_, static_cast<WheelCollider*>(c));
            break;
        case Collider::Role::None:
            break;
    }
    if (c->proxy_ >= 0) scene_.Remove(c->proxy_);
    c->proxy_ = -1;
    c->shape_.reset();
    c->role_ = Collider::Role::None;
    c->body_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->physics_) return;
    rb->physics_ = this;
    // Ids come from a counter and are not tied to a position in the list, so proxies keep naming
    // the right body as others come and go.
    rb->id_ = nextBodyId_++;
    rb->depth_ = 0;
    for (const Transform* p = rb->transform()->parent(); p; p = p->parent()) ++rb->depth_;

    rb->compound_ = std::make_unique<btCompoundShape>(false);
    float mass = std::max(rb->mass, kMinMass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, rb->compound_.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f) * mass);
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.15f;
    rb->body_ = std::make_unique<btRigidBody>(info);
    btRigidBody* b = rb->body_.get();
    b->setUserPointer(rb);
    b->setUserIndex(kTagBody);
    b->setUserIndex2(rb->gameObject()->layer);
    rb->com_ = {};
    const Transform* t = rb->transform();
    b->setWorldTransform(bt::T(t->position(), t->rotation()));
    b->setInterpolationWorldTransform(b->getWorldTransform());
    // Added while dynamic, so Bullet counts it among the moving bodies
    // whatever it is switched to later.
    dynamics_->addRigidBody(b, kMovingGroup, kMovingMask);
    // These values are chosen to differ from the settings, so the first ApplyBodySettings pushes
    // them to Bullet instead of taking them for already applied. A real mass is at least kMinMass,
    // so -1 cannot match one.
    rb->appliedMass_ = -1;
    rb->appliedKinematic_ = false;
    rb->appliedGravity_ = !rb->useGravity;
    rb->appliedDrag_ = rb->appliedAngularDrag_ = -1;
    rb->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);

    // Bodies stay sorted by depth in the hierarchy, those of equal depth in order of arrival.
    // WriteBack relies on this: writing a parent's transform also moves its children, so a child
    // body's world pose has to be written after its parent's.
    auto pos = std::upper_bound(bodies_.begin(), bodies_.end(), rb->depth_,
                                [](int d, const Rigidbody* x) { return d < x->depth_; });
    bodies_.insert(pos, rb);
    bodyTransforms_.insert(t);

    // The colliders on it and below it (short of another body) join it.
    for (Collider* c : rb->GetComponentsInChildren<Collider>())
        if (c->physics_ == this && c->body_ != rb && FindBody(c) == rb) {
            // Detach and Attach rather than a changed pointer, because the role changes: scenery
            // with its own static object becomes a child of the compound, or a trigger that rides
            // along. FindBody leaves colliders that sit under a nearer body with that body.
            Detach(c);
            Attach(c, rb);
        }
    RebuildBody(rb);
    ApplyBodySettings(rb);
    if (!rb->appliedKinematic_) {
        // Velocities stored while the body had no Bullet counterpart are handed over now.
        // Multiplying by the axis factors removes the parts along frozen axes.
        b->setLinearVelocity(bt::V(rb->pendingVelocity_) * b->getLinearFactor());
        b->setAngularVelocity(bt::V(rb->pendingAngular_) * b->getAngularFactor());
    }
    rb->syncedVersion_ = t->version();
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->physics_ != this) return;
    // Kept so that switching the body on again resumes its motion through AddBody. They are read
    // before the Bullet body is destroyed.
    rb->pendingVelocity_ = rb->velocity();
    rb->pendingAngular_ = rb->angularVelocity();
    // A separate list is needed because Detach removes entries from the body's own lists, which
    // would upset a loop over them.
    std::vector<Collider*> riders(rb->solids_.begin(), rb->solids_.end());
    riders.insert(riders.end(), rb->triggers_.begin(), rb->triggers_.end());
    riders.insert(riders.end(), rb->wheels_.begin(), rb->wheels_.end());
    // Take the body out first, so the riders leaving do not rebuild it.
    dynamics_->removeRigidBody(rb->body_.get());
    btRigidBody* gone = rb->body_.get();
    rb->body_.reset();
    for (Collider* c : riders) Detach(c);
    // Nothing may keep the gone body on its list of bodies to pass through.
    for (Collider* c : colliders_)
        if (c->object_) c->object_->setIgnoreCollisionCheck(gone, false);
    for (Rigidbody* other : bodies_)
        if (other != rb && other->body_) other->body_->setIgnoreCollisionCheck(gone, false);
    rb->compound_.reset();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    bodyTransforms_.erase(rb->transform());
    rb->physics_ = nullptr;
    rb->id_ = -1;
    // Colliders still switched on carry on as scenery, or on a body above.
    for (Collider* c : riders)
        if (c->physics_ == this) Attach(c, FindBody(c));
}

// Remakes the compound, centre of mass and inertia from the solids' current shapes and poses. It
// runs when a solid joins, leaves, is resized or shifts relative to the body, and keeps the same
// btRigidBody, so velocities and ignore lists survive. The cached `world_` of each solid must be
// current beforehand.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    const Transform* t = rb->transform();
    Vec3 op = t->position();
    Quat orot = t->rotation();
    Quat inv = Quat::Inverse(orot);

    // Out of the world while its shape changes: Bullet's pair caches hold on
    // to the children they were made for.
    dynamics_->removeRigidBody(b);
    btCompoundShape* cs = rb->compound_.get();
    while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);

    float totalVolume = 0;
    Vec3 weighted{};
    for (Collider* c : rb->solids_) {
        c->relPos_ = inv * (c->world_.pos - op);
        c->relRot_ = inv * c->world_.rot;
        float v = c->world_.Volume();
        totalVolume += v;
        weighted += c->relPos_ * v;
    }
    // Unless set by hand, the centre of mass is the average position weighted by volume, as if all
    // solids had equal density. Volumes 1 at x = 0 and 3 at x = 2 give x = 6/4 = 1.5. With no
    // volume at all it stays at the object's origin.
    Vec3 com{};
    if (!rb->automaticCenterOfMass)
        com = rb->centerOfMass;
    else if (totalVolume > 0)
        com = weighted / totalVolume;
    // A Bullet body's origin is its centre of mass, so each child is shifted back by `com`. The
    // children are added in the order of `solids_`, and ColliderOf depends on that to turn a child
    // index into a collider.
    for (Collider* c : rb->solids_)
        cs->addChildShape(btTransform(bt::Q(c->relRot_), bt::V(c->relPos_ - com)), c->shape_.get());

    // Inertia per kilogram: each child's own, turned into the body's axes,
    // plus its offset from the centre of mass (the diagonal is enough here).
    Vec3 inertia{0.1f, 0.1f, 0.1f};
    // With no solids there is nothing to measure, so this extent and the inertia above serve as
    // defaults that keep the body able to turn.
    float minExtent = 0.25f;
    if (!rb->solids_.empty()) {
        inertia = {};
        minExtent = 1e30f;
        for (Collider* c : rb->solids_) {
            // Each solid's part of one kilogram, by volume. When none has volume they share
            // equally, which avoids dividing by zero.
            float share = totalVolume > 0 ? c->world_.Volume() / totalVolume
                                          : 1.0f / static_cast<float>(rb->solids_.size());
            btVector3 li;
            c->shape_->calculateLocalInertia(share, li);
            btMatrix3x3 r(bt::Q(c->relRot_));
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j) inertia[k] += r[k][j] * r[k][j] * li[j];
            // Mass away from an axis adds its share times the squared distance from that axis. A
            // share of 0.5 at offset (0,2,0) adds 0.5 x 4 = 2 about X and Z and nothing about Y.
            Vec3 d = c->relPos_ - com;
            inertia.x += share * (d.y * d.y + d.z * d.z);
            inertia.y += share * (d.x * d.x + d.z * d.z);
            inertia.z += share * (d.x * d.x + d.y * d.y);
            const WorldShape& w = c->world_;
            float e =
                w.kind == ShapeKind::Box ? std::min({w.half.x, w.half.y, w.half.z}) : w.radius;
            minExtent = std::min(minExtent, e);
        }
    }
    rb->com_ = com;
    rb->inertiaPerKg_ = inertia;
    // Bullet is given the centre of mass in world space, not the object's origin; WriteBack
    // subtracts the same rotated offset to get the origin back.
    btTransform pose = bt::T(op + orot * com, orot);
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    // Fast, thin things (a dropped document, a thrown grenade) are swept
    // between steps instead of passing through what they should land on.
    b->setCcdMotionThreshold(minExtent);
    // The thinnest solid sets both numbers. For a box with half extents 0.15, 0.1 and 0.0015,
    // movement beyond 0.0015 in a step is swept with a sphere of radius 0.00135, small enough to
    // fit inside the box.
    b->setCcdSweptSphereRadius(minExtent * 0.9f);
    rb->appliedMass_ = -1;  // mass and inertia are set again below
    dynamics_->addRigidBody(b, kMovingGroup, kMovingMask);
    ApplyBodySettings(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    float m = std::max(rb->mass, kMinMass);
    int flags = b->getCollisionFlags();
    if (rb->appliedKinematic_) {
        // Bullet expects a kinematic body to have no mass, so it is pushed by nothing; the real
        // mass comes back when the body is released.
        b->setMassProps(0, btVector3(0, 0, 0));
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // Inertia is stored per kilogram, so a new mass needs a multiplication and no rebuild: 0.2
        // per kilogram at mass 5 gives 1.
        b->setMassProps(m, bt::V(rb->inertiaPerKg_ * m));
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b->setCollisionFlags(flags);
    b->updateInertiaTensor();
    rb->appliedMass_ = m;
    rb->appliedGravity_ = !rb->useGravity;  // gravity depends on the mass: set again
}

// Compares the body's public settings with the copies last given to Bullet and pushes only the
// differences, so game code can assign the fields freely and a call with nothing changed costs
// little. Mass and kinematic state come first because ApplyMass marks gravity as due again, and
// the gravity check below then acts on it.
void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    float m = std::max(rb->mass, kMinMass);
    if (rb->isKinematic != rb->appliedKinematic_ || m != rb->appliedMass_) {
        bool was = rb->appliedKinematic_;
        bool changed = rb->isKinematic != was;
        // Set before ApplyMass, which reads it to choose between the kinematic and dynamic setup.
        rb->appliedKinematic_ = rb->isKinematic;
        ApplyMass(rb);
        if (changed && rb->isKinematic) {
            // Taken in hand: it stops, and its next placing is a jump.
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->forceActivationState(DISABLE_DEACTIVATION);
            rb->teleport_ = true;
        } else if (changed) {
            // Let go: it starts at rest where it is and falls from there.
            b->forceActivationState(ACTIVE_TAG);
            b->activate(true);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
    }
    bool gravityOn = rb->useGravity && !rb->appliedKinematic_;
    if (rb->useGravity != rb->appliedGravity_) {
        rb->appliedGravity_ = rb->useGravity;
        if (gravityOn) {
            b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(bt::V(gravity_));
        } else {
            // The flag matters as well as the zero: without it, setting the world's gravity or
            // adding the body to the world again would give it gravity back.
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(btVector3(0, 0, 0));
        }
    }
    if (rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_) {
        rb->appliedDrag_ = rb->drag;
        rb->appliedAngularDrag_ = rb->angularDrag;
        float dt = world_.time().fixedDeltaTime;
        b->setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
    }
    if (rb->constraints != rb->appliedConstraints_) {
        rb->appliedConstraints_ = rb->constraints;
        auto keep = [rb](RigidbodyConstraints f) {
            // Bullet multiplies motion along each axis by its factor, so 0 freezes the axis and 1
            // leaves it free.
            return HasFlag(rb->constraints, f) ? 0.0f : 1.0f;
        };
        using C = RigidbodyConstraints;
        b->setLinearFactor(btVector3(keep(C::FreezePositionX), keep(C::FreezePositionY),
                                     keep(C::FreezePositionZ)));
        b->setAngularFactor(btVector3(keep(C::FreezeRotationX), keep(C::FreezeRotationY),
                                      keep(C::FreezeRotationZ)));
    }
}

// ---------------------------------------------------------------------------
// Keeping up with the transforms

void PhysicsWorld::Sync() {
    // A sync that is reached from within a sync returns at once instead of starting over halfway
    // through.
    if (syncing_) return;
    syncing_ = true;
    for (Rigidbody* rb : bodies_) SyncBody(rb);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
    scene_.Optimize();
    syncing_ = false;
    syncedGlobalVersion_ = Transform::globalVersion();
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    ApplyBodySettings(rb);
    const Transform* t = rb->transform();
    uint64_t v = t->version();
    // A pending move order needs handling even when the transform is untouched, because the order
    // lives on the body until the step consumes it.
    if (v == rb->syncedVersion_ && !rb->hasMovePosition_ && !rb->hasMoveRotation_) return;
    btRigidBody* b = rb->body_.get();
    if (b->getUserIndex2() != rb->gameObject()->layer) b->setUserIndex2(rb->gameObject()->layer);
    // Position and rotation orders are independent: with only a position ordered, the rotation
    // still comes from the transform.
    Vec3 p = rb->hasMovePosition_ ? rb->movePosition_ : t->position();
    Quat q = rb->hasMoveRotation_ ? rb->moveRotation_ : t->rotation();
    btTransform pose = bt::T(p + q * rb->com_, q);
    b->setWorldTransform(pose);
    // A kinematic body keeps its last pose as the step's start, so Bullet
    // sees it move and pushes what it moves into. Anything else jumps.
    if (!rb->appliedKinematic_ || rb->teleport_) b->setInterpolationWorldTransform(pose);
    // A sleeping body that has been moved must wake, or it would hang where it was put without
    // falling.
    if (!rb->appliedKinematic_) b->activate(true);
    rb->teleport_ = false;
    dynamics_->updateSingleAabb(b);
    rb->syncedVersion_ = v;
}

void PhysicsWorld::SyncCollider(Collider* c) {
    if (c->role_ == Collider::Role::None && c->Shape().kind == ShapeKind::None) return;
    const Transform* t = c->transform();
    uint64_t v = t->version();
    ShapeDesc d = c->Shape();
    int layer = c->gameObject()->layer;
    bool moved = v != c->syncedVersion_;
    // Sizes, centre and the trigger flag do not raise the transform's version, so they are
    // compared with the copies kept from the last sync.
    bool changed = !(d == c->desc_) || !(c->center == c->center_) || c->isTrigger != c->trigger_;
    if (!moved && !changed && layer == c->layer_) return;

    if (moved || changed) {
        Rigidbody* want = FindBody(c);
        // Changing bodies needs a full re-attach, as does switching the trigger flag on a body,
        // where solids and triggers are represented differently. Scenery keeps its static object
        // either way, so there a flag change is handled in place below.
        bool roleChange = want != c->body_ || (c->isTrigger != c->trigger_ && c->body_);
        if (roleChange) {
            Detach(c);
            Attach(c, want);
            return;
        }
    }
    if (layer != c->layer_) {
        c->layer_ = layer;
        if (c->object_) c->object_->setUserIndex2(layer);
        if (c->proxy_ >= 0)
            scene_.SetInfo(c->proxy_, layer, c->trigger_, c->body_ ? c->body_->id_ : -1);
    }
    if (!moved && !changed) return;

    ++colliderUpdates_;
    WorldShape ws =
        WorldShape::Make(d, c->center, t->position(), t->rotation(), t->lossyScale(), c->Upright());
    // Compared before the cached shape is overwritten. Scaling shows up here as well, because the
    // world shape already includes it.
    bool resized = !SameShape(ws, c->world_);
    c->world_ = ws;
    c->desc_ = d;
    c->center_ = c->center;
    c->syncedVersion_ = v;
    if (c->isTrigger != c->trigger_) {
        // Only scenery gets here: a body's colliders changed role above.
        c->trigger_ = c->isTrigger;
        if (c->object_) {
            int flags = c->object_->getCollisionFlags();
            if (c->trigger_)
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            else
                flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c->object_->setCollisionFlags(flags);
        }
        if (c->proxy_ >= 0)
            scene_.SetInfo(c->proxy_, c->layer_, c->trigger_, c->body_ ? c->body_->id_ : -1);
    }

    switch (c->role_) {
        case Collider::Role::Static:
        case Collider::Role::Character:
        case Collider::Role::BodyTrigger:
            if (resized) {
                // A new shape: out and back in, so no pair keeps the old one.
                auto* rb = btRigidBody::upcast(c->object_.get());
                if (rb)
                    dynamics_->removeRigidBody(rb);
                else
                    dynamics_->removeCollisionObject(c->object_.get());
                std::unique_ptr<btCollisionShape> shape = MakeShape(ws);
                // The object is pointed at the new shape before the assignment below frees the old
                // one.
                c->object_->setCollisionShape(shape.get());
                c->shape_ = std::move(shape);
                bool isStatic = c->role_ == Collider::Role::Static;
                if (rb)
                    dynamics_->addRigidBody(rb, kMovingGroup, kMovingMask);
                else
                    dynamics_->addCollisionObject(c->object_.get(),
                                                  isStatic ? kStaticGroup : kMovingGroup,
                                                  isStatic ? kStaticMask : kMovingMask);
            }
            if (c->role_ == Collider::Role::BodyTrigger && c->body_) {
                const Transform* bt = c->body_->transform();
                Quat inv = Quat::Inverse(bt->rotation());
                c->relPos_ = inv * (ws.pos - bt->position());
                c->relRot_ = inv * ws.rot;
            }
            PlaceObject(c);
            if (c->role_ == Collider::Role::Character) {
                // Put somewhere by the game (out of the car, off the bus): a
                // jump, which must not fling what it lands beside.
                auto* rb = btRigidBody::upcast(c->object_.get());
                if (rb) rb->setInterpolationWorldTransform(rb->getWorldTransform());
            }
            if (c->role_ == Collider::Role::Static) WakeBodiesNear(ws.bounds());
            break;
        case Collider::Role::BodySolid: {
            const Transform* bt = c->body_->transform();
            Quat inv = Quat::Inverse(bt->rotation());
            Vec3 relPos = inv * (ws.pos - bt->position());
            Quat relRot = inv * ws.rot;
            // A solid that merely travels with its body keeps the same relative pose, and
            // rebuilding for that would be waste. Tolerances of about 0.00001 in position and a
            // small angle absorb rounding. The absolute value of the dot product is used because q
            // and -q are the same rotation.
            bool shifted = (relPos - c->relPos_).SqrMagnitude() > 1e-10f ||
                           std::fabs(std::fabs(Quat::Dot(relRot, c->relRot_)) - 1.0f) > 1e-6f;
            if (resized) c->shape_ = MakeShape(ws);
            if (resized || shifted) RebuildBody(c->body_);
            break;
        }
        case Collider::Role::Wheel:
        case Collider::Role::None:
            break;
    }
    if (c->proxy_ >= 0) scene_.SetShape(c->proxy_, ws);
}

void PhysicsWorld::WakeBodiesNear(const Bounds& b) {
    // Moved scenery (a door swinging shut) would pass through a sleeping
    // body without waking it; Bullet leaves scenery and sleepers alone.
    std::vector<int> near;
    scene_.NearBox(b, near);
    for (int id : near) {
        Collider* other = scene_.proxy(id).collider.get();
        if (other && other->body_ && other->body_->body_ && !other->body_->appliedKinematic_)
            other->body_->body_->activate(true);
    }
}

// ---------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep() {
    // One simulation step, in a fixed order: pull in transform changes, let wheels act on their
    // bodies, note the speeds, simulate, write poses back, then send messages. Messages come last
    // so that callbacks see the transforms the step produced.
    const float dt = world_.time().fixedDeltaTime;
    if (dt <= 0) return;
    Sync();
    for (Rigidbody* rb : bodies_) {
        if (rb->wheels_.empty()) continue;
        // Looping over a copy means a change to the body's wheel list during a wheel's step cannot
        // break the iteration.
        std::vector<WheelCollider*> wheels = rb->wheels_;
        for (WheelCollider* w : wheels) w->Step(dt, *rb, static_cast<int>(wheels.size()), rb->id_);
    }
    for (Rigidbody* rb : bodies_) {
        // Taken after the wheels and before the solver, because by the time contacts are read the
        // impact has already changed the velocities. Dispatch uses these to say how fast two
        // solids met.
        rb->preStepVelocity_ = bt::V(rb->body_->getLinearVelocity());
        rb->preStepAngular_ = bt::V(rb->body_->getAngularVelocity());
    }
    // Zero substeps makes Bullet advance once by exactly `dt`, with no accumulation or
    // interpolation of its own.
    dynamics_->stepSimulation(dt, 0);
    WriteBack();
    // Everything the step moved is in the query scene already.
    syncedGlobalVersion_ = Transform::globalVersion();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* b = rb->body_.get();
        bool moveOrder = rb->hasMovePosition_ || rb->hasMoveRotation_;
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        // A kinematic body is written back only if a move order placed it, since otherwise its
        // transform is the source of its pose. A sleeping dynamic body has not moved and is
        // skipped.
        if (rb->appliedKinematic_ ? !moveOrder : !b->isActive()) continue;
        if (!rb->appliedKinematic_) {
            btVector3 w = b->getAngularVelocity();
            float limit = std::max(rb->maxAngularVelocity, 0.0f);
            // Scales the spin down to the limit and keeps its axis: a speed of 14 with limit 7 is
            // halved. The comparison is strict, so a zero spin never reaches the division.
            if (w.length2() > limit * limit) b->setAngularVelocity(w * (limit / w.length()));
        }
        const btTransform& pose = b->getWorldTransform();
        Quat q = bt::Q(pose.getRotation()).Normalized();
        Vec3 p = bt::V(pose.getOrigin()) - q * rb->com_;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(p, q);
        // Recording the new version keeps the next Sync from mistaking the simulation's own
        // movement for a move made by the game.
        rb->syncedVersion_ = t->version();
        auto follow = [&](Collider* c) {
            // Sizes do not change in a step, so the cached shape only needs a new pose, composed
            // from the body's pose and the stored relative one. Solids have no object of their own
            // to place; triggers do.
            c->world_.pos = p + q * c->relPos_;
            c->world_.rot = q * c->relRot_;
            if (c->proxy_ >= 0) scene_.SetShape(c->proxy_, c->world_);
            if (c->role_ == Collider::Role::BodyTrigger) PlaceObject(c);
            c->syncedVersion_ = c->transform()->version();
        };
        for (Collider* c : rb->solids_) follow(c);
        for (Collider* c : rb->triggers_) follow(c);
    }
}

// ---------------------------------------------------------------------------
// Triggers and collisions

uint64_t PhysicsWorld::PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->InstanceId(), y = b->InstanceId();
    // Sorting the ids gives the same key whichever collider is named first: 7 and 3 become (3 <<
    // 32) | 7 in either order. Each id must fit in 32 bits for keys to be distinct.
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kTagCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kTagBody) {
        auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
        if (rb->solids_.empty()) return nullptr;
        // Child indices follow the order of `solids_`. Bullet can report -1 where it has no child
        // to name, and the first solid then stands for the body.
        if (childIndex < 0 || childIndex >= static_cast<int>(rb->solids_.size())) childIndex = 0;
        return rb->solids_[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

// Works out which pairs touch now, compares them with `pairs_` from the previous step, and sends
// the differences. All messages are collected before the first is delivered, because a callback
// may switch off colliders or bodies and so change the manifolds and lists being read.
void PhysicsWorld::Dispatch() {
    std::unordered_map<uint64_t, Pair> seen;
    std::vector<Event> events;
    std::vector<uint64_t> order;  // pairs in the order Bullet reported them
    std::unordered_map<uint64_t, size_t> enterIndex;
    auto isDynamic = [](const btCollisionObject* o) {
        return !o->isStaticOrKinematicObject() && btRigidBody::upcast(o) != nullptr;
    };
    auto velocityAt = [](const Collider* c, Vec3 p) {
        const Rigidbody* rb = c->body_;
        if (!rb || !rb->body_ || rb->appliedKinematic_) return Vec3{};
        Vec3 com = bt::V(rb->body_->getWorldTransform().getOrigin());
        // A point away from the centre of mass also moves because of the spin. A spin of 2 about Z
        // at offset (1,0,0) adds (0,2,0). Anything without a dynamic body counts as standing
        // still.
        return rb->preStepVelocity_ + Vec3::Cross(rb->preStepAngular_, p - com);
    };

    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (!dispatcher_->Allowed(oa, ob)) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ColliderOf(oa, first.m_index0);
        Collider* b = ColliderOf(ob, first.m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->trigger_ || b->trigger_;
        if (trigger) {
            bool overlap = false;
            // Bullet keeps contacts for objects slightly apart, so for a trigger at least one
            // point must truly overlap, shown by a negative distance.
            for (int k = 0; k < points && !overlap; ++k)
                overlap = m->getContactPoint(k).getDistance() < 0;
            if (!overlap) continue;
        } else if (!isDynamic(oa) && !isDynamic(ob)) {
            // Two solids produce collision messages only if at least one is a dynamic body, so a
            // character or kinematic body against scenery is left out.
            continue;
        }
        uint64_t key = PairKey(a, b);
        // One pair can have several manifolds. The first fixes which collider is `a` and the
        // pair's place in the order; later ones add their contacts to the same event.
        auto [it, fresh] = seen.try_emplace(key);
        if (fresh) {
            it->second = {a, b, trigger};
            order.push_back(key);
        }
        if (trigger || pairs_.count(key)) continue;
        // A new touch of two solids: keep where and how hard they met.
        Pair& pair = it->second;
        // A later manifold may list the two colliders the other way round. Its normals are then
        // reversed so that all contacts of the event point toward `pair.a`.
        bool flipped = pair.a.get() != a;
        auto [ei, made] = enterIndex.try_emplace(key, events.size());
        if (made) {
            Event e{EventKind::CollisionEnter, pair.a, pair.b, {}, {}, {}};
            Vec3 p0 = bt::V(first.getPositionWorldOnB());
            e.velA = velocityAt(pair.a.get(), p0);
            e.velB = velocityAt(pair.b.get(), p0);
            events.push_back(std::move(e));
        }
        Event& e = events[ei->second];
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            Vec3 normal = bt::V(cp.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
            // With an overlap or a small gap the two surfaces have different points, so their
            // midpoint is reported.
            Vec3 point = (bt::V(cp.getPositionWorldOnA()) + bt::V(cp.getPositionWorldOnB())) * 0.5f;
            e.contacts.push_back(
                {point, normal, cp.getDistance(), normal * cp.getAppliedImpulse()});
        }
    }

    std::vector<Event> ordered;
    ordered.reserve(events.size() + order.size());
    for (uint64_t key : order) {
        const Pair& p = seen[key];
        auto old = pairs_.find(key);
        if (old != pairs_.end() && old->second.trigger == p.trigger) {
            // Triggers are told each step that an overlap lasts; solids that remain in touch get
            // no message.
            if (p.trigger) ordered.push_back({EventKind::TriggerStay, p.a, p.b, {}, {}, {}});
            continue;
        }
        if (old != pairs_.end())  // a trigger became solid or the other way
            ordered.push_back(
                {old->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                 old->second.a,
                 old->second.b,
                 {},
                 {},
                 {}});
        if (p.trigger) {
            ordered.push_back({EventKind::TriggerEnter, p.a, p.b, {}, {}, {}});
        } else if (auto ei = enterIndex.find(key); ei != enterIndex.end()) {
            ordered.push_back(std::move(events[ei->second]));
        } else {
            // Reached when a pair that was a trigger has turned solid: its key was already known,
            // so no contact details were gathered and the enter goes out without them.
            ordered.push_back({EventKind::CollisionEnter, p.a, p.b, {}, {}, {}});
        }
    }
    std::vector<std::pair<uint64_t, Pair>> ended;
    for (const auto& [key, p] : pairs_)
        if (!seen.count(key)) ended.emplace_back(key, p);
    // Iteration order of a hash map is unspecified, so sorting by key makes the order of exits
    // repeatable.
    std::sort(ended.begin(), ended.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, p] : ended)
        ordered.push_back(
            {p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, {}, {}, {}});
    // Done before delivery so that a callback which switches a collider off finds the current
    // pairs in ExitPairsOf.
    pairs_.swap(seen);
    for (const Event& e : ordered) Deliver(e);
}

void PhysicsWorld::ExitPairsOf(Collider* c) {
    // Pairs are taken out of the map before any message is sent: a callback may remove another
    // collider and come back here, which would invalidate an iterator still in use.
    std::vector<std::pair<uint64_t, Pair>> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a.get() == c || it->second.b.get() == c) {
            gone.emplace_back(it->first, it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(gone.begin(), gone.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, p] : gone)
        Deliver(
            {p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, {}, {}, {}});
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
    // An enter or stay for a collider switched off by an earlier callback is
    // dropped: it was told of its exit then.
    if (!exit && (a->physics_ != this || b->physics_ != this)) return;
    SendTo(a, b, e, true);
    // Checked again because the first recipient's callback may have switched off either collider.
    // Exits skip the check, since a collider that has just been removed still has to be reported
    // to the other side.
    if (!exit && (a->physics_ != this || b->physics_ != this)) return;
    SendTo(b, a, e, false);
}

void PhysicsWorld::SendTo(Collider* self, Collider* other, const Event& e, bool selfIsA) {
    GameObject* own = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    // Both the collider's object and its body's object are told; when they are the same object
    // this stays null, so it is not told twice.
    GameObject* bodyObject = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;

    Collision col;
    bool collision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
    if (collision) {
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        float sign = selfIsA ? 1.0f : -1.0f;
        // Events store velocities and normals from the view of `a`; for `b` the difference and the
        // signs are reversed. If `a` moves at 3 along X and `b` stands still, `a` is told (-3,0,0)
        // and `b` (3,0,0). Exit events carry no contacts, so their vectors stay zero.
        col.relativeVelocity = selfIsA ? e.velB - e.velA : e.velA - e.velB;
        for (const ContactData& cd : e.contacts) {
            col.contacts.push_back({cd.point, cd.normalOnB * sign, cd.separation});
            col.impulse += cd.impulse * sign;
        }
    }
    auto notify = [&](GameObject* g) {
        if (!g || !g->activeInHierarchy() || g->IsDestroying()) return;
        const auto& comps = g->components();
        // The size is read afresh on each pass, as a callback may add or remove components.
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (c == g->transform() || c->IsDestroying()) continue;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    world_.SafeCall(c, "OnTriggerEnter", [c, other] { c->OnTriggerEnter(other); });
                    break;
                case EventKind::TriggerStay:
                    world_.SafeCall(c, "OnTriggerStay", [c, other] { c->OnTriggerStay(other); });
                    break;
                case EventKind::TriggerExit:
                    world_.SafeCall(c, "OnTriggerExit", [c, other] { c->OnTriggerExit(other); });
                    break;
                case EventKind::CollisionEnter:
                    world_.SafeCall(c, "OnCollisionEnter", [c, &col] { c->OnCollisionEnter(col); });
                    break;
                case EventKind::CollisionExit:
                    world_.SafeCall(c, "OnCollisionExit", [c, &col] { c->OnCollisionExit(col); });
                    break;
            }
        }
    };
    notify(own);
    notify(bodyObject);
}

// ---------------------------------------------------------------------------
// The character mover

bool PhysicsWorld::SweepCharacter(const CharacterController* cc, Vec3 from, Vec3 delta,
                                  SweepHit& hit) {
    // The sweep needs a convex shape, which both the capsule and its sphere fallback are. A
    // missing shape or a near-zero move reports no hit, and the length check also protects the
    // division below.
    auto* shape = dynamic_cast<btConvexShape*>(cc->shape_.get());
    float len = delta.Magnitude();
    if (!shape || len < 1e-7f) return false;
    MoverSweep cb;
    cb.self = cc->object_.get();
    cb.root = cc->transform();
    cb.layer = cc->layer_;
    cb.ignore = layerIgnore_;
    cb.dir = bt::V(delta / len);
    // Both ends of the sweep use the identity rotation, which keeps the capsule upright whatever
    // its object's rotation.
    btTransform a(btQuaternion::getIdentity(), bt::V(from));
    btTransform b(btQuaternion::getIdentity(), bt::V(from + delta));
    dynamics_->convexSweepTest(shape, a, b, cb, 0);
    if (!cb.hit) return false;
    // Bullet reports how far along the sweep the hit came as a fraction: 0.25 of a sweep 2 long is
    // a distance of 0.5.
    hit.distance = cb.m_closestHitFraction * len;
    hit.normal = bt::V(cb.normal).Normalized();
    hit.point = bt::V(cb.point);
    return true;
}

Vec3 PhysicsWorld::PrepareCharacter(CharacterController* cc, bool depenetrate) {
    // Picks up a transform or size the game changed since the last sync, so the move starts from
    // where the mover really is.
    SyncCollider(cc);
    Vec3 start = cc->world_.pos;
    if (!depenetrate || !cc->object_) return start;
    Vec3 pos = start;
    // Each pass moves out of the deepest overlap only, which may push into something else, so it
    // repeats up to four times. An overlap of 0.03 moves the capsule 0.031, leaving a small gap;
    // overlaps of at most 0.0001 are accepted.
    for (int i = 0; i < 4; ++i) {
        cc->object_->setWorldTransform(bt::T(pos, Quat::Identity()));
        dynamics_->updateSingleAabb(cc->object_.get());
        MoverOverlap cb;
        cb.self = cc->object_.get();
        cb.root = cc->transform();
        cb.layer = cc->layer_;
        cb.ignore = layerIgnore_;
        dynamics_->contactTest(cc->object_.get(), cb);
        if (cb.deepest >= -1e-4f) break;
        pos += bt::V(cb.push).Normalized() * (-cb.deepest + 0.001f);
    }
    // The loop moved just the Bullet object. This applies the total shift to the transform, the
    // cached shape and the query proxy as well.
    PlaceCharacter(cc, pos - start);
    return cc->world_.pos;
}

void PhysicsWorld::PlaceCharacter(CharacterController* cc, Vec3 delta) {
    Transform* t = cc->transform();
    // A zero move leaves the transform untouched, so its version does not rise and nothing else is
    // made to sync.
    if (delta.SqrMagnitude() > 0) t->SetPosition(t->position() + delta);
    cc->world_ = WorldShape::Make(cc->desc_, cc->center_, t->position(), t->rotation(),
                                  t->lossyScale(), true);
    PlaceObject(cc);
    if (cc->proxy_ >= 0) scene_.SetShape(cc->proxy_, cc->world_);
    // Marking the version as seen keeps SyncCollider from treating this as a jump. The
    // interpolation pose is left at the old place on purpose: Bullet derives the mover's speed
    // from the difference and pushes bodies in its way.
    cc->syncedVersion_ = t->version();
}

}  // namespace eng
