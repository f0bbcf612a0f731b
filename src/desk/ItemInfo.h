#pragma once
// The label shown at the desk when the officer looks at an object: English,
// the Chinese text on a Chinese device, and for the game's other languages
// the label's own translation when the desk knows it (the English text stays
// the object's name for the game: the hands and the hand-over go by it).

#include <string>

#include "engine/core/Component.h"

class ItemInfo : public eng::Behaviour {
    ENG_COMPONENT(ItemInfo)
public:
    std::string itemInfo;
    std::string itemInfoCH;

    // The label for this device's and the player's language.
    [[nodiscard]] std::string Shown() const;

    static void Reflect(eng::ComponentBuilder<ItemInfo>& b) {
        b.Field("itemInfo", &ItemInfo::itemInfo).Field("itemInfoCH", &ItemInfo::itemInfoCH);
    }
};
