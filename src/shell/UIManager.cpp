/*
 * Keeps the shell's panels in one map from name to object and answers from it what is shown, what
 * gets hidden and what a scene load removes. Showing and getting a panel share the same lookup and
 * fall back to Create, which makes the canvas first and the entry last. Hiding ends in a callback
 * that destroys the object and drops its entry, so an entry can outlast the call to HidePanel. The
 * canvas component reports scene loads back to the manager.
 */
#include "shell/UIManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerWish.h"
#include "shell/WorldOwned.h"

ENG_REGISTER(UICanvas)

namespace {
// The panels that are a scene's own screen rather than something over the
// game: the start and menu screens, and the game's corner pause button.
constexpr std::array<std::string_view, 3> kScreens = {"StartPanel", "MainPanel", "GamePanel"};
}  // namespace

// Runs at each access, so the world pointer is refreshed here, while pointerWished_ keeps the
// pointer wish from being added more than once per manager.
UIManager& UIManager::Instance() {
    UIManager& m = shell::PerWorld<UIManager>();
    m.world_ = eng::World::Current();
    // A panel over the game wants the pointer free.
    if (m.world_ && !m.pointerWished_) {
        m.pointerWished_ = true;
        m.world_->GetSystem<eng::PointerWishes>().Add(nullptr, eng::PointerState::Panel,
                                                      [&m] { return m.PanelOverGame(); });
    }
    return m;
}

// With only GamePanel shown the answer is false; with GamePanel and PausePanel shown it is true,
// because one name outside kScreens is enough.
bool UIManager::PanelOverGame() const {
    for (const std::string& name : ShownPanels())
        if (std::find(kScreens.begin(), kScreens.end(), name) == kScreens.end()) return true;
    return false;
}

void UIManager::EnsureCanvas() {
    if (canvasTrans) return;
    eng::GameObject* c = eng::Resources::Instantiate("UI/Canvas");
    if (!c) {
        // Without its template the panels still work, on a bare root.
        c = world_->CreateObject("Canvas");
    }
    c->name = "UICanvas";
    eng::DontDestroyOnLoad(c);
    canvasTrans = c->transform();
}

BasePanel* UIManager::Find(const std::string& name) const {
    auto it = panelDic.find(name);
    if (it == panelDic.end()) return nullptr;
    eng::GameObject* go = it->second.object.get();
    return go ? go->GetComponent<BasePanel>() : nullptr;
}

// A panel on its way out can still be active and in the map, so hiding() has to be asked as well.
bool UIManager::IsShown(const std::string& name) const {
    BasePanel* p = Find(name);
    return p && p->gameObject()->activeSelf() && !p->hiding();
}

std::vector<std::string> UIManager::ShownPanels() const {
    std::vector<std::string> shown;
    for (const auto& [name, entry] : panelDic)
        if (IsShown(name)) shown.push_back(name);
    return shown;
}

BasePanel* UIManager::Create(const std::string& name) {
    EnsureCanvas();
    eng::GameObject* go = eng::Resources::Instantiate("UI/" + name, canvasTrans.get());
    if (!go) return nullptr;
    go->name = name;
    BasePanel* p = go->GetComponent<BasePanel>();
    if (p) p->panelName = name;
    // The entry is written even when the object has no BasePanel and null is returned, so
    // HidePanel can still find and destroy it. Assignment also replaces a stale entry whose object
    // is gone.
    panelDic[name] = Entry{go, world_->currentScene()};
    return p;
}

BasePanel* UIManager::ShowPanel(const std::string& name) {
    BasePanel* p = nullptr;
    auto it = panelDic.find(name);
    if (it != panelDic.end() && it->second.object) {
        it->second.object->transform()->SetAsLastSibling();
        // Showing a live panel again moves it to the current scene, so a sceneBound panel first
        // shown in scene 1 and again in scene 2 belongs to scene 2.
        it->second.scene = world_->currentScene();
        p = it->second.object->GetComponent<BasePanel>();
    } else {
        p = Create(name);
    }
    if (p) p->ShowPanel();
    return p;
}

BasePanel* UIManager::GetPanel(const std::string& name) {
    auto it = panelDic.find(name);
    if (it != panelDic.end() && it->second.object)
        return it->second.object->GetComponent<BasePanel>();
    BasePanel* p = Create(name);
    // A null from Create can mean no template or an object without a BasePanel. The second kind
    // must be deactivated too, so the map is asked instead of `p`.
    if (auto made = panelDic.find(name); made != panelDic.end() && made->second.object) {
        made->second.object->transform()->SetAsLastSibling();
        made->second.object->SetActive(false);
    }
    return p;
}

void UIManager::HidePanel(const std::string& name) {
    auto it = panelDic.find(name);
    if (it == panelDic.end()) return;
    BasePanel* p = it->second.object ? it->second.object->GetComponent<BasePanel>() : nullptr;
    if (!p) {
        if (it->second.object) eng::Destroy(it->second.object.get());
        panelDic.erase(it);
        return;
    }
    eng::Ref<eng::GameObject> object = it->second.object;
    // The panel decides when this runs, so the callback copies the name and the object and looks
    // the entry up afresh; an iterator kept from above could be stale by then.
    p->HidePanel([this, name, object] {
        eng::Debug::Log("删除面板");
        if (eng::GameObject* go = object.get()) eng::Destroy(go);
        // Only the entry of this object: a panel shown again under the same
        // name since then is a new one and stays.
        auto e = panelDic.find(name);
        if (e != panelDic.end() && (e->second.object == object || !e->second.object))
            panelDic.erase(e);
    });
}

void UIManager::SceneLoaded(const eng::SceneInfo&) {
    int now = world_->currentScene();
    for (auto it = panelDic.begin(); it != panelDic.end();) {
        eng::GameObject* go = it->second.object.get();
        BasePanel* p = go ? go->GetComponent<BasePanel>() : nullptr;
        // Drops entries whose object is gone, and sceneBound panels last shown in another scene.
        // These are destroyed at once, without HidePanel and its callback. An object with no
        // BasePanel stays.
        if (!go || (p && p->sceneBound && it->second.scene != now)) {
            if (go) eng::Destroy(go);
            it = panelDic.erase(it);
        } else {
            ++it;
        }
    }
}

void UICanvas::Awake() {
    auto& scenes = gameObject()->world()->GetSystem<eng::SceneManager>();
    scenes.AddLoadedListener(this,
                             [](const eng::SceneInfo& s) { UIManager::Instance().SceneLoaded(s); });
}
