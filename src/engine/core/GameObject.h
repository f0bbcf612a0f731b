#pragma once
// A game object: a name, a tag, a layer, an active flag, a transform and the
// components placed on it. Objects live in a world; the world owns them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0 to 31

    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] World* world() const { return world_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; on an active object its Awake and OnEnable run now.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const ComponentType& type);

    // Components queued for destruction are skipped; a derived type answers
    // for its bases. Registered types are told by their type records, which
    // costs a comparison where a cast compares type names.
    template <class T>
    T* GetComponent() const {
        if constexpr (detail::OwnComponentType<T>) {
            const ComponentType& want = T::StaticType();
            for (const auto& c : components_)
                if (!c->IsDestroying() && c->Type().IsA(want)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if constexpr (detail::OwnComponentType<T>) {
            const ComponentType& want = T::StaticType();
            for (const auto& c : components_)
                if (!c->IsDestroying() && c->Type().IsA(want))
                    out.push_back(static_cast<T*>(c.get()));
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
        return out;
    }
    [[nodiscard]] Component* GetComponent(const ComponentType& type) const;
    [[nodiscard]] Component* GetComponent(std::string_view typeName) const;

    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    // Calls a named method on every component that binds it (animation events).
    // Returns how many components received it.
    int SendMessage(std::string_view method, const CallArg& arg = {});

    // Kept when another scene is loaded.
    [[nodiscard]] bool keepOnLoad() const { return keepOnLoad_; }
    [[nodiscard]] int scene() const { return scene_; }

    // The chain of names from the scene root, "/"-separated.
    [[nodiscard]] std::string Path() const;

    // Lookups in the current world (see World for the rules).
    static GameObject* Create(std::string name);
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    int scene_ = 0;
    size_t index_ = 0;  // position in the world's object list
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children()) {
        auto sub = c->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
