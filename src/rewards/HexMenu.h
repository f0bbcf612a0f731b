#pragma once
// The hexagonal option menu of the weapon customisation screen: up to six
// option buttons around a centre picture, shown while the pointer is over
// the menu's zone and hidden when it leaves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {
class Animator;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace eng

enum class HexType { Default = 0, Color = 1 };

class HexMenu : public eng::Behaviour,
                public eng::IPointerEnterHandler,
                public eng::IPointerExitHandler {
    ENG_COMPONENT(HexMenu)
public:
    using Picture = std::shared_ptr<const eng::Sprite>;

    std::vector<eng::Ref<eng::Button>> HexButtons;
    Picture DefaultCenter, ColorCenter;
    eng::Ref<eng::Image> CenterUI;
    Picture DefaultButton, SelectedButton;
    Picture NoneIcon;
    eng::Ref<eng::Text> Title;
    eng::Ref<eng::Animator> menuAnimator;
    static constexpr int maxSlots = 6;
    int currentSlot = 0;

    void Start() override;
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;

    void SetTitle(const std::string& title);
    void SetType(int ht);
    // Fills the next free button; throws "Max slots <menu>" when all six are.
    void AddOption(Picture icon, std::function<void(int)> callback);
    void SetActiveOption(int optionIndex);
    void ClearOptions();

    static void Reflect(eng::ComponentBuilder<HexMenu>& b);
};
