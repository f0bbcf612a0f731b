/*
 * Writes the table's words into two sets of labels. MenuTranslator writes its labels again on
 * every Update, so a language picked while the menu is open shows without any signal, and it
 * passes the language's number to the panel, where MenuManager reads it for a new game.
 * TranslatorForMain writes its three labels only in Start, so a later choice doesn't reach them.
 */
#include "shell/MenuTranslator.h"

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/Language.h"
#include "shell/LanguagePanel.h"
#include "shell/Words.h"

ENG_REGISTER(MenuTranslator)
ENG_REGISTER(TranslatorForMain)

void MenuTranslator::Reflect(eng::ComponentBuilder<MenuTranslator>& b) {
    b.Field("newGameTxt", &MenuTranslator::newGameTxt)
        .Field("continueTxt", &MenuTranslator::continueTxt)
        .Field("optionsTxt", &MenuTranslator::optionsTxt)
        .Field("exitTxt", &MenuTranslator::exitTxt)
        .Field("volumeTxt", &MenuTranslator::volumeTxt)
        .Field("languageTxt", &MenuTranslator::languageTxt)
        .Field("languageTxtInLanguage", &MenuTranslator::languageTxtInLanguage)
        .Field("closeTxt", &MenuTranslator::closeTxt)
        .Field("closeTxtInLanguage", &MenuTranslator::closeTxtInLanguage)
        .Field("checkString", &MenuTranslator::checkString)
        .Field("checkStart", &MenuTranslator::checkStart)
        .Field("optionsInOptionsTxt", &MenuTranslator::optionsInOptionsTxt)
        .Field("checkCancel", &MenuTranslator::checkCancel)
        .Field("languagePanel", &MenuTranslator::languagePanel);
}

void MenuTranslator::Update() {
    // The menu follows the chosen language, whichever of the eight; before
    // one is chosen the labels stay as the scene has them.
    const std::optional<shell::LanguageIndex> lang = shell::ChosenLanguage();
    // Leaves the panel's languageInt alone too, which begins at 0.
    if (!lang) return;
    // The language's number is the place in the word's row of texts: number 2 takes the third
    // text. Labels not set in the scene are skipped.
    auto say = [&](const eng::Ref<eng::Text>& t, std::string_view id) {
        if (eng::Text* p = t.get())
            p->text = std::string(shell::WordTexts(id)[static_cast<size_t>(*lang)]);
    };
    say(newGameTxt, "menu.newgame");
    say(continueTxt, "menu.continue");
    say(optionsTxt, "menu.options");
    say(optionsInOptionsTxt, "menu.options");
    say(exitTxt, "menu.exit");
    say(volumeTxt, "menu.volume");
    say(languageTxt, "menu.language");
    say(languageTxtInLanguage, "menu.language");
    say(closeTxt, "menu.close");
    say(closeTxtInLanguage, "menu.close");
    say(checkString, "menu.newgame.check");
    say(checkStart, "menu.start");
    say(checkCancel, "menu.cancel");
    // Written over every frame, so a value put into languageInt elsewhere lasts only until the
    // next Update; a new choice has to go through the language keys.
    if (LanguagePanel* p = languagePanel.get()) p->languageInt = static_cast<int>(*lang);
}

void TranslatorForMain::Reflect(eng::ComponentBuilder<TranslatorForMain>& b) {
    b.Field("optionsTxt", &TranslatorForMain::optionsTxt)
        .Field("volumeTxt", &TranslatorForMain::volumeTxt)
        .Field("closeTxt", &TranslatorForMain::closeTxt);
}

void TranslatorForMain::Start() {
    // The pairs hold pointers to the members, so no reference is copied; only the first pair names
    // its type, and the other two follow it.
    for (auto [text, id] : {std::pair{&optionsTxt, "menu.options"},
                            {&volumeTxt, "menu.volume"},
                            {&closeTxt, "menu.close"}})
        if (eng::Text* t = text->get()) shell::ApplyChosen(t->text, shell::WordTexts(id));
}
