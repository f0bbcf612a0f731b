#pragma once
// What a control fires: the bindings scene content gives it (see UIBinding),
// then the listeners game code adds. A copy (a cloned panel) takes the
// bindings only: listeners belong to the code that added them and point at
// its objects, not at the clone's.

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UIBinding.h"

namespace eng {

template <class... A>
class UIEvent {
    static_assert(sizeof...(A) <= 1, "a control fires with at most one value");

public:
    using Listener = std::function<void(A...)>;
    using ListenerId = int;

    std::vector<UIBinding> bindings;

    UIEvent() = default;
    UIEvent(const UIEvent& o) : bindings(o.bindings) {}
    UIEvent& operator=(const UIEvent& o) {
        bindings = o.bindings;
        return *this;
    }
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    ListenerId AddListener(Listener f) {
        listeners_.push_back({nextId_, std::move(f)});
        return nextId_++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] size_t listenerCount() const { return listeners_.size(); }

    // Calls every binding, then every listener. A listener added or removed
    // by one of them takes effect from the next firing.
    void Invoke(const Component& owner, const char* eventName, A... a) {
        CallArg value;
        if constexpr (sizeof...(A) == 1) value = CallArg((a, ...));
        const std::vector<UIBinding> calls = bindings;
        for (const UIBinding& b : calls) b.Call(owner, eventName, value);
        const std::vector<Entry> ls = listeners_;
        World* w = owner.gameObject()->world();
        for (const Entry& l : ls) {
            try {
                l.fn(a...);
            } catch (const std::exception& e) {
                w->log().Write(LogLevel::Error,
                               owner.Type().name + "." + eventName + " on " +
                                   owner.gameObject()->Path() + ": a listener failed: " + e.what(),
                               w->time().frameCount);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

template <class... A>
struct Codec<UIEvent<A...>> {
    static constexpr bool kHasRefs = true;
    using List = std::vector<UIBinding>;
    static bool Read(UIEvent<A...>& out, const Value& v, ReadContext& ctx) {
        if (!Codec<List>::Read(out.bindings, v, ctx)) return false;
        // What the control passes a method that takes its value.
        CallArg sample;
        if constexpr (sizeof...(A) == 1) sample = CallArg((A{}, ...));
        // A UIEvent is only ever a control's own field, never an element of
        // a list, so its address holds until the loader runs the checks.
        UIEvent<A...>* ev = &out;
        for (size_t i = 0; i < out.bindings.size(); ++i) {
            SubPathScope s(ctx, detail::IndexPath(i));
            ctx.DeferCheck([ev, i, sample](std::string& expected, Value& found) {
                return i >= ev->bindings.size() || ev->bindings[i].Check(sample, expected, found);
            });
        }
        return true;
    }
    static Value Write(const UIEvent<A...>& e) { return Codec<List>::Write(e.bindings); }
    static void VisitRefs(UIEvent<A...>& e, RefVisitor& vis) {
        Codec<List>::VisitRefs(e.bindings, vis);
    }
    static const char* Name() { return "list of bindings"; }
};

}  // namespace eng
