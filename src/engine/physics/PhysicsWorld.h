#pragma once
// The physics of one world: Bullet's dynamics world for bodies, contacts and
// triggers; the query scene for rays, casts and overlaps; the worker for ray
// batches. Colliders and bodies register themselves when switched on.
//
// Each fixed step, after the components' FixedUpdate:
//   1. colliders and bodies catch up with their transforms (only those whose
//      transform version moved), sizes, layers and settings
//   2. wheels push their bodies
//   3. Bullet steps once by the fixed delta
//   4. dynamic bodies write their poses back to their transforms
//   5. trigger enter/stay/exit and collision enter/exit are delivered
// Queries between steps first catch up with any transform that moved.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryScene.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace eng {

class World;
class Transform;
class Collider;
class Rigidbody;
class CharacterController;
class RaycastWorker;
class LayerDispatcher;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& w);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] int Order() const override { return 100; }
    void FixedStep() override;

    // The physics a registered collider belongs to; null while it is off.
    static PhysicsWorld* Of(const Collider* c);

    // ---- settings -----------------------------------------------------------
    [[nodiscard]] Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);

    // ---- queries (main thread) ---------------------------------------------
    // The query scene, caught up with the transforms.
    const QueryScene& Scene();
    // An unchanging copy of the query scene for the worker.
    std::shared_ptr<const QueryScene> Snapshot();
    RaycastWorker& Worker();
    [[nodiscard]] QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction q) const;
    void SyncTransforms();

    // ---- components call these ----------------------------------------------
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    // Takes up changed mass, kinematic state, gravity, drag and constraints now.
    void ApplyBodySettings(Rigidbody* rb);

    struct SweepHit {
        float distance = 0;
        Vec3 normal{};
        Vec3 point{};
    };
    // The character mover's capsule swept from `from` (its centre) by
    // `delta`, against everything solid but itself and its own object.
    bool SweepCharacter(const CharacterController* cc, Vec3 from, Vec3 delta, SweepHit& hit);
    // Catches the mover up with its transform and, when asked, pushes it out
    // of anything it overlaps. Returns its capsule's centre.
    Vec3 PrepareCharacter(CharacterController* cc, bool depenetrate);
    // Moves the mover's object by `delta` and its collider with it.
    void PlaceCharacter(CharacterController* cc, Vec3 delta);

    [[nodiscard]] int colliderCount() const { return static_cast<int>(colliders_.size()); }
    [[nodiscard]] int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // How many times a collider has been brought up to date with a changed
    // transform or size: unmoved scenery costs nothing, and this shows it.
    [[nodiscard]] uint64_t colliderUpdates() const { return colliderUpdates_; }

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct ContactData {
        Vec3 point{}, normalOnB{};  // normal from b toward a
        float separation = 0;
        Vec3 impulse{};
    };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        std::vector<ContactData> contacts;
        Vec3 velA{}, velB{};  // each side's velocity at the first contact, before the step
    };

    void Sync();
    void SyncIfMoved();
    void SyncBody(Rigidbody* rb);
    void SyncCollider(Collider* c);
    void Attach(Collider* c, Rigidbody* body);
    void Detach(Collider* c);
    void RebuildBody(Rigidbody* rb);
    void ApplyMass(Rigidbody* rb);
    [[nodiscard]] Rigidbody* FindBody(const Collider* c) const;
    std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) const;
    void PlaceObject(Collider* c);
    void WakeBodiesNear(const Bounds& b);
    void WriteBack();
    void Dispatch();
    void Deliver(const Event& e);
    void SendTo(Collider* self, Collider* other, const Event& e, bool selfIsA);
    void ExitPairsOf(Collider* c);
    [[nodiscard]] Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    [[nodiscard]] bool LayersCollide(int a, int b) const;
    static uint64_t PairKey(const Collider* a, const Collider* b);

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t layerIgnore_[32] = {};  // bit j of entry i: layers i and j pass through

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<LayerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;  // parents before children
    std::unordered_set<const Transform*> bodyTransforms_;
    int nextBodyId_ = 1;

    QueryScene scene_;
    std::shared_ptr<const QueryScene> snapshot_;
    uint64_t snapshotRevision_ = ~0ull;
    uint64_t syncedGlobalVersion_ = ~0ull;
    bool syncing_ = false;
    uint64_t colliderUpdates_ = 0;

    std::unordered_map<uint64_t, Pair> pairs_;
    std::unique_ptr<RaycastWorker> worker_;
};

}  // namespace eng
