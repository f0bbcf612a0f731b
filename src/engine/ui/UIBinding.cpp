#include "engine/ui/UIBinding.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace eng {

bool Codec<EventArgument>::Read(EventArgument& out, const Value& v, ReadContext& ctx) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out.value = std::monostate{};
            return true;
        case Value::Kind::Bool:
            out.value = v.AsBool();
            return true;
        case Value::Kind::String:
            out.value = v.AsString();
            return true;
        case Value::Kind::Number: {
            double d = v.AsNumber();
            // Whole numbers are ints; a method that takes a float gets them
            // converted at the call.
            if (std::floor(d) == d && std::fabs(d) <= std::numeric_limits<int>::max())
                out.value = static_cast<int>(d);
            else
                out.value = static_cast<float>(d);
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

void UIBinding::Call(const Component& owner, const char* eventName,
                     const CallArg& eventValue) const {
    World* w = owner.gameObject()->world();
    auto fail = [&](const std::string& why) {
        w->log().Write(
            LogLevel::Error,
            owner.Type().name + "." + eventName + " on " + owner.gameObject()->Path() + ": " + why,
            w->time().frameCount);
    };
    GameObject* go = target.get();
    if (!go) {
        fail("the target of " + method + " is missing");
        return;
    }
    Component* c = nullptr;
    const MethodInfo* m = nullptr;
    if (component.empty()) {
        for (const auto& comp : go->components())
            if (!comp->IsDestroying() && (m = comp->Type().FindMethod(method))) {
                c = comp.get();
                break;
            }
        if (!c) {
            fail("no component on " + go->Path() + " has a method " + method);
            return;
        }
    } else {
        c = go->GetComponent(component);
        if (!c) {
            fail(go->Path() + " has no " + component);
            return;
        }
        m = c->Type().FindMethod(method);
        if (!m) {
            fail(component + " has no method " + method);
            return;
        }
    }
    CallArg arg = argument.value;
    if (std::holds_alternative<std::monostate>(arg) && m->arg != ArgKind::None) arg = eventValue;
    try {
        m->call(*c, arg);
    } catch (const std::exception& e) {
        fail(component.empty() ? method + ": " + e.what()
                               : component + "." + method + ": " + e.what());
    }
}

}  // namespace eng
