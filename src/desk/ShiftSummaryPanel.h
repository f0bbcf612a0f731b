#pragma once
// What the officer takes home from the shift, shown once he has got up from
// the desk: the day, the citizens he ruled on, his mistakes, the penalty cut
// from his money, the day's wage and the money he has now. OK closes it.

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class ShiftSummaryPanel : public BasePanel {
    ENG_COMPONENT(ShiftSummaryPanel)
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> seen, mistakes, cut, wage, money;
    eng::Ref<eng::Text> okLabel;
    eng::Ref<eng::AudioSource> summarySound;

    struct Figures {
        int day = 0;
        int seen = 0, mistakes = 0, cut = 0, wage = 0, money = 0;
    };
    // Shows the panel with the shift's figures, in the player's language.
    static ShiftSummaryPanel* Show(const Figures& f);
    void Fill(const Figures& f);

    static void Reflect(eng::ComponentBuilder<ShiftSummaryPanel>& b);
};
