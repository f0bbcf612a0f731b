/*
 * Keeps the list of scenes and switches between them. A request by name or index only records the
 * wanted scene and hands out an operation to watch; the load itself waits for FrameEnd. LoadNow
 * reads and builds the new scene before it drops the old one, and a failure at either step leaves
 * the old one current. The Scenes functions at the end forward to the manager of the current
 * world.
 */
#include "engine/content/SceneManager.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/Json.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace eng {

// Gathers into a local list and replaces the kept one only when every entry has passed, so a bad
// file changes nothing.
bool SceneManager::LoadList(std::string& err, const std::string& relPath) {
    Value v;
    if (!ReadContentJson(relPath, v, err)) return false;
    const Value* scenes = v.Find("scenes");
    if (!scenes || !scenes->IsArray()) {
        err = relPath + ": expected an object with a \"scenes\" array";
        return false;
    }
    std::vector<SceneInfo> list;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Value& s = scenes->AsArray()[i];
        const Value* name = s.Find("name");
        const Value* file = s.Find("file");
        if (!name || !name->IsString() || !file || !file->IsString()) {
            err = relPath + ": scenes[" + std::to_string(i) +
                  "]: expected {\"name\": ..., \"file\": ...}";
            return false;
        }
        // A scene's file is a path inside the content folder, said here and
        // not only once the scene is loaded.
        if (std::string why; !Assets::IsSafePath(file->AsString(), why)) {
            err = relPath + ": scenes[" + std::to_string(i) + "]: \"file\": " + why;
            return false;
        }
        // And one that is there: a missing scene is found at the start, not
        // when a player first walks into it.
        std::string why;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(Assets::FullPath(file->AsString(), why), ec)) {
            err = relPath + ": scenes[" + std::to_string(i) + "] (" + name->AsString() +
                  "): \"file\": " + file->AsString() + " is not there";
            return false;
        }
        list.push_back({name->AsString(), file->AsString(), static_cast<int>(i)});
    }
    SetList(std::move(list));
    return true;
}

void SceneManager::SetList(std::vector<SceneInfo> list) {
    list_ = std::move(list);
    // A build index is the place in the list, whatever the caller filled in, so it agrees with
    // Find(int).
    for (size_t i = 0; i < list_.size(); ++i) list_[i].buildIndex = static_cast<int>(i);
}

// The first of two scenes with one name wins. The pointer is into list_ and is no good after the
// next SetList.
const SceneInfo* SceneManager::Find(const std::string& name) const {
    for (const auto& s : list_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list_.size())) return nullptr;
    return &list_[static_cast<size_t>(buildIndex)];
}

// An unknown scene gives an operation already done and failed, and a load asked for earlier stays
// pending. A known one replaces the earlier request, whose operation is ended as failed so that
// nobody waits on it for good.
std::shared_ptr<AsyncOperation> SceneManager::Request(const SceneInfo* s, const std::string& what) {
    if (!s) {
        Debug::LogError("there is no scene " + what + " in the scene list");
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = op->failed = true;
        return op;
    }
    if (pendingOp_) pendingOp_->isDone = pendingOp_->failed = true;  // replaced by this one
    // A copy, because s points into the list, which SetList may replace before FrameEnd.
    pending_ = *s;
    pendingOp_ = std::make_shared<AsyncOperation>();
    return pendingOp_;
}

// True means the request was taken, not that the scene is loaded.
bool SceneManager::LoadScene(const std::string& name) {
    return !Request(Find(name), "\"" + name + "\"")->failed;
}
bool SceneManager::LoadScene(int i) {
    return !Request(Find(i), "with build index " + std::to_string(i))->failed;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(Find(name), "\"" + name + "\"");
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int i) {
    return Request(Find(i), "with build index " + std::to_string(i));
}

bool SceneManager::LoadNow(const SceneInfo& s, std::string& err) {
    const int old = world_.currentScene();
    const int id = nextSceneId_++;
    // Set before building and put back on both failures below; the id is used up even then.
    world_.SetCurrentScene(id);
    Value root;
    if (!ReadContentJson(s.file, root, err)) {
        world_.SetCurrentScene(old);
        return false;
    }
    // Build first, so a broken file leaves the running scene alone; then the
    // old scene goes, then the new one wakes.
    world_.BeginBatch();
    std::string buildErr;
    bool ok = ContentLoader::LoadSceneValue(world_, root, s.file, buildErr);
    if (!ok) {
        world_.DiscardBatch();
        world_.SetCurrentScene(old);
        err = buildErr;
        return false;
    }
    world_.UnloadSceneObjects(id);
    // Set before the batch ends, so objects waking in EndBatch and the listeners after it find the
    // new scene active.
    active_ = s;
    world_.EndBatch();
    // Walks a copy, since a listener may add another during its call, which could move the list
    // under the loop; the new one is first called at the next load.
    auto listeners = listeners_;
    for (const auto& l : listeners)
        if (auto* c = static_cast<Component*>(l.owner.Resolve()))
            world_.SafeCall(c, "scene loaded", [&] { l.fn(active_); });
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.IsNull(); });
    return true;
}

void SceneManager::FrameEnd() {
    if (!pending_) return;
    SceneInfo s = *pending_;
    auto op = pendingOp_;
    // Cleared before the load: if a listener asks for scene B while A is loading, B stays pending
    // for the next FrameEnd. Clearing afterwards would lose it.
    pending_.reset();
    pendingOp_.reset();
    std::string err;
    bool ok = LoadNow(s, err);
    if (!ok) {
        lastError_ = err;
        Debug::LogError("scene " + s.name + " was not loaded:\n" + err);
    }
    if (op) {
        op->isDone = true;
        op->failed = !ok;
        op->progress = 1;
    }
}

void SceneManager::AddLoadedListener(Component* owner, std::function<void(const SceneInfo&)> fn) {
    Listener l;
    l.owner.Set(owner);
    l.fn = std::move(fn);
    listeners_.push_back(std::move(l));
}

static SceneManager* Mgr() {
    World* w = World::Current();
    return w ? &w->GetSystem<SceneManager>() : nullptr;
}

bool Scenes::LoadScene(const std::string& name) {
    return Mgr() && Mgr()->LoadScene(name);
}
bool Scenes::LoadScene(int i) {
    return Mgr() && Mgr()->LoadScene(i);
}
std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(int i) {
    return Mgr()->LoadSceneAsync(i);
}
std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& n) {
    return Mgr()->LoadSceneAsync(n);
}
SceneInfo Scenes::GetActiveScene() {
    return Mgr() ? Mgr()->active() : SceneInfo{};
}

}  // namespace eng
