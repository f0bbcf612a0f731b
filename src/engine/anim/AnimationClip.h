#pragma once
// A keyframed clip: curves on the animated object or on a child by relative
// path (local position, rotation as Euler degrees, scale, "active", a
// component's field found through the reflection registry, or a float
// parameter of the animator), and events that call a method by name at a
// clip time. Clips live inside a controller file or in their own file:
//
//   {"length": 1.2, "loop": false,
//    "curves": [
//      {"property": "position", "keys": [[0, [0, 0, 0]], [1.2, [0, 0.5, 0]]]},
//      {"path": "Bar", "property": "active", "keys": [[0, false], [0.1, true]]},
//      {"path": "Bar", "component": "TransparencyGroup", "field": "alpha",
//       "keys": [[0, 0], [0.3, 1]]},
//      {"path": "Bar/Icon", "component": "Image", "field": "color.a", "keys": [[0, 1]]},
//      {"property": "rotation.y", "keys": [[0, 0], [1.2, 90]]},
//      {"parameter": "IsKnifeAttacking", "keys": [[0, 0], [0.2, 1]]}],
//    "events": [{"time": 0.8, "function": "SpawnPapers"},
//               {"time": 1.0, "function": "PlaySfx", "string": "KnifeHit2"}]}
//
// Keys are [time, value]; a value is a number, a bool, or an array as wide as
// the property ("position.y" takes one number). Bools and "active" step, the
// rest interpolate linearly unless the curve says "step": true. The length is
// the last key or event time unless given.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace eng {

enum class AnimProperty : uint8_t { Position, Rotation, Scale, Active, Field, Parameter };

// What a curve drives, without the object it will drive: the animator binds
// it to a real target when it plays.
struct AnimatedValue {
    std::string path;  // below the animated object; empty for the object itself
    AnimProperty property = AnimProperty::Position;
    const ComponentType* component = nullptr;  // Field only
    const FieldInfo* field = nullptr;          // Field only
    std::string fieldType;                     // Field only: "float", "Color"...
    std::string parameter;                     // Parameter only
    int size = 3;                              // numbers in the whole value
    bool step = false;                         // bools step, numbers interpolate

    // Two curves with the same key drive the same value.
    [[nodiscard]] std::string Key() const;
    // For messages: "Bar: TransparencyGroup.alpha".
    [[nodiscard]] std::string Describe() const;
};

struct ClipCurve {
    AnimatedValue target;
    int offset = 0;  // first number of the value this curve writes
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    CallArg arg;
};

class AnimationClip : public Asset {
public:
    using IsAsset = void;
    static constexpr const char* kAssetKind = "an animation clip";

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // in time order

    static std::shared_ptr<AnimationClip> LoadFile(const std::string& fullPath, std::string& err);
    // Reads a clip object; throws ContentError naming `where` and the fault.
    static std::shared_ptr<AnimationClip> FromValue(const Value& v, const std::string& where);
};

}  // namespace eng
