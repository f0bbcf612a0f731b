#pragma once
// The menu's eight language buttons. A button writes 50 to its language and
// 0 to the seven others; every frame the panel greys out the chosen one.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

class LanguagePanel : public eng::Behaviour {
    ENG_COMPONENT(LanguagePanel)
public:
    eng::Ref<eng::Button> englishButton;
    eng::Ref<eng::Button> simplifiedChineseButton;
    eng::Ref<eng::Button> russianButton;
    eng::Ref<eng::Button> spanishButton;
    eng::Ref<eng::Button> germanButton;
    eng::Ref<eng::Button> portugueseButton;
    eng::Ref<eng::Button> frenchButton;
    eng::Ref<eng::Button> turkishButton;
    int languageInt = 0;

    void Update() override;

    void EnglishButtonVoid();
    void SiplifiedChineseButtonVoid();
    void RussianButtonVoid();
    void SpanishButtonVoid();
    void GermanButtonVoid();
    void PortugueseButtonVoid();
    void FrenchButtonVoid();
    void TurkishButtonVoid();

    static void Reflect(eng::ComponentBuilder<LanguagePanel>& b);

    // In key order.
    [[nodiscard]] std::array<eng::Ref<eng::Button>*, 8> Buttons();
};
