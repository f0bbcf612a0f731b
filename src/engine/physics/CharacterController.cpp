#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(CharacterController)

namespace {
// How far the capsule stays off what it touches, so the next sweep does not
// start in contact.
constexpr float kContactOffset = 0.005f;
constexpr int kSlideIterations = 4;
}  // namespace

void CharacterController::Reflect(ComponentBuilder<CharacterController>& b) {
    b.Base<Collider>()
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        // Results of the last move: shown, not set.
        .Property<bool>(
            "isGrounded", [](const CharacterController& c) { return c.grounded_; },
            [](CharacterController&, const bool&) {})
        .Property<Vec3>(
            "velocity", [](const CharacterController& c) { return c.velocity_; },
            [](CharacterController&, const Vec3&) {})
        .Property<int>(
            "collisionFlags",
            [](const CharacterController& c) { return static_cast<int>(c.flags_); },
            [](CharacterController&, const int&) {});
}

ShapeDesc CharacterController::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = 1;
    return d;
}

bool CharacterController::Walkable(Vec3 n) const {
    return n.y >= std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f;
}

CharacterController::Contact CharacterController::Sweep(Vec3 from, Vec3 delta) {
    PhysicsWorld::SweepHit h;
    Contact c;
    if (!PhysicsWorld::Of(this)->SweepCharacter(this, from, delta, h)) return c;
    c.hit = true;
    c.distance = h.distance;
    c.normal = h.normal;
    c.point = h.point;
    return c;
}

bool CharacterController::StepEdge(const Contact& c, Vec3 heading, float footY) const {
    // Landing on the rim of a step tilts the contact normal like a slope
    // would; the top just past the rim tells them apart.
    PhysicsWorld* pw = PhysicsWorld::Of(this);
    Vec3 dir = Vec3{heading.x, 0, heading.z}.Normalized();
    Vec3 probe = c.point + dir * 0.02f + Vec3::Up() * 0.05f;
    QueryFilter f;
    f.hitTriggers = false;
    QueryHit h;
    return pw->Scene().Raycast(probe, Vec3::Down(), 0.1f, f, h) && Walkable(h.normal) &&
           h.point.y <= footY + stepOffset + 0.01f;
}

void CharacterController::SlideSideways(Vec3& pos, Vec3 horizontal, CollisionFlags& flags) {
    Vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = remaining.Magnitude();
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        Contact c = Sweep(pos, remaining);
        if (!c.hit) {
            pos += remaining;
            break;
        }
        float travel = std::max(0.0f, c.distance - kContactOffset);
        pos += dir * travel;
        Vec3 n = c.normal;
        if (n.y < -0.5f)
            flags = flags | CollisionFlags::Above;
        else if (!Walkable(n))
            flags = flags | CollisionFlags::Sides;
        // Walls are walls however they lean: sliding along one never climbs it.
        Vec3 slide = n;
        if (!Walkable(n)) {
            Vec3 flat{n.x, 0, n.z};
            if (flat.SqrMagnitude() > 1e-8f) slide = flat.Normalized();
        }
        Vec3 left = dir * (len - travel);
        remaining = left - slide * Vec3::Dot(left, slide);
        if (Vec3::Dot(remaining, horizontal) <= 1e-7f) break;
    }
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    PhysicsWorld* pw = PhysicsWorld::Of(this);
    if (!pw) {
        Debug::LogError("CharacterController.Move on " + gameObject()->Path() +
                        ", which is not active");
        return CollisionFlags::None;
    }
    float dt = Time::deltaTime();
    if (motion.Magnitude() < minMoveDistance) {
        velocity_ = {};
        return flags_;
    }
    // Out of anything that moved into it (or it was put into) first.
    Vec3 start = pw->PrepareCharacter(this, true);
    Vec3 pos = start;
    CollisionFlags flags = CollisionFlags::None;

    Vec3 horizontal{motion.x, 0, motion.z};
    bool moving = horizontal.SqrMagnitude() > 1e-12f;
    float step = grounded_ && moving ? std::max(0.0f, stepOffset) : 0.0f;
    float rise = 0;

    auto down = [&](float want) {
        Contact c = Sweep(pos, Vec3::Down() * want);
        if (c.hit) {
            pos += Vec3::Down() * std::max(0.0f, c.distance - kContactOffset);
            if (c.normal.y > 0.05f) flags = flags | CollisionFlags::Below;
        } else {
            pos += Vec3::Down() * want;
        }
        return c;
    };

    // Up: the step height first, then any upward part of the move.
    float upWant = step + std::max(motion.y, 0.0f);
    if (upWant > 0) {
        Contact c = Sweep(pos, Vec3::Up() * upWant);
        float moved = c.hit ? std::max(0.0f, c.distance - kContactOffset) : upWant;
        // A low ceiling that only cuts the step short is no bump.
        if (c.hit && motion.y > 0) flags = flags | CollisionFlags::Above;
        pos += Vec3::Up() * moved;
        rise = std::min(moved, step);
    }
    if (moving) SlideSideways(pos, horizontal, flags);
    float downWant = rise + std::max(-motion.y, 0.0f);
    if (downWant > 0) {
        Contact c = down(downWant);
        // Stepped up onto ground too steep to stand on: that was a wall, so
        // take the move again without the step.
        WorldShape shape = worldShape();
        float footY = start.y - shape.halfSegment - shape.radius;
        if (rise > 0 && c.hit && !Walkable(c.normal) && pos.y > start.y + 1e-4f &&
            !StepEdge(c, horizontal, footY)) {
            pos = start;
            flags = CollisionFlags::None;
            SlideSideways(pos, horizontal, flags);
            if (motion.y < 0) down(-motion.y);
        }
    }

    // Standing still, or stepping off a kerb lower than the skin, is still
    // standing: look a skin's width below before calling it airborne.
    if (!HasFlag(flags, CollisionFlags::Below) && grounded_ && motion.y <= 0 && skinWidth > 0) {
        Contact c = Sweep(pos, Vec3::Down() * skinWidth);
        if (c.hit && c.normal.y > 0.05f) flags = flags | CollisionFlags::Below;
    }
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    flags_ = flags;
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
    pw->PlaceCharacter(this, pos - start);
    return flags;
}
bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = Time::deltaTime();
    PhysicsWorld* pw = PhysicsWorld::Of(this);
    float g = pw ? pw->gravity().y : -9.81f;
    // A grounded mover is pressed down a little every frame so it stays on
    // the ground going downhill; in the air it falls.
    fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
    Move(Vec3{speed.x, fallSpeed_, speed.z} * dt);
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

}  // namespace eng
