#pragma once
// Components: the behaviour placed on game objects. The world calls the
// lifecycle hooks in this order (see World::Step for the frame):
//
//   Awake       once, when the component first exists on an object that is
//               active in the hierarchy (even if the component is disabled)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, before its first Update, at the start of the next frame
//   FixedUpdate each fixed step (0.02 s of scaled time)
//   Update      each frame
//   LateUpdate  each frame, after updates, invocations and routines
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when it is removed, if Awake had run
//
// Disabled components and components of inactive objects get no Start,
// FixedUpdate, Update or LateUpdate. Timed invocations keep their schedule
// through a switch-off and vanish with the component; routines stop when the
// object is switched off or destroyed.

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    [[nodiscard]] virtual const ComponentType& Type() const = 0;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view t) const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Lifecycle hooks; override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after each fixed step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}

    // Timed invocation of one of this component's bound methods, on scaled
    // time. Game code names the member (`Invoke(&Door::Open, 2.0f)`), so a
    // misspelt method does not compile; content, the console and animation
    // events name it by text. Both reach the same pending calls. A name or a
    // member the type does not bind throws.
    template <class C, class R>
    requires std::derived_from<C, Component>
    void Invoke(R (C::*method)(), float delay) {
        ScheduleInvoke(BoundInvocable(typeid(method), &method), delay, -1.0f);
    }
    template <class C, class R>
    requires std::derived_from<C, Component>
    void InvokeRepeating(R (C::*method)(), float delay, float rate) {
        ScheduleInvoke(BoundInvocable(typeid(method), &method), delay, std::max(rate, 0.0f));
    }
    template <class C, class R>
    requires std::derived_from<C, Component>
    void CancelInvoke(R (C::*method)()) { CancelInvokeAt(Type().MemberIndex(method)); }
    template <class C, class R>
    requires std::derived_from<C, Component>
    [[nodiscard]] bool IsInvoking(R (C::*method)()) const {
        return IsInvokingAt(Type().MemberIndex(method));
    }
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view method) const;
    [[nodiscard]] bool IsInvoking() const;

    // Calls a named method now (the console's `call`, button bindings,
    // animation events). Throws when the type has no such method.
    void CallMethod(std::string_view method, const CallArg& arg = {});

    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Shorthands for the same calls on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class World;
    friend class GameObject;
    friend class Invoker;
    [[nodiscard]] int BoundInvocable(const std::type_info& memberType, const void* member) const;
    void ScheduleInvoke(int method, float delay, float rate);
    void CancelInvokeAt(int method);
    [[nodiscard]] bool IsInvokingAt(int method) const;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // OnEnable was the last of OnEnable/OnDisable called
    uint32_t invokeRecords_ = 0;  // 1 + its first record in the world's invoker; 0: none
};

// The base of the game's own scripted components.
class Behaviour : public Component {};

}  // namespace eng

// The bodies of the GetComponent shorthands need the whole GameObject.
#ifndef ENG_READING_TRANSFORM_H
#include "engine/core/GameObject.h"
#endif
