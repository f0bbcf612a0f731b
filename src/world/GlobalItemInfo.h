#pragma once
// The label the walking officer's ray shows for an object in the town:
// English, and the Chinese text shown instead on a Chinese device.

#include "engine/core/Component.h"

class GlobalItemInfo : public eng::Behaviour {
    ENG_COMPONENT(GlobalItemInfo)
public:
    std::string itemInfo;
    std::string itemInfoch;

    [[nodiscard]] const std::string& Shown() const;

    static void Reflect(eng::ComponentBuilder<GlobalItemInfo>& b) {
        b.Field("itemInfo", &GlobalItemInfo::itemInfo)
            .Field("itemInfoch", &GlobalItemInfo::itemInfoch);
    }
};
