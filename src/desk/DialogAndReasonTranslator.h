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
    std::string eng1Txt, eng2Txt, eng3Txt, eng4Txt, eng5Txt, eng6Txt, eng7Txt, eng8Txt, engReason;
    std::string chi1Txt, chi2Txt, chi3Txt, chi4Txt, chi5Txt, chi6Txt, chi7Txt, chi8Txt, chiReason;
    std::string rus1Txt, rus2Txt, rus3Txt, rus4Txt, rus5Txt, rus6Txt, rus7Txt, rus8Txt, rusReason;
    std::string spa1Txt, spa2Txt, spa3Txt, spa4Txt, spa5Txt, spa6Txt, spa7Txt, spa8Txt, spaReason;
    std::string ger1Txt, ger2Txt, ger3Txt, ger4Txt, ger5Txt, ger6Txt, ger7Txt, ger8Txt, gerReason;
    std::string por1Txt, por2Txt, por3Txt, por4Txt, por5Txt, por6Txt, por7Txt, por8Txt, porReason;
    std::string fre1Txt, fre2Txt, fre3Txt, fre4Txt, fre5Txt, fre6Txt, fre7Txt, fre8Txt, freReason;
    std::string tur1Txt, tur2Txt, tur3Txt, tur4Txt, tur5Txt, tur6Txt, tur7Txt, tur8Txt, turReason;

    void Start() override;
    // The nine texts (eight lines, then the reason) of one language, in key order.
    [[nodiscard]] std::array<const std::string*, 9> Set(size_t language) const;

    static void Reflect(eng::ComponentBuilder<DialogAndReasonTranslator>& b);

private:
    eng::Ref<Dialog> dialog_;
    eng::Ref<Reason> reason_;
};
