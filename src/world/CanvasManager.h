#pragma once
// The game's own overlays. So far the money overlay: the officer's coins,
// shown for a moment as he sits down at the booth and as he gets up. The
// keyboard keys and the map come with the town.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class CanvasManager : public eng::Behaviour {
    ENG_COMPONENT(CanvasManager)
public:
    static constexpr float kMoneyTime = 2.5f;

    eng::Ref<eng::GameObject> money;
    static inline eng::Ref<CanvasManager> Instance;

    void Start() override;
    void OnDestroy() override;

    // Shows the coin count for a moment.
    void OpenMoneyNoTab();
    void CloseMoneyObject();

    static void Reflect(eng::ComponentBuilder<CanvasManager>& b);

private:
    eng::Ref<eng::Text> moneyText_;
};
