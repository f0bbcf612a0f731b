#pragma once
// The booth computer, as far as the queue reaches it: the announcements of
// the days, the new-announcement icon and the diplomat button, switched on
// as the days pass. The screen's own buttons come with the computer's work.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Computer : public eng::Behaviour {
    ENG_COMPONENT(Computer)
public:
    eng::Ref<eng::GameObject> notificationIcon;
    eng::Ref<eng::GameObject> diplomatButton;
    eng::Ref<eng::GameObject> announcement1, announcement2, announcement3, announcement4,
        announcement5, announcement6;
    bool isOpen = false;

    static void Reflect(eng::ComponentBuilder<Computer>& b) {
        b.Field("notificationIcon", &Computer::notificationIcon)
            .Field("diplomatButton", &Computer::diplomatButton)
            .Field("announcement1", &Computer::announcement1)
            .Field("announcement2", &Computer::announcement2)
            .Field("announcement3", &Computer::announcement3)
            .Field("announcement4", &Computer::announcement4)
            .Field("announcement5", &Computer::announcement5)
            .Field("announcement6", &Computer::announcement6)
            .Field("isOpen", &Computer::isOpen);
    }
};
