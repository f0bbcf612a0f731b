/*
 * Turns a destination into a list of corners, then into one small step per frame. Plan fills
 * corners_ from the surface's mesh, or with just the two ends when there is no mesh; Tick picks
 * the corner to steer at, eases the velocity toward it, moves and writes the transform. Both rely
 * on the surface_ and poly_ that Place looks up, and clearing placed_ is how enabling, a surface
 * change or an outside move asks for a new lookup. lastWritten_ holds the position after the
 * agent's own last write, which is how Tick notices that something else moved the object.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace eng {

ENG_REGISTER(NavMeshAgent)

namespace {
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
float FlatDistance(Vec3 a, Vec3 b) {
    return Flat(a - b).Magnitude();
}
// A corner counts as reached this close.
constexpr float kCornerReach = 0.1f;
}  // namespace

void NavMeshAgent::Reflect(ComponentBuilder<NavMeshAgent>& b) {
    b.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped)
        // Where the agent is going and how: read by the console, not set
        // (a copied agent plans its own way).
        .Property<Vec3>(
            "destination", [](const NavMeshAgent& a) { return a.destination_; },
            [](NavMeshAgent&, const Vec3&) {})
        .Property<float>(
            "remainingDistance", [](const NavMeshAgent& a) { return a.remaining_; },
            [](NavMeshAgent&, const float&) {})
        .Property<bool>(
            "hasPath", [](const NavMeshAgent& a) { return a.hasPath_; },
            [](NavMeshAgent&, const bool&) {})
        .Property<bool>(
            "pathPending", [](const NavMeshAgent&) { return false; },
            [](NavMeshAgent&, const bool&) {})
        .Property<Vec3>(
            "velocity", [](const NavMeshAgent& a) { return a.velocity_; },
            [](NavMeshAgent&, const Vec3&) {})
        .Property<bool>(
            "isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); },
            [](NavMeshAgent&, const bool&) {})
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    gameObject()->world()->GetSystem<NavSystem>().AddAgent(this);
    // The lookup waits for the first Tick or Plan, so surfaces added before then are still found.
    placed_ = false;
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = gameObject()->world()->FindSystem<NavSystem>()) nav->RemoveAgent(this);
    ResetPath();
    velocity_ = {};
}

Vec3 NavMeshAgent::Feet() const {
    return transform()->position() - Vec3::Up() * baseOffset;
}

void NavMeshAgent::Place() {
    placed_ = true;
    surface_ = nullptr;
    poly_ = 0;
    auto& nav = gameObject()->world()->GetSystem<NavSystem>();
    Vec3 on;
    NavMesh::PolyRef poly = 0;
    // Looks twice the radius sideways but at least 1: radius 0.5 gives 1, radius 0.8 gives 1.6. On
    // a miss placed_ stays true, so the search isn't repeated every frame.
    NavMeshSurface* s = nav.SurfaceAt(Feet(), std::max(radius * 2, 1.0f), on, poly);
    if (!s) return;
    surface_ = s;
    poly_ = poly;
    if (updatePosition) transform()->SetPosition(on + Vec3::Up() * baseOffset);
    // Read back after the snap, or the next Tick would take the agent's own move for an outside
    // one.
    lastWritten_ = transform()->position();
}

void NavMeshAgent::SurfaceChanged(NavMeshSurface* s) {
    // Agents without a surface go on too, since the changed one may now reach them; only those on
    // another surface keep their place.
    if (surface_.get() != s && surface_) return;
    placed_ = false;  // find the place again at the next move, and the way
}

// Distance to the current corner plus the legs after it: from (0,0,0) with corners (3,0,0) and
// (3,0,4) ahead it is 3 + 4 = 7.
float NavMeshAgent::Remaining(Vec3 from) const {
    if (!hasPath_ || corners_.empty()) return 0;
    size_t i = std::min(corner_, corners_.size() - 1);
    float d = Vec3::Distance(from, corners_[i]);
    for (; i + 1 < corners_.size(); ++i) d += Vec3::Distance(corners_[i], corners_[i + 1]);
    return d;
}

bool NavMeshAgent::Plan() {
    if (!placed_) Place();
    Vec3 feet = Feet();
    NavMeshSurface* s = surface_.get();
    const NavMesh* mesh = s ? s->navMesh() : nullptr;
    if (mesh) {
        bool complete;
        if (!mesh->FindPath(feet, destination_, corners_, complete)) {
            ResetPath();
            return false;
        }
    } else {
        corners_ = {feet, destination_};
    }
    // Corner 0 is the start itself, so steering begins at 1 unless the way is a single point.
    corner_ = corners_.size() > 1 ? 1 : 0;
    hasPath_ = true;
    remaining_ = Remaining(feet);
    return true;
}

// The 1e-6 is a squared distance, so targets within 1 mm count as the same. Once placed_ is
// cleared the same target is planned again.
bool NavMeshAgent::SetDestination(Vec3 target) {
    // The game asks for the same place every frame: keep the way planned.
    if (hasPath_ && placed_ && (target - destination_).SqrMagnitude() < 1e-6f) return true;
    destination_ = target;
    return Plan();
}

bool NavMeshAgent::Warp(Vec3 p) {
    transform()->SetPosition(p);
    ResetPath();
    velocity_ = {};
    Place();
    lastWritten_ = transform()->position();
    return !surface_ || poly_ != 0;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    corner_ = 0;
    remaining_ = 0;
}

bool NavMeshAgent::isOnNavMesh() const {
    return surface_ && poly_ != 0;
}

Vec3 NavMeshAgent::steeringTarget() const {
    if (!hasPath_ || corners_.empty()) return Feet();
    return corners_[std::min(corner_, corners_.size() - 1)];
}

void NavMeshAgent::Tick(float dt) {
    Transform* t = transform();
    // Squared as well: a shift of more than 0.1 mm counts as an outside move.
    if (placed_ && (t->position() - lastWritten_).SqrMagnitude() > 1e-8f) {
        // Put somewhere else by the game: carry on from there.
        placed_ = false;
        velocity_ = {};
    }
    if (!placed_) {
        Place();
        // The old corners start from the old place, so the way to the same destination is planned
        // again from here.
        if (hasPath_) Plan();
    }
    Vec3 feet = Feet();
    Vec3 desired{}, facing{};
    bool last = true;
    if (hasPath_ && !corners_.empty()) {
        // Several close corners can be passed in one frame, but never the last, so corner_ stays a
        // valid index.
        while (corner_ + 1 < corners_.size() &&
               FlatDistance(feet, corners_[corner_]) < kCornerReach)
            ++corner_;
        last = corner_ + 1 >= corners_.size();
        remaining_ = Remaining(feet);
        Vec3 to = Flat(corners_[corner_] - feet);
        // When stopped or close enough, desired stays zero: the agent slows at its acceleration
        // and keeps its path.
        if (!isStopped && remaining_ > std::max(stoppingDistance, 1e-3f) &&
            to.SqrMagnitude() > 1e-10f) {
            float want = std::max(speed, 0.0f);
            // The highest speed that can still brake to zero in the distance left, v = sqrt(2ad).
            // With acceleration 8 and 0.25 m to go that is 2 m/s; at 1 m it is 4, so a speed of
            // 3.5 is the limit.
            if (autoBraking && last)
                want = std::min(want, std::sqrt(2 * std::max(acceleration, 0.01f) *
                                                std::max(0.0f, remaining_ - stoppingDistance)));
            facing = to.Normalized();
            desired = facing * want;
        }
    }
    Vec3 flatVelocity =
        Vec3::MoveTowards(Flat(velocity_), desired, std::max(acceleration, 0.0f) * dt);
    Vec3 step = flatVelocity * dt;
    // Shortens the step on the last leg so that a long frame can't carry the agent past the end.
    if (hasPath_ && last && !corners_.empty()) {
        float d = FlatDistance(feet, corners_.back());
        if (step.Magnitude() > d) step = Flat(corners_.back() - feet);
    }
    Vec3 next = feet + step;
    const NavMesh* mesh = surface_ ? surface_->navMesh() : nullptr;
    if (mesh && poly_ != 0) {
        next = mesh->MoveAlong(poly_, feet, next);
    } else if (step.SqrMagnitude() > 0) {
        // No walkable area: keep to the floor under the new spot.
        float up = std::max(height * 0.5f, 0.5f);
        // With height 2 the ray starts 1 above the new feet and is 3 long, so it finds floors up
        // to 2 below. Hits on the agent's own hierarchy are skipped, and with no other hit the
        // height stays.
        for (const RaycastHit& h :
             Physics::RaycastAll(next + Vec3::Up() * up, Vec3::Down(), up + height,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
            if (h.transform()->IsChildOf(t)) continue;
            next.y = h.point.y;
            break;
        }
    }
    // Taken from the real move, so an edge that stopped the agent shows in the speed the next Tick
    // starts from. Needs dt above zero, which NavSystem::AfterUpdate ensures.
    velocity_ = (next - feet) / dt;
    // A standing agent leaves its transform alone, so nothing downstream
    // (colliders, the renderer) has to look at it again.
    if (updatePosition && !(next == feet)) t->SetPosition(next + Vec3::Up() * baseOffset);
    // facing is either zero or of unit length, so 0.5 simply tells the two apart.
    if (updateRotation && facing.SqrMagnitude() > 0.5f)
        t->SetRotation(Quat::RotateTowards(t->rotation(), Quat::LookRotation(facing),
                                           std::max(angularSpeed, 0.0f) * dt));
    lastWritten_ = t->position();
    if (hasPath_) remaining_ = Remaining(next);
}

}  // namespace eng
