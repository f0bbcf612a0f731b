#pragma once
// An interface label's eight texts, the chosen language's written into the
// label at start and again whenever another language is chosen while it is
// shown (the menu's language panel). The desk and town labels have
// converters of their own (desk/OneTextConverter.h).

#include <optional>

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
    void Update() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverterText>& b);

private:
    void Apply();
    std::optional<shell::LanguageIndex> shown_;  // the language last written
};
