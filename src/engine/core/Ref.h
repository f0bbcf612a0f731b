#pragma once
// Handles to objects and components. A handle is a slot index plus the
// generation the slot had when the handle was taken; once the target is
// destroyed its slot's generation moves on and every old handle reads empty.
// Generations come from one process-wide counter, so a handle kept from an
// earlier world (an earlier test, an earlier run of a scene) never resolves
// to something new.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eng {

class Object;

// Thrown when game code follows an empty handle. The world catches it around
// every callback, logs it with the component and object, and carries on with
// the frame, so one broken reference never takes the game down.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RefBase {
    uint32_t slot = 0;
    uint32_t gen = 0;

    [[nodiscard]] Object* Resolve() const;
    void Set(const Object* o);
    void Reset() { slot = gen = 0; }
    [[nodiscard]] bool IsNull() const { return Resolve() == nullptr; }
    bool operator==(const RefBase& o) const { return slot == o.slot && gen == o.gen; }
    [[noreturn]] static void ThrowNull(const char* type);
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) { Set(p); }  // NOLINT: a handle converts from a pointer freely
    template <class U>
    Ref(const Ref<U>& o)  // NOLINT: derived to base
        requires std::is_convertible_v<U*, T*> {
        Set(static_cast<const T*>(o.get()));
    }

    [[nodiscard]] T* get() const { return static_cast<T*>(Resolve()); }
    T* operator->() const {
        T* p = get();
        if (!p) ThrowNull(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads as a plain pointer in conditions
    Ref& operator=(const T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace eng
