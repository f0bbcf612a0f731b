/*
 * Forwards static physics calls to the PhysicsWorld of whichever world is current, looked up
 * afresh on each call, so nothing is stored here. The ray and sphere queries normalise the
 * direction, fetch the query scene, build a filter from the mask and trigger choice, and turn the
 * scene's raw hits into RaycastHit values or collider pointers. With no current world, queries
 * find nothing, setters are dropped and getters return fixed defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
PhysicsWorld* Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, q);
}

// The simple, Ray and Linecast forms all end up here. On a miss `hit` keeps its old contents, so
// read it only after true.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction q) {
    PhysicsWorld* pw = Current();
    Vec3 d = direction.Normalized();
    // A unit vector has squared length 1 and a zero one 0, so 0.5 tells them apart despite
    // rounding.
    if (!pw || d.SqrMagnitude() < 0.5f) return false;
    // Fetching the scene first brings it up to date with moved transforms.
    const QueryScene& scene = pw->Scene();
    QueryHit h;
    // Since d has unit length, maxDistance is in world units: direction (0, 0, 10) with
    // maxDistance 5 reaches 5 units, not 50.
    if (!scene.Raycast(origin, d, maxDistance, pw->MakeFilter(mask, q), h)) return false;
    hit = scene.ToHit(h);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, q);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction q) {
    Vec3 d = end - start;
    // From (0, 0, 0) to (3, 0, 4) the ray is 5 long. Equal ends give no direction and so return
    // false, even inside a collider.
    return Raycast(start, d, hit, d.Magnitude(), mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    PhysicsWorld* pw = Current();
    Vec3 d = direction.Normalized();
    if (!pw || d.SqrMagnitude() < 0.5f) return out;
    const QueryScene& scene = pw->Scene();
    std::vector<QueryHit> hits;
    scene.RaycastAll(origin, d, maxDistance, pw->MakeFilter(mask, q), hits);
    out.reserve(hits.size());
    // Converting in order keeps the scene's nearest-first sorting.
    for (const QueryHit& h : hits) out.push_back(scene.ToHit(h));
    return out;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
    PhysicsWorld* pw = Current();
    Vec3 d = direction.Normalized();
    if (!pw || d.SqrMagnitude() < 0.5f) return false;
    const QueryScene& scene = pw->Scene();
    QueryHit h;
    if (!scene.SphereCast(origin, radius, d, maxDistance, pw->MakeFilter(mask, q), h)) return false;
    hit = scene.ToHit(h);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    PhysicsWorld* pw = Current();
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (!pw || !(radius >= 0)) return out;
    const QueryScene& scene = pw->Scene();
    std::vector<int> ids;
    scene.OverlapSphere(center, radius, pw->MakeFilter(mask, q), ids);
    out.reserve(ids.size());
    // The ids index this scene's proxies; one whose collider handle resolves to null is left out.
    for (int id : ids)
        if (Collider* c = scene.proxy(id).collider.get()) out.push_back(c);
    return out;
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
    return !OverlapSphere(center, radius, mask, q).empty();
}

Vec3 Physics::gravity() {
    PhysicsWorld* pw = Current();
    // The same value a new PhysicsWorld starts with.
    return pw ? pw->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* pw = Current()) pw->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* pw = Current();
    return !pw || pw->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* pw = Current()) pw->queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* pw = Current()) pw->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* pw = Current();
    return pw && pw->GetIgnoreLayerCollision(a, b);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (PhysicsWorld* pw = Current()) pw->IgnoreCollision(a, b, ignore);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* pw = Current()) pw->SyncTransforms();
}

}  // namespace eng
