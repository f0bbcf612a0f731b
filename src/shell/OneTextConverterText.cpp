#include "shell/OneTextConverterText.h"

#include "engine/ui/Text.h"

ENG_REGISTER(OneTextConverterText)

void OneTextConverterText::Reflect(eng::ComponentBuilder<OneTextConverterText>& b) {
    ReflectTexts(b);
    b.Field("str", &OneTextConverterText::str);
}

void OneTextConverterText::Start() {
    Apply();
}

void OneTextConverterText::Update() {
    // Only on a change: code that writes the label in between keeps its text.
    if (shell::ChosenLanguage() != shown_) Apply();
}

void OneTextConverterText::Apply() {
    shown_ = shell::ChosenLanguage();
    if (eng::Text* s = str.get()) shell::ApplyChosen(s->text, Texts());
}
