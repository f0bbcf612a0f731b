#pragma once
// A short message with an OK button.

#include <string>

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Text;
}

class TipsPanel : public BasePanel {
    ENG_COMPONENT(TipsPanel)
public:
    eng::Ref<eng::Text> tipText;
    void SetTip(const std::string& text);
    // Shows the panel with `text`.
    static void Show(const std::string& text);
    static void Reflect(eng::ComponentBuilder<TipsPanel>& b);
};
