#pragma once
// The hexagonal option menu (the weapon customisation screen's): up to six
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
class Sprite;

enum class HexType { Default = 0, Color = 1 };

class HexMenu : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
    ENG_COMPONENT(HexMenu)
public:
    using Picture = std::shared_ptr<const Sprite>;

    std::vector<Ref<Button>> HexButtons;
    Picture DefaultCenter, ColorCenter;
    Ref<Image> CenterUI;
    Picture DefaultButton, SelectedButton;
    Picture NoneIcon;
    Ref<Text> Title;
    Ref<Animator> menuAnimator;
    static constexpr int maxSlots = 6;
    int currentSlot = 0;

    void Start() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void SetTitle(const std::string& title);
    void SetType(int ht);
    // Fills the next free button; throws "Max slots <menu>" when all six are.
    void AddOption(Picture icon, std::function<void(int)> callback);
    void SetActiveOption(int optionIndex);
    void ClearOptions();

    static void Reflect(ComponentBuilder<HexMenu>& b);
};

}  // namespace eng
