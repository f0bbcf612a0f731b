#pragma once
// One call a control makes when it fires, as scene content writes it:
//
//   {"target": "Booth/Computer", "component": "Computer",
//    "method": "OpenMapPanel", "argument": 2}
//
// The method is one the component binds by name (its Reflect). The argument
// is optional: a number, string or bool given here is passed as it is; with
// none, a method that takes an argument gets the value the control fires with
// (a toggle's new state, a slider's value, a drop-down's index). An empty
// component name means the first component on the target that has the method.

#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class Component;
class GameObject;

// The fixed argument of a binding, in content a number, string, bool or null.
struct EventArgument {
    CallArg value;
    bool operator==(const EventArgument&) const = default;
};

template <>
struct Codec<EventArgument> {
    static bool Read(EventArgument& out, const Value& v, ReadContext& ctx);
    static Value Write(const EventArgument& a);
    static const char* Name() { return "argument"; }
};

struct UIBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    EventArgument argument;

    static void Reflect(RecordBuilder<UIBinding>& b);

    // Makes the call. Anything wrong (no target, no such component or method,
    // an argument the method can't take, an error thrown by the method) is
    // logged against `owner` and `eventName`; the caller carries on.
    void Call(const Component& owner, const char* eventName, const CallArg& eventValue) const;

    // Whether a call would reach its method with an argument it can take, for
    // a control that fires with values like `eventValue`: checked when content
    // is read, so a broken button fails at load rather than when clicked.
    bool Check(const CallArg& eventValue, std::string& expected, Value& found) const;

private:
    // The component and method the call goes to, or false and why not.
    bool Find(Component*& c, const MethodInfo*& m, std::string& why) const;
};

}  // namespace eng
