// The hexagonal option menu: six slots at most, each calling back with its
// own number, the title in capitals and the selected option's look.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HexMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
// Makes an opaque white sprite w by 4 pixels, four bytes per pixel: Pic(2) passes 2 * 4 * 4 = 32
// bytes of 255. The tests compare the returned pointers, so each call counts as a different
// picture whatever its width. A failed build is reported but does not stop the test.
std::shared_ptr<eng::Sprite> Pic(int w) {
    std::string err;
    auto s = eng::Sprite::FromPixels(w, 4, std::vector<uint8_t>(size_t(w) * 4 * 4, 255), err);
    EXPECT_TRUE(s) << err;
    return s;
}
}  // namespace

TEST(HexMenu, SixOptionsCallBackWithTheirNumbersAndASeventhFails) {
    eng::World w;
    w.MakeCurrent();
    auto* menu = w.CreateObject("WeaponMenu")->AddComponent<eng::HexMenu>();
    menu->NoneIcon = Pic(2);
    // Seven buttons for six slots, so the seventh AddOption is refused by the limit and not for
    // want of a button.
    for (int i = 0; i < 7; ++i) {
        eng::GameObject* b = w.CreateObject("Option" + std::to_string(i));
        b->AddComponent<eng::Image>();
        menu->HexButtons.push_back(b->AddComponent<eng::Button>());
        // The icon has to be the button's first child, since iconOf below reads GetChild(0).
        w.CreateObject("Icon", b->transform())->AddComponent<eng::Image>();
        // Buttons start hidden, so one found active later was switched on by AddOption.
        b->SetActive(false);
    }
    std::vector<int> clicked;
    auto icon = Pic(8);
    for (int i = 0; i < 6; ++i)
        menu->AddOption(i == 2 ? nullptr : icon, [&](int n) { clicked.push_back(n); });
    // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                menu->AddOption(icon, [](int) {});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Max slots WeaponMenu");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(menu->currentSlot, 6);
    EXPECT_FALSE(menu->HexButtons[6]->gameObject()->activeSelf()) << "the seventh stays unused";

    // Invoked out of order, so the recorded numbers must come from the buttons themselves and not
    // from a running count.
    for (int i : {4, 0}) menu->HexButtons[i]->onClick.Invoke(*menu->HexButtons[i], "onClick");
    EXPECT_EQ(clicked, (std::vector<int>{4, 0}));
    auto iconOf = [&](int i) {
        return menu->HexButtons[i]
            ->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<eng::Image>();
    };
    EXPECT_EQ(iconOf(1)->sprite, icon);
    EXPECT_EQ(iconOf(2)->sprite, menu->NoneIcon) << "an option without an icon";

    menu->DefaultButton = Pic(3);
    menu->SelectedButton = Pic(5);
    menu->SetActiveOption(3);
    // Runs to 7 to take in the unused button, which must get the default look as well.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(menu->HexButtons[i]->GetComponent<eng::Image>()->sprite,
                  i == 3 ? menu->SelectedButton : menu->DefaultButton);

    menu->ClearOptions();
    for (auto& b : menu->HexButtons) EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(menu->currentSlot, 6) << "clearing hides the buttons, the count stays";
}

TEST(HexMenu, TheTitleIsInCapitalsAndTheTypePicksTheCentre) {
    eng::World w;
    w.MakeCurrent();
    auto* menu = w.CreateObject("Menu")->AddComponent<eng::HexMenu>();
    menu->Title = w.CreateObject("Title")->AddComponent<eng::Text>();
    menu->CenterUI = w.CreateObject("Centre")->AddComponent<eng::Image>();
    menu->DefaultCenter = Pic(2);
    menu->ColorCenter = Pic(3);
    menu->SetTitle("Scope");
    EXPECT_EQ(menu->Title->text, "SCOPE");
    menu->SetType(static_cast<int>(eng::HexType::Color));
    EXPECT_EQ(menu->CenterUI->sprite, menu->ColorCenter);
    // The colour centre is showing at this point, so a fallback to the default one would be
    // caught.
    menu->SetType(7);
    EXPECT_EQ(menu->CenterUI->sprite, menu->ColorCenter) << "an unknown type changes nothing";
    menu->SetType(static_cast<int>(eng::HexType::Default));
    EXPECT_EQ(menu->CenterUI->sprite, menu->DefaultCenter);
}

TEST(HexMenu, ContentStillNamesItHexMenu) {
    // Compares addresses: the name must lead to the very same type object, not an equal copy.
    EXPECT_EQ(eng::TypeRegistry::Get().Find("HexMenu"), &eng::HexMenu::StaticType());
}
