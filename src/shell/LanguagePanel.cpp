/*
 * Ties eight buttons to the eight language flags, with the store as the only link between them. A
 * press rewrites the flags; Update reads them back, blocks the chosen button and records its index
 * in languageInt. The main menu hands that index to a new game as a LanguageIndex, so the button
 * order, the key order and the enum must agree.
 */
#include "shell/LanguagePanel.h"

#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/Language.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(LanguagePanel)

void LanguagePanel::Reflect(eng::ComponentBuilder<LanguagePanel>& b) {
    b.Field("englishButton", &LanguagePanel::englishButton)
        .Field("simplifiedChineseButton", &LanguagePanel::simplifiedChineseButton)
        .Field("russianButton", &LanguagePanel::russianButton)
        .Field("spanishButton", &LanguagePanel::spanishButton)
        .Field("germanButton", &LanguagePanel::germanButton)
        .Field("portugueseButton", &LanguagePanel::portugueseButton)
        .Field("frenchButton", &LanguagePanel::frenchButton)
        .Field("turkishButton", &LanguagePanel::turkishButton)
        .Field("languageInt", &LanguagePanel::languageInt)
        .Method("EnglishButtonVoid", &LanguagePanel::EnglishButtonVoid)
        .Method("SiplifiedChineseButtonVoid", &LanguagePanel::SiplifiedChineseButtonVoid)
        .Method("RussianButtonVoid", &LanguagePanel::RussianButtonVoid)
        .Method("SpanishButtonVoid", &LanguagePanel::SpanishButtonVoid)
        .Method("GermanButtonVoid", &LanguagePanel::GermanButtonVoid)
        .Method("PortugueseButtonVoid", &LanguagePanel::PortugueseButtonVoid)
        .Method("FrenchButtonVoid", &LanguagePanel::FrenchButtonVoid)
        .Method("TurkishButtonVoid", &LanguagePanel::TurkishButtonVoid);
}

// Hands out pointers to the members themselves, so the array must not outlive the panel. Update
// uses one index for this array and for kLanguageKeys, so a button moved here would show another
// language's state.
std::array<eng::Ref<eng::Button>*, 8> LanguagePanel::Buttons() {
    return {&englishButton, &simplifiedChineseButton, &russianButton, &spanishButton,
            &germanButton,  &portugueseButton,        &frenchButton,  &turkishButton};
}

void LanguagePanel::Update() {
    auto buttons = Buttons();
    // Writes all the buttons, not just the chosen one, so the button blocked before can be pressed
    // again. Unbound buttons are skipped, and languageInt is set even so.
    auto only = [&](size_t chosen) {
        for (size_t i = 0; i < 8; ++i)
            if (eng::Button* b = buttons[i]->get()) b->interactable = i != chosen;
        languageInt = static_cast<int>(chosen);
    };
    // English is tested apart and doesn't end the search. With the English and Russian flags both
    // set, only(0) runs first and only(2) then overwrites it, leaving languageInt at 2, while
    // ChosenLanguage gives English for the same flags. With no flag set, the buttons and
    // languageInt stay as they were.
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kEnglish))) only(0);
    // A later language that is also set wins the panel.
    for (size_t i = 1; i < 8; ++i)
        if (shell::IsSet(eng::Prefs::GetInt(shell::kLanguageKeys[i]))) {
            // Among the seven later languages the lowest index wins; without the break the highest
            // would.
            only(i);
            break;
        }
}

void LanguagePanel::EnglishButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::English);
}
void LanguagePanel::SiplifiedChineseButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::SimplifiedChinese);
}
void LanguagePanel::RussianButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::Russian);
}
void LanguagePanel::SpanishButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::Spanish);
}
void LanguagePanel::GermanButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::German);
}
void LanguagePanel::PortugueseButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::Portuguese);
}
void LanguagePanel::FrenchButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::French);
}
void LanguagePanel::TurkishButtonVoid() {
    shell::WriteLanguageKeys(shell::LanguageIndex::Turkish);
}
