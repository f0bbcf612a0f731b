/*
 * Runs a menu of hexagonal buttons that is filled one slot at a time. Each AddOption call takes
 * the button at currentSlot, shows it, gives it a callback and an icon, and moves on to the next
 * slot. SetActiveOption swaps the button pictures to mark one choice, ClearOptions hides the
 * buttons, and the pointer entering or leaving plays the show and hide animations.
 */
#include "engine/ui/HexMenu.h"

#include <cctype>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER(HexMenu)

void HexMenu::Reflect(ComponentBuilder<HexMenu>& b) {
    b.Field("HexButtons", &HexMenu::HexButtons)
        .Field("DefaultCenter", &HexMenu::DefaultCenter)
        .Field("ColorCenter", &HexMenu::ColorCenter)
        .Field("CenterUI", &HexMenu::CenterUI)
        .Field("DefaultButton", &HexMenu::DefaultButton)
        .Field("SelectedButton", &HexMenu::SelectedButton)
        .Field("NoneIcon", &HexMenu::NoneIcon)
        .Field("Title", &HexMenu::Title)
        .Field("menuAnimator", &HexMenu::menuAnimator)
        .Field("currentSlot", &HexMenu::currentSlot)
        .Method("SetActiveOption", &HexMenu::SetActiveOption)
        .Method("ClearOptions", &HexMenu::ClearOptions);
}

void HexMenu::Start() {
    // Hexagons touch at their corners: only the drawn part of a button takes taps.
    for (auto& b : HexButtons)
        if (b)
            if (auto* img = b->GetComponent<Image>()) img->alphaHitTestMinimumThreshold = 0.1f;
    // An animator assigned beforehand wins; otherwise the one on this object is used, and with
    // neither the menu simply doesn't animate.
    if (!menuAnimator) menuAnimator = GetComponent<Animator>();
}

// EventSystem counts parents as hovered too, so going straight from one element to another under
// this object sends no exit and the menu stays open.
void HexMenu::OnPointerEnter(PointerEventData&) {
    if (menuAnimator) menuAnimator->Play("HexMenuShow");
}

void HexMenu::OnPointerExit(PointerEventData&) {
    if (menuAnimator) menuAnimator->Play("HexMenuHide");
}

void HexMenu::SetTitle(const std::string& title) {
    if (!Title) return;
    std::string up = title;
    // std::toupper is undefined for negative values, hence the cast through unsigned char. It
    // works byte by byte.
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Title->text = up;
}

void HexMenu::SetType(int ht) {
    if (!CenterUI) return;
    // Any other number leaves the centre picture as it is.
    if (ht == static_cast<int>(HexType::Color))
        CenterUI->sprite = ColorCenter;
    else if (ht == static_cast<int>(HexType::Default))
        CenterUI->sprite = DefaultCenter;
}

void HexMenu::AddOption(Picture icon, std::function<void(int)> callback) {
    if (currentSlot == maxSlots) throw std::runtime_error("Max slots " + gameObject()->name);
    // A missing button still uses up its slot, so later options keep their numbers; this option's
    // icon and callback are dropped.
    if (currentSlot >= static_cast<int>(HexButtons.size()) || !HexButtons[currentSlot]) {
        ++currentSlot;
        return;
    }
    const int index = currentSlot;
    Button* b = HexButtons[index].get();
    b->gameObject()->SetActive(true);
    b->onClick.RemoveAllListeners();
    // Both the listeners added in code and the stored bindings go, so a reused button runs only
    // the new callback.
    b->onClick.bindings.clear();
    // The slot number is captured by value: currentSlot moves on below, but the callback must get
    // the slot this option was given.
    b->onClick.AddListener([callback = std::move(callback), index] {
        if (callback) callback(index);
    });
    if (b->transform()->childCount() > 0) {
        GameObject* child = b->transform()->GetChild(0)->gameObject();
        if (auto* img = child->GetComponent<Image>()) {
            img->sprite = icon ? icon : NoneIcon;
            // NoneIcon may be empty as well, so the size is only taken from a sprite that exists.
            if (img->sprite) img->SetNativeSize();
        }
    }
    ++currentSlot;
}

// An index that matches no button, such as -1, puts them all back to the default picture.
void HexMenu::SetActiveOption(int optionIndex) {
    for (int i = 0; i < static_cast<int>(HexButtons.size()); ++i) {
        if (!HexButtons[i]) continue;
        if (auto* img = HexButtons[i]->GetComponent<Image>())
            img->sprite = i == optionIndex ? SelectedButton : DefaultButton;
    }
}

void HexMenu::ClearOptions() {
    for (auto& b : HexButtons)
        if (b) b->gameObject()->SetActive(false);
}

}  // namespace eng
