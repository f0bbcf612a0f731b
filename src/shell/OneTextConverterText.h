#pragma once
// An interface label's eight texts, the chosen language's written into the
// label at start. The desk and town labels have converters of their own
// (desk/OneTextConverter.h).

#include "engine/core/Ref.h"
#include "shell/EightTexts.h"

namespace eng {
class Text;
}

class OneTextConverterText : public EightTexts {
    ENG_COMPONENT(OneTextConverterText)
public:
    eng::Ref<eng::Text> str;
    void Start() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverterText>& b);
};
