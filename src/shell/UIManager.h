#pragma once
// The panel manager: one root canvas that outlives scene loads, and on it the
// panels of the shell, created from their templates ("UI/" + class name) when
// first shown or asked for, and destroyed when hidden. Every part of the game
// reaches it through UIManager::Instance():
//
//   UIManager::Instance().ShowPanel<PausePanel>();
//   UIManager::Instance().HidePanel("LostPanel");  // by class name, from code
//                                                  // that can't see the class
//
// A panel shown with sceneBound set is taken down when another scene loads,
// so nothing on the root canvas keeps pointing into a scene that is gone.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Transform;
class World;
struct SceneInfo;
}  // namespace eng

class UIManager {
public:
    // The one manager of the running world (a new world, as in each test,
    // gets a new one with a new canvas).
    static UIManager& Instance();

    eng::Ref<eng::Transform> canvasTrans;

    template <class T>
    T* ShowPanel() {
        return dynamic_cast<T*>(ShowPanel(std::string(T::StaticType().name)));
    }
    template <class T>
    T* GetPanel() {
        return dynamic_cast<T*>(GetPanel(std::string(T::StaticType().name)));
    }
    template <class T>
    void HidePanel() {
        HidePanel(std::string(T::StaticType().name));
    }

    BasePanel* ShowPanel(const std::string& name);
    // The live panel (null when its object is not a panel); made, hidden,
    // when there is none yet.
    BasePanel* GetPanel(const std::string& name);
    void HidePanel(const std::string& name);
    // The live panel, without making one.
    [[nodiscard]] BasePanel* Find(const std::string& name) const;
    // Shown and not on its way out.
    [[nodiscard]] bool IsShown(const std::string& name) const;
    // The class names of every panel shown and not on its way out.
    [[nodiscard]] std::vector<std::string> ShownPanels() const;
    // A panel stands over the game (not the start, menu or pause-button screens).
    [[nodiscard]] bool PanelOverGame() const;

    // From the canvas, after every scene load.
    void SceneLoaded(const eng::SceneInfo& s);

private:
    bool pointerWished_ = false;
    struct Entry {
        eng::Ref<eng::GameObject> object;
        int scene = 0;
    };
    BasePanel* Create(const std::string& name);
    void EnsureCanvas();
    eng::World* world_ = nullptr;
    std::map<std::string, Entry> panelDic;
};

// On the root canvas: tells the manager of each scene load.
class UICanvas : public eng::Behaviour {
    ENG_COMPONENT(UICanvas)
public:
    void Awake() override;
    static void Reflect(eng::ComponentBuilder<UICanvas>&) {}
};
