#pragma once
// The physics queries and settings as game code calls them, on the current
// world: rays, sphere casts, overlaps, gravity, which layers collide.
//
// Queries see every collider where its transform is now, even one moved
// this frame. A ray that starts inside a collider does not hit that
// collider, and a sphere cast ignores what the sphere overlaps at its start
// (so a probe from inside the player's own capsule sees the ground, not him).
// Whether trigger colliders are hit is the caller's choice; by default they
// are, as the desk and walking rays expect.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
struct Ray;

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers decides (true unless changed)
    Ignore,
    Collide,
};

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr int kAllLayers = -1;

    [[nodiscard]] static bool Raycast(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool Raycast(
        Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool Raycast(
        const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool Linecast(
        Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool SphereCast(
        Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in a stable order. The
    // pointers are for this call's caller to use now, not to keep.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, LayerMask mask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool CheckSphere(
        Vec3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Bodies and movers on these two layers pass through each other. Rays
    // are not affected: they go by their mask.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // These two colliders' bodies pass through each other (a grenade and its lever).
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Brings every collider up to date with its transform now, including
    // changed sizes and layers, which are otherwise read at the next step.
    static void SyncTransforms();
};

}  // namespace eng
