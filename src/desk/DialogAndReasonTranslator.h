#pragma once
// A citizen's eight lines and the reason for his correct ruling, written in
// eight languages; at start the chosen language's set goes into his talk and
// his reason. With no language chosen nothing is copied.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Dialog;
class Reason;

class DialogAndReasonTranslator : public eng::Behaviour {
    ENG_COMPONENT(DialogAndReasonTranslator)
public:
    // By language in key order (English, Chinese, Russian, Spanish, German,
    // Portuguese, French, Turkish): the eight lines, then the reason. Content
    // names them eng1Txt ... eng8Txt, engReason, chi1Txt ... turReason.
    static constexpr size_t kTexts = 9;
    std::array<std::array<std::string, kTexts>, 8> texts;

    void Start() override;
    // The nine texts (eight lines, then the reason) of one language, in key order.
    [[nodiscard]] const std::array<std::string, kTexts>& Set(size_t language) const {
        return texts.at(language);
    }

    static void Reflect(eng::ComponentBuilder<DialogAndReasonTranslator>& b);

private:
    eng::Ref<Dialog> dialog_;
    eng::Ref<Reason> reason_;
};
