#pragma once
// The world: every object and component of the running game, its clock, its
// timed invocations and routines, its random source, its log and the engine
// services (systems) that take part in the frame. One world is current at a
// time; game code reaches it through the static shorthands (Time, Random,
// Debug, GameObject::Find...). Each test makes its own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace eng {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code is running in; null when none exists.
    static World* Current();
    void MakeCurrent();

    // ---- frame --------------------------------------------------------------
    // Runs one frame of `dt` real seconds (see World.cpp for the order).
    void Step(float dt);
    // Runs frames of `dt` until `seconds` of real time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    void StepFrames(int n, float dt = 1.0f / 60.0f);

    TimeState& time() { return time_; }
    [[nodiscard]] const TimeState& time() const { return time_; }
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    Invoker& invoker() { return invoker_; }
    RoutineRunner& routines() { return routines_; }

    // ---- objects ------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Removes an object (with its children) or a component at the end of the
    // frame, or `delay` seconds of scaled time later.
    void Destroy(Object* o, float delay = 0);
    // Makes a copy of an object and its children: components, field values
    // and handles, with handles into the copied tree pointing into the copy.
    GameObject* Instantiate(const GameObject* original);
    GameObject* Instantiate(const GameObject* original, Transform* parent);
    GameObject* Instantiate(const GameObject* original, Vec3 pos, Quat rot,
                            Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* go);

    // Creation in a batch defers every Awake/OnEnable until EndBatch, so a
    // loader can fill fields and resolve handles first. DiscardBatch drops
    // everything the batch made, with no callbacks, as if it never existed.
    void BeginBatch();
    void EndBatch();
    void DiscardBatch();
    [[nodiscard]] bool InBatch() const { return batchDepth_ > 0; }

    // ---- lookup -------------------------------------------------------------
    [[nodiscard]] const std::vector<Transform*>& Roots() const { return roots_; }
    // Active objects only: by name, or by path from a scene root when the
    // text holds a '/'.
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    // By path from a scene root, active or not.
    [[nodiscard]] GameObject* FindPath(std::string_view path) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (!go || go->IsDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go || go->IsDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    [[nodiscard]] size_t ObjectCount() const;

    // The program ends after the frame in which this is asked for.
    void RequestQuit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    [[nodiscard]] int exitCode() const { return exitCode_; }

    // ---- scenes -------------------------------------------------------------
    [[nodiscard]] int currentScene() const { return currentScene_; }
    void SetCurrentScene(int id) { currentScene_ = id; }
    // Destroys, now, every object not kept across loads, except those that
    // belong to scene `keep` (a scene being built while the last one goes).
    void UnloadSceneObjects(int keep = -1);

    // ---- systems ------------------------------------------------------------
    template <class S>
    S& GetSystem() {
        const size_t i = detail::SystemIndex<S>();
        if (i < systemsByIndex_.size() && systemsByIndex_[i])
            return *static_cast<S*>(systemsByIndex_[i]);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        AddSystem(i, std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        const size_t i = detail::SystemIndex<S>();
        return i < systemsByIndex_.size() ? static_cast<S*>(systemsByIndex_[i]) : nullptr;
    }

    // ---- used by Object, Component, GameObject ------------------------------
    [[nodiscard]] Object* Resolve(uint32_t slot, uint32_t gen) const {
        return slot < slots_.size() && slots_[slot].gen == gen ? slots_[slot].obj : nullptr;
    }
    Component* AddComponent(GameObject* go, const ComponentType& type);
    void SetActive(GameObject* go, bool on);
    void SetEnabled(Component* c, bool on);
    // Runs a game callback; a thrown error is logged and the frame goes on.
    template <class F>
    void SafeCall(Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportCallbackError(c, what, e.what());
        }
    }
    void ReportCallbackError(const Component* c, const char* what, const char* msg);
    void SetParent(Transform* t, Transform* parent, bool worldPositionStays);
    void MoveRoot(Transform* t, int index);

private:
    struct Slot {
        Object* obj = nullptr;
        uint32_t gen = 0;
    };
    struct DelayedDestroy {
        double due;
        RefBase target;
    };

    void AssignSlot(Object* o);
    void ReleaseSlot(Object* o);
    void AddSystem(size_t index, std::unique_ptr<System> s);
    void RunSystems(void (System::*hook)());

    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void RunList(std::vector<Component*>& list, Hook hook, const char* what);
    // Adds a component just started to the lists of the hooks it has; true
    // when it went in behind one added after it.
    bool ListStarted(Component* c);
    void CloseListHoles();
    void SweepDestroyed();
    void RefreshHierarchy(GameObject* go, bool parentActive);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    void FreeObjects(const std::vector<GameObject*>& gos, bool callbacks);
    void FreeComponent(Component* c, bool callbacks);
    void Unlist(Component* c);
    void DropFromLists(const std::function<bool(const Component*)>& gone);
    GameObject* CloneTree(const GameObject* src, Transform* parent,
                          std::unordered_map<const Object*, Object*>& map);

    TimeState time_;
    Log log_;
    RandomSource random_;
    Invoker invoker_;
    RoutineRunner routines_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveObjects_ = 0;
    std::vector<Transform*> roots_;

    // The started components that have each hook, in the order they were
    // added; disabled ones keep their place.
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<RefBase> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    bool listsDirty_ = false;  // holes left in the update lists while they were walked
    int walkingLists_ = 0;

    int batchDepth_ = 0;
    std::vector<Component*> batchComponents_;
    std::vector<GameObject*> batchObjects_;

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsByIndex_;  // by detail::SystemIndex<S>()
    bool walkingSystems_ = false;
    std::vector<std::unique_ptr<System>> arrivingSystems_;

    int currentScene_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

// Shorthands for the current world.
void Destroy(Object* o, float delay = 0);
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent);
GameObject* Instantiate(const GameObject* original, Vec3 pos, Quat rot,
                        Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace eng
