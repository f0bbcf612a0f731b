/*
 * Hands the object's eight texts to shell::ApplyChosen once at start, with the label's own string
 * as the target; an empty Ref is skipped.
 */
#include "shell/OneTextConverterText.h"

#include "engine/ui/Text.h"

ENG_REGISTER(OneTextConverterText)

void OneTextConverterText::Reflect(eng::ComponentBuilder<OneTextConverterText>& b) {
    ReflectTexts(b);
    b.Field("str", &OneTextConverterText::str);
}
void OneTextConverterText::Start() {
    if (eng::Text* s = str.get()) shell::ApplyChosen(s->text, Texts());
}
