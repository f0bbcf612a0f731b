#pragma once
// The short message "Have not enough coins" (the bus when the fare can't be
// paid, the reward panels when the coins fall short): up in the player's
// language and gone again half a second later, every time it is shown.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

class MsgPanel : public BasePanel {
    ENG_COMPONENT(MsgPanel)
public:
    static constexpr float kShownSeconds = 0.5f;
    static constexpr const char* kWord = "panel.msg.nocoins";

    eng::Ref<eng::Text> message;

    void Init() override;
    void ShowPanel() override;
    void HideMe();
    static void Reflect(eng::ComponentBuilder<MsgPanel>& b);
};
