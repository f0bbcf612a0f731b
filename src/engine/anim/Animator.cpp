/*
 * Plays an AnimatorController on an object. Each Tick advances the layers' clocks, takes
 * transitions, blends the sampled curves into one pose, writes it to objects, fields and
 * parameters, and last sends the events that were passed. Setters change parameters at once, while
 * Play and the cross-fades only leave a pending request for the next Tick. EnsureBound sizes the
 * working arrays to the controller, with four floats and one mask byte per binding, and the rest
 * of the code indexes them by binding number.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(Animator)

namespace {

// Events at the very start of a state fire when it is entered: the cursor
// starts a hair before the entry time.
constexpr double kEntryEps = 1e-7;
// A huge step over a short looping clip fires each event at most this often.
constexpr int kMaxLoopsPerFrame = 64;

// Turns a failed field read into a flag, so Write can report it once through WarnOnce instead of
// on every frame. The using line keeps the base's other Fail overloads visible, which the override
// would otherwise hide.
class SilentContext : public ReadContext {
public:
    using ReadContext::Fail;
    void Fail(const std::string&, const Value&) override { failed = true; }
    void DeferRef(const std::string&, const std::string&, std::function<bool(Object*)>) override {}
    bool failed = false;
};

const char* KindName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Trigger:
            return "a trigger";
        case AnimParamType::Bool:
            return "a bool";
        case AnimParamType::Int:
            return "an int";
        case AnimParamType::Float:
            return "a float";
    }
    return "?";
}

// One bit for each number a curve drives. A curve on position.y has offset 1 and width 1 and gives
// 2; a whole position gives 7.
uint8_t Bits(int offset, int width) {
    return static_cast<uint8_t>(((1u << width) - 1u) << offset);
}

}  // namespace

void Animator::Reflect(ComponentBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed)
        .Method("Play", &Animator::PlayNamed)
        .Method("Rebind", &Animator::RebindNow);
}

// ---------------------------------------------------------------------------
// Life

void Animator::OnEnable() {
    gameObject()->world()->GetSystem<AnimatorSystem>().Add(this);
    // Only marked here, because the controller may not be bound yet; Tick does the reset before it
    // advances anything.
    if (!keepStateOnDisable) needsReset_ = true;
}

void Animator::OnDisable() {
    // The system may already be gone, and then there is no list to leave.
    if (auto* s = gameObject()->world()->FindSystem<AnimatorSystem>()) s->Remove(this);
}

// Keys carry a prefix such as "path:" or "param:", so a missing object and a missing parameter of
// the same name each get their own warning.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on " + gameObject()->Path() + ": " + text);
}

void Animator::EnsureBound() {
    // Cheap when nothing changed, so setters and Tick can call it freely. After it, bound_ is the
    // current controller and params_ matches its parameter list index for index.
    if (bound_ == controller) return;
    // A new controller keeps the values of the parameters it shares by name and kind.
    std::vector<std::pair<AnimParameter, ParamValue>> old;
    if (bound_)
        for (size_t i = 0; i < params_.size(); ++i)
            old.emplace_back(bound_->parameters()[i], params_[i]);
    bound_ = controller;
    // Clearing the layers also drops pending requests: their state numbers belong to the old
    // controller.
    params_.clear();
    layers_.clear();
    targets_.clear();
    if (!bound_) return;
    for (const AnimParameter& p : bound_->parameters()) {
        ParamValue v{p.defaultFloat, p.defaultInt, p.defaultBool};
        // A float "Speed" set to 2.5 keeps that value if the new controller also has a float
        // "Speed"; if it is an int there, it starts from the new default.
        for (const auto& [op, ov] : old)
            if (op.name == p.name && op.type == p.type) v = ov;
        params_.push_back(v);
    }
    layers_.resize(bound_->layers().size());
    ResetLayers();
    const size_t n = bound_->bindings().size();
    targets_.resize(n);
    acc_.assign(n * 4, 0.0f);
    lay_.assign(n * 4, 0.0f);
    frm_.assign(n * 4, 0.0f);
    accMask_.assign(n, 0);
    layMask_.assign(n, 0);
    frmMask_.assign(n, 0);
    rest_.assign(n * 4, 0.0f);
    // Rest values are read later, when a partly weighted layer first needs one.
    restKnown_.assign(n, 0);
    targetsDirty_ = true;
}

void Animator::ResetLayers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimLayer& def = bound_->layers()[i];
        LayerRun& L = layers_[i];
        // The pending request survives the reset, so a Play called between enabling the object and
        // its first Tick still takes effect.
        const Request keep = L.pending;
        L = LayerRun{};
        L.pending = keep;
        L.weight = i == 0 ? 1.0f : def.defaultWeight;
        L.state = def.defaultState;
        L.cursor = -kEntryEps;
    }
    needsReset_ = false;
}

void Animator::ResolveTargets(bool onlyMissing) {
    anyMissing_ = false;
    const auto& bindings = bound_->bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const AnimatedValue& v = bindings[i].value;
        // Parameter curves write into params_ and have no object to find.
        if (v.property == AnimProperty::Parameter) continue;
        Target& t = targets_[i];
        const bool needsComponent = v.property == AnimProperty::Field;
        if (onlyMissing && t.object && (!needsComponent || t.component)) continue;
        Transform* tr = v.path.empty() ? transform() : transform()->Find(v.path);
        if (!tr) {
            t.object = nullptr;
            anyMissing_ = true;
            WarnOnce("path:" + v.path, "no object \"" + v.path + "\" below it for " + v.Describe());
            continue;
        }
        t.object = tr->gameObject();
        // The path may now lead to another object, whose rest value has to be read afresh.
        restKnown_[i] = 0;
        if (!needsComponent) continue;
        Component* c = t.object->GetComponent(*v.component);
        t.component = c;
        if (!c) {
            anyMissing_ = true;
            WarnOnce("component:" + v.Key(), "no " + v.component->name + " on \"" +
                                                 t.object->Path() + "\" for " + v.Describe());
            continue;
        }
        // Built once and refilled by Write, so a vector or colour field needs no new array each
        // frame.
        if (v.size > 1 && !t.scratch.IsArray()) {
            t.scratch = Value::MakeArray();
            for (int k = 0; k < v.size; ++k) t.scratch.Push(0.0);
        }
    }
    targetsDirty_ = false;
}

// ---------------------------------------------------------------------------
// Parameters

int Animator::Param(std::string_view name, AnimParamType want, const char* verb) const {
    // Looks in controller and not in bound_, so names can be checked before anything is bound.
    // Returns -1, after one warning, for a missing controller, an unknown name or the wrong kind.
    const AnimatorController* c = controller.get();
    if (!c) {
        WarnOnce("nocontroller",
                 std::string("no controller: can't ") + verb + " \"" + std::string(name) + "\"");
        return -1;
    }
    const int p = c->FindParameter(name);
    if (p < 0) {
        WarnOnce("param:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimParamType have = c->parameters()[static_cast<size_t>(p)].type;
    if (have != want) {
        WarnOnce("kind:" + std::string(name), "parameter \"" + std::string(name) + "\" is " +
                                                  KindName(have) + ", not " + KindName(want));
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    const int p = Param(name, AnimParamType::Trigger, "set");
    if (p < 0) return;
    // Binding makes params_ match the controller the index came from; without it the index could
    // miss the array or hit another controller's parameter.
    EnsureBound();
    // Stays set until a transition that tests it is taken or ResetTrigger clears it.
    params_[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = Param(name, AnimParamType::Trigger, "reset");
    if (p < 0) return;
    EnsureBound();
    params_[static_cast<size_t>(p)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = Param(name, AnimParamType::Bool, "set");
    if (p < 0) return;
    EnsureBound();
    params_[static_cast<size_t>(p)].b = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int p = Param(name, AnimParamType::Int, "set");
    if (p < 0) return;
    EnsureBound();
    params_[static_cast<size_t>(p)].i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int p = Param(name, AnimParamType::Float, "set");
    if (p < 0) return;
    EnsureBound();
    params_[static_cast<size_t>(p)].f = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Param(name, AnimParamType::Bool, "read");
    if (p < 0) return false;
    const auto i = static_cast<size_t>(p);
    // A const getter can't bind, so while Bound() is false the controller's default is the answer.
    return Bound() ? params_[i].b : controller->parameters()[i].defaultBool;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Param(name, AnimParamType::Int, "read");
    if (p < 0) return 0;
    const auto i = static_cast<size_t>(p);
    return Bound() ? params_[i].i : controller->parameters()[i].defaultInt;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Param(name, AnimParamType::Float, "read");
    if (p < 0) return 0;
    const auto i = static_cast<size_t>(p);
    return Bound() ? params_[i].f : controller->parameters()[i].defaultFloat;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------------------
// States

void Animator::QueueRequest(std::string_view state, int layer, float normalizedTime, float seconds,
                            float share) {
    EnsureBound();
    if (!bound_) {
        WarnOnce("nocontroller", "no controller: can't play \"" + std::string(state) + "\"");
        return;
    }
    const auto& layers = bound_->layers();
    if (layer >= static_cast<int>(layers.size())) {
        WarnOnce("layer:" + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    int li = layer, si = -1;
    // A negative layer means search them all in order, and the first layer with a state of that
    // name gets the request.
    if (layer >= 0) {
        si = layers[static_cast<size_t>(layer)].FindState(state);
    } else {
        for (size_t i = 0; i < layers.size() && si < 0; ++i) {
            si = layers[i].FindState(state);
            li = static_cast<int>(i);
        }
    }
    if (si < 0) {
        WarnOnce("state:" + std::string(state),
                 "no state \"" + std::string(state) + "\"" +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    // There is one slot per layer, so the last request made before a Tick replaces the earlier
    // ones.
    layers_[static_cast<size_t>(li)].pending = {si, normalizedTime, seconds, share};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    QueueRequest(state, layer, normalizedTime, 0, -1);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTime) {
    // The duration is a share of the target state's length, worked out in ApplyRequest: 0.25 of a
    // 2 s state fades for 0.5 s. A share of 0 or more overrides the seconds.
    QueueRequest(state, layer, normalizedTime, 0, std::max(0.0f, normalizedDuration));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedTime) {
    QueueRequest(state, layer, normalizedTime, std::max(0.0f, seconds), -1);
}

AnimatorStateInfo Animator::Info(size_t layer, int state, double time) const {
    const AnimState& s = bound_->layers()[layer].states[static_cast<size_t>(state)];
    const double len = bound_->StateLength(s);
    AnimatorStateInfo info;
    info.name = s.name;
    // Not wrapped, so a looping 2 s state that has run for 3 s reports 1.5.
    info.normalizedTime = static_cast<float>(time / len);
    info.length = static_cast<float>(len);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!Bound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    // During a cross-fade L.state is already the target, so the outgoing state is reported as
    // current and the target as next.
    if (L.from >= 0) return Info(static_cast<size_t>(layer), L.from, L.fromTime);
    if (L.state >= 0) return Info(static_cast<size_t>(layer), L.state, L.time);
    return {};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!Bound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    if (L.from >= 0) return Info(static_cast<size_t>(layer), L.state, L.time);
    return {};
}

bool Animator::IsInTransition(int layer) const {
    if (!Bound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<size_t>(layer)].from >= 0;
}

bool Animator::HasState(int layer, std::string_view state) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers().size()))
        return false;
    return controller->layers()[static_cast<size_t>(layer)].FindState(state) >= 0;
}

int Animator::layerCount() const {
    return controller ? static_cast<int>(controller->layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller ? controller->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1;
    if (Bound() && layer > 0 && layer < static_cast<int>(layers_.size()))
        return layers_[static_cast<size_t>(layer)].weight;
    if (controller && layer > 0 && layer < static_cast<int>(controller->layers().size()))
        return controller->layers()[static_cast<size_t>(layer)].defaultWeight;
    return 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Bound first, so the weight lands in the new controller's layers and isn't thrown away by a
    // later bind. It lasts until ResetLayers restores the default.
    EnsureBound();
    if (!bound_ || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce("layer:" + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    if (layer == 0) return;  // the first layer is always whole
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// The step

void Animator::Tick(float dt) {
    // The order matters: binding sizes the arrays, the reset gives the layers valid states, and
    // resolving finds the targets before states are entered and the pose is written.
    EnsureBound();
    if (!bound_) return;
    if (needsReset_) ResetLayers();
    if (targetsDirty_) ResolveTargets(false);
    // A negative step or speed counts as zero, so clips can't run backwards.
    const float d = std::max(0.0f, dt * std::max(0.0f, speed));
    // The layers advance before the pose is written, so a parameter driven by a curve affects
    // speeds and conditions from the next Tick on.
    for (size_t i = 0; i < layers_.size(); ++i) UpdateLayer(i, d);
    ApplyPose();
    Dispatch();
}

// A state speed of 1.5 with its parameter at 2 gives 3. A negative product holds the state still,
// since Collect only looks forward in time.
double Animator::StateSpeed(const AnimState& s) const {
    double v = s.speed;
    if (s.speedParameter >= 0) v *= params_[static_cast<size_t>(s.speedParameter)].f;
    return std::max(0.0, v);
}

void Animator::Enter(size_t layer, int state, float normalizedTime, float fadeSeconds,
                     bool fireNow) {
    LayerRun& L = layers_[layer];
    const AnimState& s = bound_->layers()[layer].states[static_cast<size_t>(state)];
    if (fadeSeconds > 0 && L.state >= 0) {
        // A request may arrive in the middle of a fade. The state that was fading in then becomes
        // the outgoing one, and the older outgoing state is dropped.
        L.from = L.state;
        L.fromTime = L.time;
        L.fromCursor = L.cursor;
        L.fade = 0;
        L.fadeLength = fadeSeconds;
    } else {
        L.from = -1;
        // Remembers where the old state ended, so ApplyPose can sample it once more under the new
        // one. Otherwise values that only the old clip drives could stop just short of its last
        // keys.
        if (fireNow && L.state >= 0) {
            L.cutFrom = L.state;
            L.cutFromTime = L.time;
        }
    }
    L.state = state;
    L.time = static_cast<double>(normalizedTime) * bound_->StateLength(s);
    // Just before the entry time, so an event exactly there is caught: entering a 2 s state at
    // 0.25 sets the time to 0.5, and an event at 0.5 fires.
    L.cursor = L.time - kEntryEps;
    // Missing targets are searched for again only on a state change, not on every frame.
    if (anyMissing_) ResolveTargets(true);
    // A transition is taken after this frame's events were collected, so the entry events are
    // picked up here. A request enters before the clock advances, and UpdateLayer's own Collect
    // covers its start.
    if (fireNow) {
        Collect(s, L.cursor, L.time);
        L.cursor = L.time;
    }
}

void Animator::ApplyRequest(size_t layer) {
    LayerRun& L = layers_[layer];
    const Request r = L.pending;
    // Emptied before the state is entered, so each request acts once.
    L.pending = Request{};
    float nt = r.normalizedTime;
    if (nt == kKeepTime) {
        // Asking again for a settled state leaves it running; if it is still fading in, it is
        // entered again from its start.
        if (r.state == L.state && L.from < 0) return;  // already playing it
        nt = 0;
    }
    float fade = r.fadeSeconds;
    if (r.fadeShare >= 0) {
        const AnimState& s = bound_->layers()[layer].states[static_cast<size_t>(r.state)];
        fade = r.fadeShare * bound_->StateLength(s);
    }
    Enter(layer, r.state, nt, fade, false);
}

void Animator::UpdateLayer(size_t layer, float dt) {
    LayerRun& L = layers_[layer];
    if (L.pending.state >= 0) ApplyRequest(layer);
    if (L.state < 0) return;
    const AnimLayer& def = bound_->layers()[layer];
    const AnimState& s = def.states[static_cast<size_t>(L.state)];
    const double len = bound_->StateLength(s);
    // Taken before the clock moves, so Choose can tell which exit times were crossed in this step.
    const double prevNt = L.cursor / len;
    L.time += dt * StateSpeed(s);
    Collect(s, L.cursor, L.time);
    L.cursor = L.time;
    if (L.from >= 0) {
        const AnimState& f = def.states[static_cast<size_t>(L.from)];
        // The outgoing state keeps running at its own speed and still fires its events until the
        // fade ends.
        L.fromTime += dt * StateSpeed(f);
        Collect(f, L.fromCursor, L.fromTime);
        L.fromCursor = L.fromTime;
        L.fade += dt;
        // No transition is considered until then, so triggers set meanwhile stay set and wait.
        if (L.fade < L.fadeLength) return;  // a cross-fade runs to its end
        L.from = -1;
    }
    if (const AnimTransition* t = Choose(layer, prevNt, L.time / len)) {
        // Triggers are used up before the next layer runs, so when two layers wait for the same
        // one, the lower-numbered layer takes it.
        for (const AnimCondition& c : t->conditions)
            if (c.op == AnimConditionOp::TriggerSet)
                params_[static_cast<size_t>(c.parameter)].b = false;
        Enter(layer, t->to, t->offset, t->duration, true);
    }
}

// All conditions must hold, and an empty list holds by itself, which lets a transition depend on
// its exit time alone.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& p = params_[static_cast<size_t>(c.parameter)];
        const AnimParamType type = bound_->parameters()[static_cast<size_t>(c.parameter)].type;
        // Ints are compared as floats, which is exact up to 16777216; beyond that neighbouring
        // values can compare equal.
        const float v = type == AnimParamType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.op) {
            case AnimConditionOp::TriggerSet:
            case AnimConditionOp::IsTrue:
                ok = p.b;
                break;
            case AnimConditionOp::IsFalse:
                ok = !p.b;
                break;
            case AnimConditionOp::Greater:
                ok = v > c.value;
                break;
            case AnimConditionOp::Less:
                ok = v < c.value;
                break;
            case AnimConditionOp::Equals:
                ok = v == c.value;
                break;
            case AnimConditionOp::NotEqual:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state are tried before the state's own, each list in order, and the first
// that fits wins.
const AnimTransition* Animator::Choose(size_t layer, double prevNt, double nt) const {
    const AnimLayer& def = bound_->layers()[layer];
    const LayerRun& L = layers_[layer];
    for (const AnimTransition& t : def.anyState) {
        if (t.to == L.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    const AnimState& s = def.states[static_cast<size_t>(L.state)];
    for (const AnimTransition& t : s.transitions) {
        if (t.hasExitTime) {
            const double e = t.exitTime;
            if (nt < e) continue;
            // In a state that doesn't loop, or with an exit time of 1 or more, the way out stays
            // open once passed, so conditions may come true later.
            if (s.loop && e < 1) {
                // Once a loop: the playhead must have crossed e + k this frame.
                const double k = std::max(0.0, std::floor(prevNt - e) + 1);
                // With e at 0.75, a step from 2.7 to 2.8 gives k = 2 and passes 2.75. The next
                // step from 2.8 gives k = 3 and has to wait for 3.75.
                if (e + k > nt) continue;
            }
        }
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Takes events after from and up to and including to. As each step starts where the last one
// ended, an event on the boundary fires once.
void Animator::Collect(const AnimState& s, double from, double to) {
    if (s.clip < 0 || to <= from) return;
    const AnimationClip& clip = *bound_->clips()[static_cast<size_t>(s.clip)];
    if (clip.events.empty()) return;
    const double len = bound_->StateLength(s);
    // Looping states of almost no length are treated as a single pass too, which avoids counting
    // huge numbers of loops.
    if (!s.loop || len < 1e-3) {
        const double hi = std::min(to, len);
        for (const AnimationEvent& e : clip.events)
            if (e.time > from && e.time <= hi) fired_.push_back(&e);
        return;
    }
    // From the first pass: an event at the clip's very end is the next pass's
    // start, not something to fire as the state is entered.
    const double k0 = std::max(0.0, std::floor(from / len));
    const double k1 = std::min(std::floor(to / len), k0 + kMaxLoopsPerFrame);
    for (double k = k0; k <= k1; ++k)
        for (const AnimationEvent& e : clip.events) {
            // With a length of 2, an event at 0.5 and a step from 3.9 to 4.6, the passes tried are
            // 1 and 2. They give 2.5, which is behind, and 4.5, which fires.
            const double at = k * len + e.time;
            if (at > from && at <= to) fired_.push_back(&e);
        }
}

// Adds to values and mask without clearing them. The caller clears the mask first, and calling
// twice lays the second state over the first.
void Animator::EvalState(const AnimState& s, double time, float* values, uint8_t* mask) const {
    if (s.clip < 0) return;
    const AnimationClip& clip = *bound_->clips()[static_cast<size_t>(s.clip)];
    const double len = bound_->StateLength(s);
    double t = std::max(0.0, time);
    // At 5 s a looping 2 s state reads its curves at 1 s, while one that doesn't loop holds the
    // clip's end.
    t = s.loop ? std::fmod(t, len) : std::min(t, static_cast<double>(clip.length));
    for (size_t j = 0; j < clip.curves.size(); ++j) {
        const ClipCurve& c = clip.curves[j];
        const auto b = static_cast<size_t>(bound_->CurveBinding(s.clip, static_cast<int>(j)));
        // A curve on position.y in binding 3 writes number 13 (3 * 4 + 1) and sets bit 2 in that
        // binding's mask.
        c.curve.Evaluate(static_cast<float>(t), values + b * 4 + static_cast<size_t>(c.offset));
        mask[b] |= Bits(c.offset, c.curve.width());
    }
}

// ---------------------------------------------------------------------------
// The pose

namespace {
// Stepped values switch over at half weight. Rotation takes the short way round on each axis:
// halfway from 350 to 10 is 360, not 180.
float Blend(const AnimatedValue& v, float a, float b, float w) {
    if (v.step) return w >= 0.5f ? b : a;
    if (v.property == AnimProperty::Rotation) return a + Mathf::DeltaAngle(a, b) * w;
    return a + (b - a) * w;
}
}  // namespace

// Builds each layer's pose in lay_, lays it over the result so far in acc_, then writes each
// driven binding once. The float arrays keep old numbers between frames, so a number counts only
// where its mask bit is set.
void Animator::ApplyPose() {
    const auto& bindings = bound_->bindings();
    const size_t n = bindings.size();
    if (n == 0) {
        for (LayerRun& L : layers_) L.cutFrom = -1;
        return;
    }
    std::fill(accMask_.begin(), accMask_.end(), 0);
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRun& L = layers_[li];
        const float weight = li == 0 ? 1.0f : L.weight;
        if (L.state < 0 || weight <= 0) continue;
        const AnimLayer& def = bound_->layers()[li];
        std::fill(layMask_.begin(), layMask_.end(), 0);
        // The state just cut away from goes in first, and the new state then overwrites whatever
        // both drive.
        if (L.cutFrom >= 0)
            EvalState(def.states[static_cast<size_t>(L.cutFrom)], L.cutFromTime, lay_.data(),
                      layMask_.data());
        EvalState(def.states[static_cast<size_t>(L.state)], L.time, lay_.data(), layMask_.data());
        if (L.from >= 0) {
            std::fill(frmMask_.begin(), frmMask_.end(), 0);
            EvalState(def.states[static_cast<size_t>(L.from)], L.fromTime, frm_.data(),
                      frmMask_.data());
            // A fade that is 0.1 s into 0.4 s has a weight of 0.25, so a value going from 0 to 8
            // reads 2.
            const float w = L.fadeLength > 0 ? std::clamp(L.fade / L.fadeLength, 0.0f, 1.0f) : 1.0f;
            for (size_t b = 0; b < n; ++b) {
                const uint8_t fm = frmMask_[b];
                if (!fm) continue;
                for (int c = 0; c < 4; ++c) {
                    const uint8_t bit = static_cast<uint8_t>(1u << c);
                    if (!(fm & bit)) continue;
                    float& out = lay_[b * 4 + static_cast<size_t>(c)];
                    const float f = frm_[b * 4 + static_cast<size_t>(c)];
                    // A number that only the outgoing state drives isn't faded: it keeps that
                    // state's full value until the fade ends.
                    out = (layMask_[b] & bit) ? Blend(bindings[b].value, f, out, w) : f;
                }
                layMask_[b] |= fm;
            }
        }
        for (size_t b = 0; b < n; ++b) {
            const uint8_t lm = layMask_[b];
            if (!lm) continue;
            float* acc = &acc_[b * 4];
            const float* v = &lay_[b * 4];
            if (weight >= 1.0f) {
                for (int c = 0; c < 4; ++c)
                    if (lm & (1u << c)) acc[c] = v[c];
            } else {
                for (int c = 0; c < 4; ++c) {
                    if (!(lm & (1u << c))) continue;
                    float below = acc[c];
                    // The rest value is kept, not read anew each frame: the live value already
                    // holds the last blend, and blending over it again would creep up to full
                    // weight.
                    if (!(accMask_[b] & (1u << c))) {
                        // Nothing below drives it: blend over the value it had
                        // before any animation touched it.
                        if (!restKnown_[b]) restKnown_[b] = ReadCurrent(b, &rest_[b * 4]);
                        below = rest_[b * 4 + static_cast<size_t>(c)];
                    }
                    // At a weight of 0.25, a 20 over a 10 gives 12.5.
                    acc[c] = Blend(bindings[b].value, below, v[c], weight);
                }
            }
            accMask_[b] |= lm;
        }
    }
    // The cut state counts for one pose only.
    for (LayerRun& L : layers_) L.cutFrom = -1;
    // Bindings that no layer drives are left alone and keep the value they last had.
    for (size_t b = 0; b < n; ++b)
        if (accMask_[b]) Write(b, &acc_[b * 4], accMask_[b]);
}

// Reads a binding's live value into up to four numbers. False means the target is gone; the rest
// value then stays unknown and Write gives up on a partly driven value.
bool Animator::ReadCurrent(size_t b, float* out) {
    const AnimBinding& bind = bound_->bindings()[b];
    const AnimatedValue& v = bind.value;
    if (v.property == AnimProperty::Parameter) {
        out[0] = params_[static_cast<size_t>(bind.parameter)].f;
        return true;
    }
    GameObject* go = targets_[b].object.get();
    if (!go) return false;
    switch (v.property) {
        case AnimProperty::Position: {
            const Vec3 p = go->transform()->localPosition();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            return true;
        }
        case AnimProperty::Rotation: {
            const Vec3 e = go->transform()->localEulerAngles();
            out[0] = e.x, out[1] = e.y, out[2] = e.z;
            return true;
        }
        case AnimProperty::Scale: {
            const Vec3 s = go->transform()->localScale();
            out[0] = s.x, out[1] = s.y, out[2] = s.z;
            return true;
        }
        case AnimProperty::Active:
            out[0] = go->activeSelf() ? 1.0f : 0.0f;
            return true;
        case AnimProperty::Field: {
            Component* c = targets_[b].component.get();
            if (!c) return false;
            // Despite its name, write produces a Value from the component's field; read, used in
            // Write, goes the other way.
            const Value cur = v.field->write(c);
            if (cur.IsNumber()) {
                out[0] = static_cast<float>(cur.AsNumber());
            } else if (cur.IsBool()) {
                out[0] = cur.AsBool() ? 1.0f : 0.0f;
            } else if (cur.IsArray()) {
                for (size_t k = 0; k < cur.size() && k < 4; ++k)
                    if (cur.AsArray()[k].IsNumber())
                        out[k] = static_cast<float>(cur.AsArray()[k].AsNumber());
            }
            return true;
        }
        case AnimProperty::Parameter:
            break;
    }
    return false;
}

void Animator::Write(size_t b, const float* in, uint8_t mask) {
    const AnimBinding& bind = bound_->bindings()[b];
    const AnimatedValue& v = bind.value;
    if (v.property == AnimProperty::Parameter) {
        params_[static_cast<size_t>(bind.parameter)].f = in[0];
        return;
    }
    Target& t = targets_[b];
    GameObject* go = t.object.get();
    if (!go) {
        anyMissing_ = true;  // gone since it was found: look again at the next state change
        return;
    }
    float val[4] = {in[0], in[1], in[2], in[3]};
    const uint8_t full = Bits(0, v.size);
    // With only position.y driven the mask is 2 and full is 7, so x and z are taken from the live
    // position.
    if ((mask & full) != full) {
        // Curves drive only part of it (say position.y): keep the rest as it is.
        float cur[4] = {0, 0, 0, 0};
        if (!ReadCurrent(b, cur)) return;
        for (int c = 0; c < v.size; ++c)
            if (!(mask & (1u << c))) val[c] = cur[c];
    }
    Transform* tr = go->transform();
    switch (v.property) {
        case AnimProperty::Position: {
            const Vec3 p{val[0], val[1], val[2]};
            // Set only when it differs, so a pose at rest doesn't touch the transform on every
            // frame.
            if (!(tr->localPosition() == p)) tr->SetLocalPosition(p);
            break;
        }
        case AnimProperty::Rotation: {
            const Quat q = Quat::Euler(val[0], val[1], val[2]);
            if (!(tr->localRotation() == q)) tr->SetLocalRotation(q);
            break;
        }
        case AnimProperty::Scale: {
            const Vec3 s{val[0], val[1], val[2]};
            if (!(tr->localScale() == s)) tr->SetLocalScale(s);
            break;
        }
        case AnimProperty::Active: {
            const bool on = val[0] >= 0.5f;
            if (go->activeSelf() != on) go->SetActive(on);
            break;
        }
        case AnimProperty::Field: {
            Component* c = t.component.get();
            if (!c) {
                anyMissing_ = true;
                return;
            }
            SilentContext ctx;
            const std::string& type = v.fieldType;
            if (v.size > 1) {
                for (int k = 0; k < v.size; ++k)
                    t.scratch.AsArray()[static_cast<size_t>(k)] =
                        Value(static_cast<double>(val[k]));
                v.field->read(c, t.scratch, ctx);
            } else if (type == "bool") {
                v.field->read(c, Value(val[0] >= 0.5f), ctx);
            } else if (type == "int") {
                // Rounded to the nearest whole number, so a blended 2.6 becomes 3 where a plain
                // cast would give 2.
                v.field->read(c, Value(static_cast<double>(std::lround(val[0]))), ctx);
            } else {
                v.field->read(c, Value(static_cast<double>(val[0])), ctx);
            }
            if (ctx.failed) WarnOnce("write:" + v.Key(), "can't write " + v.Describe());
            break;
        }
        case AnimProperty::Parameter:
            break;
    }
}

// Sends events in the order they were collected: layer by layer, and in a cross-fade the incoming
// state's before the outgoing one's. It runs after ApplyPose, so handlers see the finished pose.
void Animator::Dispatch() {
    if (fired_.empty()) return;
    // A handler may swap the controller or play another state: keep what the
    // events point into alive, and take the list so new ones wait a frame.
    const std::shared_ptr<const AnimatorController> keep = bound_;
    dispatching_.swap(fired_);
    GameObject* go = gameObject();
    for (const AnimationEvent* e : dispatching_) {
        // SendMessage counts the components that took the event; zero is warned about once per
        // function name.
        if (go->SendMessage(e->function, e->arg) == 0)
            WarnOnce("event:" + e->function,
                     "no component of it takes the event \"" + e->function + "\"");
    }
    dispatching_.clear();
}

}  // namespace eng
