/*
 * Runs tweens from one list of entries. The factories build an Entry with an end value, a duration
 * and lambdas that read and write the tweened value as a Vec4, and Add files it and returns the
 * handle. AfterUpdate advances the live entries and gives Apply the time fraction within the
 * current loop; Apply eases it, interpolates and writes. End stops or completes one entry, but
 * only marks it dead. Compact removes dead entries later, and running_ holds it off while a loop
 * is still walking the list or killing by id.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
Vec4 V(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec4 V(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
Vec4 V(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec4 V(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 ToVec3(const Vec4& v) {
    return {v.x, v.y, v.z};
}
Color ToColor(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
Quat ToQuat(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
// `t` may leave 0..1 with the overshooting curves: from 0 to 10 at 1.1 gives 11.
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

// The cast has no check at run time: `o` must really be a T.
template <class T>
T* As(Object* o) {
    return static_cast<T*>(static_cast<Component*>(o));
}
}  // namespace

TweenSystem& TweenSystem::Get() {
    World* w = World::Current();
    if (!w) throw std::logic_error("tweens need a world");
    return w->GetSystem<TweenSystem>();
}

// A dead entry stays in byId_ until Compact, so it is filtered here. A handle therefore reads
// inactive at once, even inside its own completion callback.
TweenSystem::Entry* TweenSystem::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->dead ? it->second : nullptr;
}

void TweenSystem::Retarget(Entry& e, const Object* target) {
    e.hasTarget = target != nullptr;
    e.target.Set(target);
    e.targetOwner.Reset();
    // For a component the owning game object is kept as well, so Kill(gameObject) also reaches
    // tweens on its components.
    if (auto* c = dynamic_cast<const Component*>(target)) e.targetOwner.Set(c->gameObject());
}

Tween TweenSystem::Add(std::unique_ptr<Entry> e, const Object* target) {
    // Ids count up and are not reused, so an old handle cannot reach a newer tween.
    e->id = nextId_++;
    e->madeInFrame = world_.time().frameCount;
    if (target) Retarget(*e, target);
    Tween handle(this, e->id);
    // The raw pointer stays valid while entries_ grows or is compacted, because only the
    // unique_ptrs move, not the Entry.
    byId_[e->id] = e.get();
    entries_.push_back(std::move(e));
    return handle;
}

// Only the end value is fixed here. The start is read when the delay has passed, so movement
// before then is taken into account. The other factories with a `read` work the same way.
Tween TweenSystem::Move(Transform* t, Vec3 to, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(to);
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Transform>(o)->position()); };
    e->write = [](Object* o, const Vec4& v) { As<Transform>(o)->SetPosition(ToVec3(v)); };
    return Add(std::move(e), t);
}

Tween TweenSystem::LocalMove(Transform* t, Vec3 to, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(to);
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Transform>(o)->localPosition()); };
    e->write = [](Object* o, const Vec4& v) { As<Transform>(o)->SetLocalPosition(ToVec3(v)); };
    return Add(std::move(e), t);
}

Tween TweenSystem::Scale(Transform* t, Vec3 to, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(to);
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Transform>(o)->localScale()); };
    e->write = [](Object* o, const Vec4& v) { As<Transform>(o)->SetLocalScale(ToVec3(v)); };
    return Add(std::move(e), t);
}

Tween TweenSystem::Rotate(Transform* t, Vec3 eulerTo, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(Quat::Euler(eulerTo));
    // Makes Apply use Slerp on the quaternions; the end value is already converted from Euler
    // angles.
    e->rotation = true;
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Transform>(o)->rotation()); };
    e->write = [](Object* o, const Vec4& v) { As<Transform>(o)->SetRotation(ToQuat(v)); };
    return Add(std::move(e), t);
}

Tween TweenSystem::LocalRotate(Transform* t, Vec3 eulerTo, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(Quat::Euler(eulerTo));
    e->rotation = true;
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Transform>(o)->localRotation()); };
    e->write = [](Object* o, const Vec4& v) { As<Transform>(o)->SetLocalRotation(ToQuat(v)); };
    return Add(std::move(e), t);
}

Tween TweenSystem::AnchorMove(RectTransform* rt, Vec2 to, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(to);
    e->duration = duration;
    e->read = [](Object* o) { return V(As<RectTransform>(o)->anchoredPosition); };
    e->write = [](Object* o, const Vec4& v) {
        As<RectTransform>(o)->anchoredPosition = {v.x, v.y};
    };
    return Add(std::move(e), rt);
}

Tween TweenSystem::Fade(CanvasGroup* g, float alpha, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = {alpha, 0, 0, 0};
    e->duration = duration;
    e->read = [](Object* o) { return Vec4{As<CanvasGroup>(o)->alpha, 0, 0, 0}; };
    e->write = [](Object* o, const Vec4& v) { As<CanvasGroup>(o)->alpha = v.x; };
    return Add(std::move(e), g);
}

Tween TweenSystem::Fade(Graphic* g, float alpha, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = {alpha, 0, 0, 0};
    e->duration = duration;
    e->read = [](Object* o) { return Vec4{As<Graphic>(o)->color.a, 0, 0, 0}; };
    // Writes alpha alone, so red, green and blue set by other code during the fade are kept.
    e->write = [](Object* o, const Vec4& v) { As<Graphic>(o)->color.a = v.x; };
    return Add(std::move(e), g);
}

Tween TweenSystem::ColorTo(Graphic* g, Color to, float duration) {
    auto e = std::make_unique<Entry>();
    e->to = V(to);
    e->duration = duration;
    e->read = [](Object* o) { return V(As<Graphic>(o)->color); };
    e->write = [](Object* o, const Vec4& v) { As<Graphic>(o)->color = ToColor(v); };
    return Add(std::move(e), g);
}

// With no `read`, the start stays the given `from`. There is no target either, so the setter runs
// until the tween ends or is killed, unless SetTarget ties it to an object.
Tween TweenSystem::Float(float from, float to, float duration, std::function<void(float)> set) {
    auto e = std::make_unique<Entry>();
    e->from = {from, 0, 0, 0};
    e->to = {to, 0, 0, 0};
    e->duration = duration;
    e->write = [set = std::move(set)](Object*, const Vec4& v) { set(v.x); };
    return Add(std::move(e), nullptr);
}

Tween TweenSystem::ColorValue(Color from, Color to, float duration,
                              std::function<void(Color)> set) {
    auto e = std::make_unique<Entry>();
    e->from = V(from);
    e->to = V(to);
    e->duration = duration;
    e->write = [set = std::move(set)](Object*, const Vec4& v) { set(ToColor(v)); };
    return Add(std::move(e), nullptr);
}

bool TweenSystem::Apply(Entry& e, Object* obj, int loop, float t) {
    // The time is flipped before easing, so the way back retraces the same curve: a quarter into
    // an odd loop is evaluated at 0.75.
    if (e.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;  // played backwards
    float k = Easing::Evaluate(e.ease, t);
    Vec4 v = e.rotation ? V(Quat::Slerp(ToQuat(e.from), ToQuat(e.to), k))
                        : LerpUnclamped(e.from, e.to, k);
    try {
        e.write(obj, v);
        return true;
    } catch (const std::exception& ex) {
        world_.log().Write(LogLevel::Error, std::string("a tween stopped: ") + ex.what(),
                           world_.time().frameCount);
        e.dead = true;
        return false;
    }
}

// Without `complete` the value stays where it is and no callback runs. Outside a running loop the
// entry may be freed before this returns, so callers must not touch `e` afterwards.
void TweenSystem::End(Entry& e, bool complete) {
    if (e.dead) return;
    if (complete) {
        Object* obj = e.hasTarget ? e.target.Resolve() : nullptr;
        if (!e.hasTarget || obj) {
            // A tween completed during its delay has no start value yet, and a yoyo may need it as
            // its final value.
            if (!e.started && e.read) e.from = e.read(obj);
            e.started = true;
            // The loop number decides where a yoyo ends: with 2 loops the last is 1, which is odd,
            // so it ends at the start value; with 3 it ends at the end value. An endless tween
            // finishes the loop it is in.
            int last = e.loops < 0 ? e.completedLoops : e.loops - 1;
            if (!Apply(e, obj, last, 1)) return;
        }
    }
    // Set before the callback, so a Kill of this tween from inside it does nothing.
    e.dead = true;
    if (complete && e.onComplete) {
        // Taken out first: the callback may start a new tween on the same target.
        auto cb = std::move(e.onComplete);
        e.onComplete = nullptr;
        try {
            cb();
        } catch (const std::exception& ex) {
            world_.log().Write(LogLevel::Error,
                               std::string("a tween's completion failed: ") + ex.what(),
                               world_.time().frameCount);
        }
    }
    // The callback may have compacted the list and freed `e` already, so `e` is not read here.
    if (!running_) Compact();
}

void TweenSystem::AfterUpdate() {
    running_ = true;
    const int64_t frame = world_.time().frameCount;
    const float scaled = world_.time().deltaTime;
    const float real = world_.time().unscaledDeltaTime;
    // By index, up to the count at the start: tweens started by completion
    // callbacks wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        // Skipping the frame it was made in keeps a tween from being charged for time that passed
        // before it existed.
        if (e.dead || e.madeInFrame == frame) continue;
        Object* obj = nullptr;
        if (e.hasTarget && !(obj = e.target.Resolve())) {
            e.dead = true;  // its target is gone: nothing to finish, nothing to call
            continue;
        }
        e.elapsed += e.unscaled ? real : scaled;
        if (e.elapsed < e.delay) continue;
        if (!e.started) {
            e.started = true;
            if (e.read) e.from = e.read(obj);
        }
        // Time past the delay counts towards the first loop. With delay 1, duration 2 and elapsed
        // 6.5, active is 5.5, so 2 loops are done and 1.5 seconds of the third give a fraction of
        // 0.75.
        const double active = e.elapsed - e.delay;
        // Avoids dividing by zero below: the tween completes as soon as its delay is over, even
        // with endless loops.
        if (e.duration <= 0) {
            End(e, true);
            continue;
        }
        const double loopsDone = std::floor(active / e.duration);
        if (e.loops >= 0 && loopsDone >= e.loops) {
            // One long frame can pass several loops, so the count is set to the limit rather than
            // to loopsDone.
            e.completedLoops = e.loops;
            End(e, true);
            continue;
        }
        e.completedLoops = static_cast<int>(loopsDone);
        const double into = active - loopsDone * e.duration;
        Apply(e, obj, e.completedLoops, static_cast<float>(into / e.duration));
    }
    running_ = false;
    Compact();
}

void TweenSystem::Compact() {
    // Slides live entries down in order: with A, dead B and C, C moves to slot 1 and the size
    // becomes 2. The id goes first, so byId_ never points at a freed entry.
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (entries_[r]->dead) {
            byId_.erase(entries_[r]->id);
            continue;
        }
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Completion callbacks may start tweens; only those alive now are reached.
    const size_t count = entries_.size();
    // Ids are gathered first because callbacks may end or add tweens. Find then skips those
    // already ended, so `n` counts only the ones ended by this call.
    std::vector<uint64_t> ids;
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = *entries_[i];
        if (e.dead || !e.hasTarget) continue;
        if (e.target.Resolve() == target || e.targetOwner.Resolve() == target) ids.push_back(e.id);
    }
    const bool wasRunning = running_;
    running_ = true;  // compact once, at the end
    for (uint64_t id : ids)
        if (Entry* e = Find(id)) {
            End(*e, complete);
            ++n;
        }
    // Restored, not cleared: when a callback calls Kill during AfterUpdate, the outer loop still
    // needs the list left uncompacted.
    running_ = wasRunning;
    if (!running_) Compact();
    return n;
}

void TweenSystem::KillAll(bool complete) {
    // Taken before any callback runs, so tweens that completions start are left alive.
    std::vector<uint64_t> ids;
    for (const auto& e : entries_)
        if (!e->dead) ids.push_back(e->id);
    const bool wasRunning = running_;
    running_ = true;
    for (uint64_t id : ids)
        if (Entry* e = Find(id)) End(*e, complete);
    running_ = wasRunning;
    if (!running_) Compact();
}

// Includes tweens still in their delay, but not dead entries awaiting Compact.
size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace eng
