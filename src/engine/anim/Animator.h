#pragma once
// Plays an animator controller on its object: keeps the parameter values,
// the state of each layer, follows the transitions, writes the clips' curves
// to the object and its children, and calls the clips' events by name on the
// object's components. The animator system steps every live animator once a
// frame after the late updates; a Play or CrossFade asked for in between
// takes effect in that step, and the state queries answer for the last step.
//
// While a transition cross-fades, the current state is the one being left and
// the next state the one being entered; numbers blend linearly (angles the
// short way round), bools and "active" switch halfway. Both states fire their
// events while they play. A layer above the first blends its values over the
// layers below by its weight.
//
// Switching the animator off and on again starts every layer over in its
// default state (parameters keep their values) unless keepStateOnDisable.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"normal", "unscaledTime"};
};

struct AnimatorStateInfo {
    std::string_view name;     // empty when the layer plays nothing
    float normalizedTime = 0;  // 1 per pass; keeps counting while a one-shot holds its end
    float length = 0;          // seconds of one pass at speed 1
    float speed = 0;
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Behaviour {
    ENG_COMPONENT(Animator)
public:
    // As normalisedTime: enter the state from its start, or leave it playing
    // when it is the current one.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // unscaled: menus move in a pause
    bool keepStateOnDisable = false;

    static void Reflect(ComponentBuilder<Animator>& b);

    // ---- parameters (an unknown name or the wrong kind warns once and does nothing)
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool HasParameter(std::string_view name) const;

    // ---- states. layer -1: the first layer that has a state of that name.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades over a share of the next state's length, or over seconds.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTime = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTime = kKeepTime);

    [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    [[nodiscard]] AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    [[nodiscard]] std::string_view GetCurrentStateName(int layer = 0) const {
        return GetCurrentStateInfo(layer).name;
    }
    [[nodiscard]] float GetCurrentStateNormalizedTime(int layer = 0) const {
        return GetCurrentStateInfo(layer).normalizedTime;
    }
    [[nodiscard]] bool IsInState(std::string_view state, int layer = 0) const {
        return GetCurrentStateInfo(layer).IsName(state);
    }
    [[nodiscard]] bool IsInTransition(int layer = 0) const;
    [[nodiscard]] bool HasState(int layer, std::string_view state) const;

    [[nodiscard]] int layerCount() const;
    [[nodiscard]] int GetLayerIndex(std::string_view name) const;
    [[nodiscard]] float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Finds the curves' objects and components again (after the children changed).
    void Rebind() { targetsDirty_ = true; }

    // One frame of `dt` seconds; the animator system calls it.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Request {
        int state = -1;  // -1: none pending
        float normalizedTime = 0;
        float fadeSeconds = 0;
        float fadeShare = -1;  // >= 0: the fade is this share of the next state's length
    };
    struct LayerRun {
        int state = -1;
        double time = 0;    // seconds into the state at speed 1 (counts on past the end)
        double cursor = 0;  // events have fired up to here
        int from = -1;      // the state being faded out, or -1
        double fromTime = 0, fromCursor = 0;
        float fade = 0, fadeLength = 0;
        // A state left this frame by a cut: its last pose still shows under
        // the new state, so a clip that ends on its exit frame ends on its last key.
        int cutFrom = -1;
        double cutFromTime = 0;
        float weight = 1;
        Request pending;
    };
    struct Target {
        Ref<GameObject> object;
        Ref<Component> component;
        Value scratch;  // a vector or colour field's value, reused each frame
    };

    // Calls by name (console, events) take the names as strings.
    void SetTriggerNamed(std::string n) { SetTrigger(n); }
    void ResetTriggerNamed(std::string n) { ResetTrigger(n); }
    void PlayNamed(std::string n) { Play(n); }
    void RebindNow() { Rebind(); }

    void EnsureBound();
    [[nodiscard]] bool Bound() const { return bound_ && bound_ == controller; }
    void ResetLayers();
    void ResolveTargets(bool onlyMissing);
    [[nodiscard]] int Param(std::string_view name, AnimParamType want, const char* verb) const;
    void QueueRequest(std::string_view state, int layer, float normalizedTime, float seconds,
                      float share);
    void ApplyRequest(size_t layer);
    void UpdateLayer(size_t layer, float dt);
    void Enter(size_t layer, int state, float normalizedTime, float fadeSeconds, bool fireNow);
    [[nodiscard]] const AnimTransition* Choose(size_t layer, double prevNt, double nt) const;
    [[nodiscard]] bool ConditionsHold(const AnimTransition& t) const;
    [[nodiscard]] double StateSpeed(const AnimState& s) const;
    [[nodiscard]] AnimatorStateInfo Info(size_t layer, int state, double time) const;
    void Collect(const AnimState& s, double from, double to);
    void EvalState(const AnimState& s, double time, float* values, uint8_t* mask) const;
    void ApplyPose();
    bool ReadCurrent(size_t binding, float* out);
    void Write(size_t binding, const float* v, uint8_t mask);
    void Dispatch();
    void WarnOnce(const std::string& key, const std::string& text) const;

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<Target> targets_;
    std::vector<float> acc_, lay_, frm_;
    std::vector<uint8_t> accMask_, layMask_, frmMask_;
    std::vector<float> rest_;  // values before animation, under partly weighted layers
    std::vector<uint8_t> restKnown_;
    std::vector<const AnimationEvent*> fired_, dispatching_;
    bool targetsDirty_ = true;
    bool anyMissing_ = false;
    bool needsReset_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace eng
