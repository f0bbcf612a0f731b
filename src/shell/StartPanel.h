#pragma once
// The splash of the start scene: the game's name and a bar that fills, then
// the menu.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
}

class StartPanel : public BasePanel {
    ENG_COMPONENT(StartPanel)
public:
    eng::Ref<eng::Image> bar;
    float seconds = 2.5f;

    void Init() override;
    static void Reflect(eng::ComponentBuilder<StartPanel>& b);

private:
    eng::Tween fill_;
};
