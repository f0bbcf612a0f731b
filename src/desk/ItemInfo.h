#pragma once
// The label shown at the desk when the officer looks at an object: English,
// and the Chinese text shown instead on a Chinese device.

#include "engine/core/Component.h"

class ItemInfo : public eng::Behaviour {
    ENG_COMPONENT(ItemInfo)
public:
    std::string itemInfo;
    std::string itemInfoCH;

    // The label for this device's language.
    [[nodiscard]] const std::string& Shown() const;

    static void Reflect(eng::ComponentBuilder<ItemInfo>& b) {
        b.Field("itemInfo", &ItemInfo::itemInfo).Field("itemInfoCH", &ItemInfo::itemInfoCH);
    }
};
