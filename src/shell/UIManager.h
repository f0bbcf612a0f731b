#pragma once
// The panel manager, as far as the town needs it yet: a panel is shown by
// its class name, built from "UI/" + name under the canvas the first time
// and brought to the front after that; hidden panels are kept for the next
// showing.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIManager : public eng::Behaviour {
    ENG_COMPONENT(UIManager)
public:
    static inline eng::Ref<UIManager> Instance;

    eng::Ref<eng::Transform> canvasTrans;  // where panels are built; this object when empty

    void Awake() override;
    void OnDestroy() override;

    // The panel's object, or null (with a log line) when there is no such panel.
    eng::GameObject* ShowPanel(const std::string& name);
    [[nodiscard]] eng::GameObject* GetPanel(const std::string& name) const;
    void HidePanel(std::string name);

    static void Reflect(eng::ComponentBuilder<UIManager>& b);

private:
    std::map<std::string, eng::Ref<eng::GameObject>> panelDic_;
};
