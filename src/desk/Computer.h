#pragma once
// The booth computer, as far as the queue reaches it: the announcements of
// the days, the new-announcement icon and the diplomat button, switched on
// as the days pass. The screen's own buttons come with the computer's work.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Computer : public eng::Behaviour {
    ENG_COMPONENT(Computer)
public:
    eng::Ref<eng::GameObject> notificationIcon;
    eng::Ref<eng::GameObject> diplomatButton;
    // Day by day, in content "announcement1" to "announcement6".
    std::array<eng::Ref<eng::GameObject>, 6> announcements;
    bool isOpen = false;

    static void Reflect(eng::ComponentBuilder<Computer>& b) {
        b.Field("notificationIcon", &Computer::notificationIcon)
            .Field("diplomatButton", &Computer::diplomatButton)
            .Elements(&Computer::announcements,
                      [](size_t i) { return "announcement" + std::to_string(i + 1); })
            .Field("isOpen", &Computer::isOpen);
    }
};
