#pragma once
// The menu's labels in the chosen language, kept in step with it every frame.
// The words are the table's "menu." entries.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}
class LanguagePanel;

class MenuTranslator : public eng::Behaviour {
    ENG_COMPONENT(MenuTranslator)
public:
    eng::Ref<eng::Text> newGameTxt, continueTxt, optionsTxt, exitTxt, volumeTxt, languageTxt,
        languageTxtInLanguage, closeTxt, closeTxtInLanguage, checkString, checkStart,
        optionsInOptionsTxt, checkCancel;
    eng::Ref<LanguagePanel> languagePanel;

    void Update() override;
    static void Reflect(eng::ComponentBuilder<MenuTranslator>& b);
};

// The game scene's options labels, set once at start in the chosen language.
class TranslatorForMain : public eng::Behaviour {
    ENG_COMPONENT(TranslatorForMain)
public:
    eng::Ref<eng::Text> optionsTxt, volumeTxt, closeTxt;

    void Start() override;
    static void Reflect(eng::ComponentBuilder<TranslatorForMain>& b);
};
