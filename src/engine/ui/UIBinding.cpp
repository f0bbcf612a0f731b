/*
 * Connects a control's event to a method found by name on a target object. Find resolves the
 * target, component and method for both users: Check, which reports whether the binding would fit,
 * and Call, which makes the call and logs failures. Both prefer the binding's fixed argument and
 * fall back on the event's value. The codec reads and writes that fixed argument.
 */
#include "engine/ui/UIBinding.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace eng {

bool Codec<EventArgument>::Read(EventArgument& out, const Value& v, ReadContext& ctx) {
    switch (v.kind()) {
        case Value::Kind::Null:
            // Null means no fixed argument, which lets the event's own value through.
            out.value = std::monostate{};
            return true;
        case Value::Kind::Bool:
            out.value = v.AsBool();
            return true;
        case Value::Kind::String:
            out.value = v.AsString();
            return true;
        case Value::Kind::Number: {
            // So 3.0 is read as the int 3 and 2.5 as a float, while 3000000000 is whole but too
            // large for an int and becomes a float. Infinity and NaN pass neither test and are
            // refused.
            double d = v.AsNumber();
            // Whole numbers are ints; a method that takes a float gets them
            // converted at the call.
            if (std::floor(d) == d && std::fabs(d) <= std::numeric_limits<int>::max()) {
                out.value = static_cast<int>(d);
            } else if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                out.value = static_cast<float>(d);
            } else {
                ctx.Fail("a number within the float range (about 3.4e38 either way)", v);
                return false;
            }
            return true;
        }
        default:
            ctx.Fail("a number, a string, a boolean or null");
            return false;
    }
}

Value Codec<EventArgument>::Write(const EventArgument& a) {
    return std::visit(
        [](const auto& x) -> Value {
            using X = std::decay_t<decltype(x)>;
            // The empty argument is written as null, which Read turns back into the empty one.
            if constexpr (std::is_same_v<X, std::monostate>)
                return Value();
            else
                return Value(x);
        },
        a.value);
}

void UIBinding::Reflect(RecordBuilder<UIBinding>& b) {
    b.Field("target", &UIBinding::target)
        .Field("component", &UIBinding::component)
        .Field("method", &UIBinding::method)
        .Field("argument", &UIBinding::argument);
}

// Use c and m only when this returns true: if the named component lacks the method, c is set but m
// is null. On failure why holds the reason.
bool UIBinding::Find(Component*& c, const MethodInfo*& m, std::string& why) const {
    c = nullptr;
    m = nullptr;
    GameObject* go = target.get();
    if (!go) {
        why = "the target of " + method + " is missing";
        return false;
    }
    if (component.empty()) {
        // With no component named, the first one in the object's order that has the method is
        // taken, passing over those being destroyed.
        for (const auto& comp : go->components())
            if (!comp->IsDestroying() && (m = comp->Type().FindMethod(method))) {
                c = comp.get();
                return true;
            }
        why = "no component on " + go->Path() + " has a method " + method;
        return false;
    }
    c = go->GetComponent(component);
    if (!c) {
        why = go->Path() + " has no " + component;
        return false;
    }
    m = c->Type().FindMethod(method);
    if (!m) {
        why = component + " has no method " + method;
        return false;
    }
    return true;
}

namespace {
// Whether the method's own conversion takes the argument.
bool Takes(const MethodInfo& m, const CallArg& a) {
    // Tries the real conversion and throws the result away, so the answer agrees with ArgToInt and
    // its siblings; an exception means no. A method without an argument takes only the empty one.
    try {
        switch (m.arg) {
            case ArgKind::None:
                return std::holds_alternative<std::monostate>(a);
            case ArgKind::Int:
                (void)detail::ArgToInt(a, m.name);
                return true;
            case ArgKind::Float:
                (void)detail::ArgToFloat(a, m.name);
                return true;
            case ArgKind::String:
                (void)detail::ArgToString(a, m.name);
                return true;
            case ArgKind::Bool:
                (void)detail::ArgToBool(a, m.name);
                return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}
}  // namespace

bool UIBinding::Check(const CallArg& eventValue, std::string& expected, Value& found) const {
    Component* c = nullptr;
    const MethodInfo* m = nullptr;
    std::string why;
    if (!Find(c, m, why)) {
        expected = "a method the target binds by name (" + why + ")";
        found = method;
        return false;
    }
    // A binding hands over at most one value, through the method's arg kind, so a method with an
    // argument list is refused.
    if (!m->args.empty()) {
        expected = std::string("a method a control can call (") + c->Type().name + "." + method +
                   " takes " + std::to_string(m->args.size()) + " arguments)";
        found = method;
        return false;
    }
    const bool fixed = !std::holds_alternative<std::monostate>(argument.value);
    // With a float method and an event value of 2, an empty argument passes 2 and a fixed 5 passes
    // 5. For a method without an argument the event's value is left out, but a fixed one is still
    // tested and refused.
    const CallArg arg = fixed || m->arg == ArgKind::None ? argument.value : eventValue;
    if (Takes(*m, arg)) return true;
    expected = std::string("an argument ") + c->Type().name + "." + method + " can take (" +
               ArgKindName(m->arg) + ")";
    found = Codec<EventArgument>::Write(EventArgument{arg});
    if (!fixed) expected += ", as this control fires with nothing to pass it";
    return false;
}

// The names are looked up afresh on each call, so components added or removed since the last one
// are taken into account. The owner must be on an object in a world, as its log takes the errors.
void UIBinding::Call(const Component& owner, const char* eventName,
                     const CallArg& eventValue) const {
    World* w = owner.gameObject()->world();
    auto fail = [&](const std::string& why) {
        w->log().Write(
            LogLevel::Error,
            owner.Type().name + "." + eventName + " on " + owner.gameObject()->Path() + ": " + why,
            w->time().frameCount);
    };
    Component* c = nullptr;
    const MethodInfo* m = nullptr;
    std::string why;
    if (!Find(c, m, why)) {
        fail(why);
        return;
    }
    CallArg arg = argument.value;
    // The event's value stands in only when nothing is fixed and the method wants something.
    if (std::holds_alternative<std::monostate>(arg) && m->arg != ArgKind::None) arg = eventValue;
    try {
        m->call(*c, arg);
    } catch (const std::exception& e) {
        fail(component.empty() ? method + ": " + e.what()
                               : component + "." + method + ": " + e.what());
    }
}

}  // namespace eng
