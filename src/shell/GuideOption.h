#pragma once
// The options' switch for the first day's guide: On shows it on the first
// working day of a game, Off never. The choice is the player's and outlives
// a new game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}  // namespace eng

class GuideOption : public eng::Behaviour {
    ENG_COMPONENT(GuideOption)
public:
    eng::Ref<eng::Text> value;  // "On" or "Off"

    [[nodiscard]] static bool GuideWanted();
    void OnEnable() override { Show(); }
    void Toggle();

    static void Reflect(eng::ComponentBuilder<GuideOption>& b);

private:
    void Show();
};
