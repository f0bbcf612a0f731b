#include "desk/ShiftSummaryPanel.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/UIManager.h"
#include "shell/Words.h"

ENG_REGISTER(ShiftSummaryPanel)

namespace {

// The word with the figure where it has "%d"; English before a language is chosen.
std::string Line(std::string_view id, int figure) {
    const shell::Texts8 t = shell::WordTexts(id);
    std::string s = shell::Pick(t).value_or(std::string(t[0]));
    if (const size_t at = s.find("%d"); at != std::string::npos)
        s.replace(at, 2, std::to_string(figure));
    return s;
}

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
    if (p) p->Fill(f);
    return p;
}

void ShiftSummaryPanel::Fill(const Figures& f) {
    Put(title, Line("shift.title", f.day));
    Put(seen, Line("shift.seen", f.seen));
    Put(mistakes, Line("shift.mistakes", f.mistakes));
    Put(cut, Line("shift.cut", f.cut));
    Put(wage, Line("shift.wage", f.wage));
    Put(money, Line("shift.money", f.money));
    Put(okLabel, Line("shift.ok", 0));
    if (eng::AudioSource* s = summarySound.get()) s->Play();
}
