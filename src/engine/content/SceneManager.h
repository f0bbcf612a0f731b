#pragma once
// The list of scenes (content/scenes/scenes.json: names and build indexes,
// in order) and loading one of them. A load asked for during a frame is
// carried out at the end of that frame: the new scene's objects are built,
// the old scene's objects (all but those kept across loads) are destroyed,
// then the new ones wake. A scene whose file is broken is not entered; the
// old one stays and the reason goes to the log.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace eng {

class World;
class Component;

struct SceneInfo {
    std::string name;
    std::string file;  // content path
    int buildIndex = -1;
};

// A load under way; done at the end of the frame it was asked in.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool failed = false;
};

class SceneManager : public System {
public:
    explicit SceneManager(World& w) : world_(w) {}
    [[nodiscard]] int Order() const override { return 1000; }
    void FrameEnd() override;

    // Reads the scene list; false with the reason when it is missing or broken.
    bool LoadList(std::string& err, const std::string& relPath = "scenes/scenes.json");
    void SetList(std::vector<SceneInfo> list);
    [[nodiscard]] const std::vector<SceneInfo>& list() const { return list_; }
    [[nodiscard]] const SceneInfo* Find(const std::string& name) const;
    [[nodiscard]] const SceneInfo* Find(int buildIndex) const;

    // Asks for a load at the end of this frame. False (and a log line) for a
    // scene that is not in the list.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads now, between frames (program start, tests, the console).
    bool LoadNow(const SceneInfo& s, std::string& err);

    [[nodiscard]] const SceneInfo& active() const { return active_; }
    [[nodiscard]] bool pending() const { return pending_.has_value(); }
    // Why the last load asked for with LoadScene or LoadSceneAsync failed.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

    // Called after each scene has loaded and woken, before its objects start.
    // Listeners whose owner is gone are dropped.
    void AddLoadedListener(Component* owner, std::function<void(const SceneInfo&)> fn);

private:
    std::shared_ptr<AsyncOperation> Request(const SceneInfo* s, const std::string& what);
    World& world_;
    std::vector<SceneInfo> list_;
    SceneInfo active_;
    std::optional<SceneInfo> pending_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    int nextSceneId_ = 1;
    std::string lastError_;
    struct Listener {
        RefBase owner;
        std::function<void(const SceneInfo&)> fn;
    };
    std::vector<Listener> listeners_;
};

// Static shorthands for game code, on the current world.
struct Scenes {
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static SceneInfo GetActiveScene();
};

}  // namespace eng
