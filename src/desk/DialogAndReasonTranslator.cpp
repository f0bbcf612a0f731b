#include "desk/DialogAndReasonTranslator.h"

#include "desk/Dialog.h"
#include "desk/Reason.h"
#include "engine/core/World.h"
#include "shell/Language.h"

ENG_REGISTER(DialogAndReasonTranslator)

void DialogAndReasonTranslator::Reflect(eng::ComponentBuilder<DialogAndReasonTranslator>& b) {
    b.Field("eng1Txt", &DialogAndReasonTranslator::eng1Txt);
    b.Field("eng2Txt", &DialogAndReasonTranslator::eng2Txt);
    b.Field("eng3Txt", &DialogAndReasonTranslator::eng3Txt);
    b.Field("eng4Txt", &DialogAndReasonTranslator::eng4Txt);
    b.Field("eng5Txt", &DialogAndReasonTranslator::eng5Txt);
    b.Field("eng6Txt", &DialogAndReasonTranslator::eng6Txt);
    b.Field("eng7Txt", &DialogAndReasonTranslator::eng7Txt);
    b.Field("eng8Txt", &DialogAndReasonTranslator::eng8Txt);
    b.Field("engReason", &DialogAndReasonTranslator::engReason);
    b.Field("chi1Txt", &DialogAndReasonTranslator::chi1Txt);
    b.Field("chi2Txt", &DialogAndReasonTranslator::chi2Txt);
    b.Field("chi3Txt", &DialogAndReasonTranslator::chi3Txt);
    b.Field("chi4Txt", &DialogAndReasonTranslator::chi4Txt);
    b.Field("chi5Txt", &DialogAndReasonTranslator::chi5Txt);
    b.Field("chi6Txt", &DialogAndReasonTranslator::chi6Txt);
    b.Field("chi7Txt", &DialogAndReasonTranslator::chi7Txt);
    b.Field("chi8Txt", &DialogAndReasonTranslator::chi8Txt);
    b.Field("chiReason", &DialogAndReasonTranslator::chiReason);
    b.Field("rus1Txt", &DialogAndReasonTranslator::rus1Txt);
    b.Field("rus2Txt", &DialogAndReasonTranslator::rus2Txt);
    b.Field("rus3Txt", &DialogAndReasonTranslator::rus3Txt);
    b.Field("rus4Txt", &DialogAndReasonTranslator::rus4Txt);
    b.Field("rus5Txt", &DialogAndReasonTranslator::rus5Txt);
    b.Field("rus6Txt", &DialogAndReasonTranslator::rus6Txt);
    b.Field("rus7Txt", &DialogAndReasonTranslator::rus7Txt);
    b.Field("rus8Txt", &DialogAndReasonTranslator::rus8Txt);
    b.Field("rusReason", &DialogAndReasonTranslator::rusReason);
    b.Field("spa1Txt", &DialogAndReasonTranslator::spa1Txt);
    b.Field("spa2Txt", &DialogAndReasonTranslator::spa2Txt);
    b.Field("spa3Txt", &DialogAndReasonTranslator::spa3Txt);
    b.Field("spa4Txt", &DialogAndReasonTranslator::spa4Txt);
    b.Field("spa5Txt", &DialogAndReasonTranslator::spa5Txt);
    b.Field("spa6Txt", &DialogAndReasonTranslator::spa6Txt);
    b.Field("spa7Txt", &DialogAndReasonTranslator::spa7Txt);
    b.Field("spa8Txt", &DialogAndReasonTranslator::spa8Txt);
    b.Field("spaReason", &DialogAndReasonTranslator::spaReason);
    b.Field("ger1Txt", &DialogAndReasonTranslator::ger1Txt);
    b.Field("ger2Txt", &DialogAndReasonTranslator::ger2Txt);
    b.Field("ger3Txt", &DialogAndReasonTranslator::ger3Txt);
    b.Field("ger4Txt", &DialogAndReasonTranslator::ger4Txt);
    b.Field("ger5Txt", &DialogAndReasonTranslator::ger5Txt);
    b.Field("ger6Txt", &DialogAndReasonTranslator::ger6Txt);
    b.Field("ger7Txt", &DialogAndReasonTranslator::ger7Txt);
    b.Field("ger8Txt", &DialogAndReasonTranslator::ger8Txt);
    b.Field("gerReason", &DialogAndReasonTranslator::gerReason);
    b.Field("por1Txt", &DialogAndReasonTranslator::por1Txt);
    b.Field("por2Txt", &DialogAndReasonTranslator::por2Txt);
    b.Field("por3Txt", &DialogAndReasonTranslator::por3Txt);
    b.Field("por4Txt", &DialogAndReasonTranslator::por4Txt);
    b.Field("por5Txt", &DialogAndReasonTranslator::por5Txt);
    b.Field("por6Txt", &DialogAndReasonTranslator::por6Txt);
    b.Field("por7Txt", &DialogAndReasonTranslator::por7Txt);
    b.Field("por8Txt", &DialogAndReasonTranslator::por8Txt);
    b.Field("porReason", &DialogAndReasonTranslator::porReason);
    b.Field("fre1Txt", &DialogAndReasonTranslator::fre1Txt);
    b.Field("fre2Txt", &DialogAndReasonTranslator::fre2Txt);
    b.Field("fre3Txt", &DialogAndReasonTranslator::fre3Txt);
    b.Field("fre4Txt", &DialogAndReasonTranslator::fre4Txt);
    b.Field("fre5Txt", &DialogAndReasonTranslator::fre5Txt);
    b.Field("fre6Txt", &DialogAndReasonTranslator::fre6Txt);
    b.Field("fre7Txt", &DialogAndReasonTranslator::fre7Txt);
    b.Field("fre8Txt", &DialogAndReasonTranslator::fre8Txt);
    b.Field("freReason", &DialogAndReasonTranslator::freReason);
    b.Field("tur1Txt", &DialogAndReasonTranslator::tur1Txt);
    b.Field("tur2Txt", &DialogAndReasonTranslator::tur2Txt);
    b.Field("tur3Txt", &DialogAndReasonTranslator::tur3Txt);
    b.Field("tur4Txt", &DialogAndReasonTranslator::tur4Txt);
    b.Field("tur5Txt", &DialogAndReasonTranslator::tur5Txt);
    b.Field("tur6Txt", &DialogAndReasonTranslator::tur6Txt);
    b.Field("tur7Txt", &DialogAndReasonTranslator::tur7Txt);
    b.Field("tur8Txt", &DialogAndReasonTranslator::tur8Txt);
    b.Field("turReason", &DialogAndReasonTranslator::turReason);
}

