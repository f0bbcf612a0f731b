#include "shell/UIManager.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

ENG_REGISTER(UIManager)

void UIManager::Reflect(eng::ComponentBuilder<UIManager>& b) {
    b.Field("canvasTrans", &UIManager::canvasTrans).Method("HidePanel", &UIManager::HidePanel);
}

void UIManager::Awake() {
    if (!Instance) Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

eng::GameObject* UIManager::ShowPanel(const std::string& name) {
    eng::GameObject* panel = GetPanel(name);
    if (!panel) {
        eng::Transform* parent = canvasTrans ? canvasTrans.get() : transform();
        panel = eng::Resources::Instantiate("UI/" + name, parent);
        if (!panel) return nullptr;
        panelDic_[name] = panel;
    }
    panel->transform()->SetAsLastSibling();
    panel->SetActive(true);
    return panel;
}

eng::GameObject* UIManager::GetPanel(const std::string& name) const {
    auto it = panelDic_.find(name);
    return it == panelDic_.end() ? nullptr : it->second.get();
}

void UIManager::HidePanel(std::string name) {
    if (eng::GameObject* p = GetPanel(name)) p->SetActive(false);
}
