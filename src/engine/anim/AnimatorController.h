#pragma once
// An animator controller: the content file that says how an animated object
// moves between its states. Parameters (trigger, bool, int, float) with their
// defaults; layers, each with states (a clip or none, a speed, a loop flag),
// a default state, transitions out of each state and out of "any state".
//
//   {"parameters": [{"name": "walk", "type": "bool", "default": false},
//                   {"name": "took", "type": "trigger"}],
//    "clips": {"Took": {"length": 1.5, "events": [{"time": 0.8, "function": "SpawnPapers"}]},
//              "Walk": "anim/citizen_walk.json"},
//    "defaultState": "Idle",
//    "states": [
//      {"name": "Idle", "transitions": [{"to": "Walk", "when": ["walk"]},
//                                       {"to": "Took", "when": ["took"]}]},
//      {"name": "Walk", "clip": "Walk", "loop": true,
//       "transitions": [{"to": "Idle", "when": ["!walk"], "duration": 0.2}]},
//      {"name": "Took", "clip": "Took",
//       "transitions": [{"to": "Idle", "exitTime": 1}]}],
//    "anyState": [{"to": "Idle", "when": ["State == 0"]}]}
//
// A file with several layers puts "defaultState", "states" and "anyState" in
// each entry of "layers" (with "name" and "weight"). A condition is "name"
// (a trigger is set, a bool is true), "!name" (a bool is false), or
// "name > 1", "name < 1", "name == 1", "name != 1" on an int or float. A
// transition with an exit time waits until its state's normalised time
// reaches it (in a looping state with an exit time below 1, once per loop).
// "duration" is the cross-fade in seconds (0 cuts); "offset" the normalised
// time the next state starts at. A state's clip names an entry of "clips", a
// clip file under content/ (ending in .json), or is written in place.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"

namespace eng {

enum class AnimParamType : uint8_t { Trigger, Bool, Int, Float };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimConditionOp : uint8_t {
    TriggerSet,
    IsTrue,
    IsFalse,
    Greater,
    Less,
    Equals,
    NotEqual
};

struct AnimCondition {
    int parameter = -1;
    AnimConditionOp op = AnimConditionOp::TriggerSet;
    float value = 0;
};

struct AnimTransition {
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;                // normalised
    float duration = 0;                // seconds
    float offset = 0;                  // normalised start time of the next state
    bool canTransitionToSelf = false;  // "any state" transitions only
};

struct AnimState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1 for none
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed; -1 for none
    bool loop = false;
    std::vector<AnimTransition> transitions;
};

struct AnimLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> anyState;
    [[nodiscard]] int FindState(std::string_view n) const;
};

// One value driven by the controller's clips, shared by every curve that
// drives it; the animator keeps one live target per binding.
struct AnimBinding {
    AnimatedValue value;
    int parameter = -1;  // for parameter curves: the float parameter
};

class AnimatorController : public Asset {
public:
    using IsAsset = void;
    static constexpr const char* kAssetKind = "an animator controller";

    [[nodiscard]] const std::vector<AnimParameter>& parameters() const { return params_; }
    [[nodiscard]] const std::vector<AnimLayer>& layers() const { return layers_; }
    [[nodiscard]] const std::vector<std::shared_ptr<const AnimationClip>>& clips() const {
        return clips_;
    }
    [[nodiscard]] const std::vector<AnimBinding>& bindings() const { return bindings_; }
    // The binding that curve `curve` of clip `clip` drives.
    [[nodiscard]] int CurveBinding(int clip, int curve) const {
        return curveBindings_[static_cast<size_t>(clip)][static_cast<size_t>(curve)];
    }
    [[nodiscard]] int FindParameter(std::string_view name) const;
    [[nodiscard]] int FindLayer(std::string_view name) const;
    // Seconds one pass of the state takes at speed 1 (a state with no clip lasts 1 s).
    [[nodiscard]] float StateLength(const AnimState& s) const;

    static std::shared_ptr<AnimatorController> LoadFile(const std::string& fullPath,
                                                        std::string& err);
    // Reads a controller from text; `label` names it in errors.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text,
                                                     const std::string& label, std::string& err);

private:
    class Reader;
    std::vector<AnimParameter> params_;
    std::vector<AnimLayer> layers_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::string> clipNames_;
    std::vector<AnimBinding> bindings_;
    std::vector<std::vector<int>> curveBindings_;
};

}  // namespace eng
