/*
 * Looks up and messages the components of one object, builds its path, and passes creation,
 * activation and searches on to a world. Instance methods that need a world use the object's own
 * world_, while the static ones use World::Current() and throw std::logic_error when there is
 * none.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

void GameObject::SetActive(bool on) {
    world_->SetActive(this, on);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    return world_->AddComponent(this, type);
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->IsDestroying() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const ComponentType* t = TypeRegistry::Get().Find(typeName);
    return t ? GetComponent(*t) : nullptr;
}

int GameObject::SendMessage(std::string_view method, const CallArg& arg) {
    int n = 0;
    // Goes by index and reads the size again each turn, because a called method may add components
    // while the loop runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodInfo* m = c->Type().FindMethod(method);
        if (!m) continue;
        ++n;
        world_->SafeCall(c, m->name.c_str(), [&] { m->call(*c, arg); });
    }
    return n;
}

std::string GameObject::Path() const {
    // Names are put in front while climbing: for Manager under Booth, "Manager" becomes
    // "Booth/Manager".
    std::string p = name;
    for (Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject()->name + "/" + p;
    return p;
}

static World& W() {
    World* w = World::Current();
    if (!w) throw std::logic_error("no world is running");
    return *w;
}

GameObject* GameObject::Create(std::string name) {
    return W().CreateObject(std::move(name));
}
GameObject* GameObject::Find(std::string_view nameOrPath) {
    return W().Find(nameOrPath);
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    return W().FindWithTag(tag);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return W().FindGameObjectsWithTag(tag);
}

}  // namespace eng
