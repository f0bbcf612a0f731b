/*
 * Turns one shift's figures into the lines of a summary panel. Show has UIManager bring the panel
 * up and passes the figures to Fill, which writes the labels and then plays the sound.
 */
#include "desk/ShiftSummaryPanel.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/UIManager.h"
#include "shell/Words.h"

ENG_REGISTER(ShiftSummaryPanel)

namespace {

// An unset label is skipped, so a layout may leave one out and the rest of Fill still runs.
void Put(const eng::Ref<eng::Text>& to, std::string s) {
    if (eng::Text* t = to.get()) t->text = std::move(s);
}

}  // namespace

void ShiftSummaryPanel::Reflect(eng::ComponentBuilder<ShiftSummaryPanel>& b) {
    ReflectBase(b);
    b.Field("title", &ShiftSummaryPanel::title)
        .Field("seen", &ShiftSummaryPanel::seen)
        .Field("mistakes", &ShiftSummaryPanel::mistakes)
        .Field("cut", &ShiftSummaryPanel::cut)
        .Field("wage", &ShiftSummaryPanel::wage)
        .Field("money", &ShiftSummaryPanel::money)
        .Field("okLabel", &ShiftSummaryPanel::okLabel)
        .Field("summarySound", &ShiftSummaryPanel::summarySound);
}

ShiftSummaryPanel* ShiftSummaryPanel::Show(const Figures& f) {
    ShiftSummaryPanel* p = UIManager::Instance().ShowPanel<ShiftSummaryPanel>();
    // Without a panel nothing is filled or played, and the caller gets the null back.
    if (p) p->Fill(f);
    return p;
}

void ShiftSummaryPanel::Fill(const Figures& f) {
    Put(title, shell::WithFigure(shell::WordOrEnglish("shift.title"), f.day));
    Put(seen, shell::WithFigure(shell::WordOrEnglish("shift.seen"), f.seen));
    Put(mistakes, shell::WithFigure(shell::WordOrEnglish("shift.mistakes"), f.mistakes));
    Put(cut, shell::WithFigure(shell::WordOrEnglish("shift.cut"), f.cut));
    Put(wage, shell::WithFigure(shell::WordOrEnglish("shift.wage"), f.wage));
    Put(money, shell::WithFigure(shell::WordOrEnglish("shift.money"), f.money));
    // The button's label carries no figure, so its word goes in without WithFigure.
    Put(okLabel, shell::WordOrEnglish("shift.ok"));
    if (eng::AudioSource* s = summarySound.get()) s->Play();
}
