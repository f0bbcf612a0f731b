#pragma once
// Small builders for physics tests: boxes, spheres and bodies placed in a
// fresh world with one call each.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace eng;

inline BoxCollider* Box(World& w, const char* name, Vec3 pos, Vec3 size, int layer = 0,
                        Transform* parent = nullptr) {
    GameObject* g = w.CreateObject(name, parent);
    g->layer = layer;
    g->transform()->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    return b;
}

inline SphereCollider* Ball(World& w, const char* name, Vec3 pos, float radius) {
    GameObject* g = w.CreateObject(name);
    g->transform()->SetPosition(pos);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
}

inline Rigidbody* Body(Collider* c, float mass = 1) {
    auto* rb = c->gameObject()->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

// A floor whose top is at y = 0.
inline BoxCollider* Floor(World& w, float half = 50) {
    return Box(w, "Floor", {0, -0.5f, 0}, {half * 2, 1, half * 2});
}

}  // namespace physics_test