std::array<const std::string*, 9> DialogAndReasonTranslator::Set(size_t language) const {
    switch (language) {
        case 0:
            return {&eng1Txt, &eng2Txt, &eng3Txt, &eng4Txt,  &eng5Txt,
                    &eng6Txt, &eng7Txt, &eng8Txt, &engReason};
        case 1:
            return {&chi1Txt, &chi2Txt, &chi3Txt, &chi4Txt,  &chi5Txt,
                    &chi6Txt, &chi7Txt, &chi8Txt, &chiReason};
        case 2:
            return {&rus1Txt, &rus2Txt, &rus3Txt, &rus4Txt,  &rus5Txt,
                    &rus6Txt, &rus7Txt, &rus8Txt, &rusReason};
        case 3:
            return {&spa1Txt, &spa2Txt, &spa3Txt, &spa4Txt,  &spa5Txt,
                    &spa6Txt, &spa7Txt, &spa8Txt, &spaReason};
        case 4:
            return {&ger1Txt, &ger2Txt, &ger3Txt, &ger4Txt,  &ger5Txt,
                    &ger6Txt, &ger7Txt, &ger8Txt, &gerReason};
        case 5:
            return {&por1Txt, &por2Txt, &por3Txt, &por4Txt,  &por5Txt,
                    &por6Txt, &por7Txt, &por8Txt, &porReason};
        case 6:
            return {&fre1Txt, &fre2Txt, &fre3Txt, &fre4Txt,  &fre5Txt,
                    &fre6Txt, &fre7Txt, &fre8Txt, &freReason};
        case 7:
            return {&tur1Txt, &tur2Txt, &tur3Txt, &tur4Txt,  &tur5Txt,
                    &tur6Txt, &tur7Txt, &tur8Txt, &turReason};
    }
    return {};
}

void DialogAndReasonTranslator::Start() {
    dialog_ = GetComponent<Dialog>();
    reason_ = GetComponent<Reason>();
    auto chosen = shell::ChosenLanguage();
    if (!chosen) return;
    auto set = Set(static_cast<size_t>(*chosen));
    if (Dialog* d = dialog_.get()) {
        auto lines = d->Lines();
        for (size_t i = 0; i < 8; ++i) *lines[i] = *set[i];
    }
    if (Reason* r = reason_.get()) r->reason = *set[8];
}
