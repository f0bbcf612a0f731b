/*
 * Copies one language's texts into the Dialog and Reason on the same object at start, through the
 * pointers Dialog::Lines gives. Either component may be absent.
 */
#include "desk/DialogAndReasonTranslator.h"

#include "desk/Dialog.h"
#include "desk/Reason.h"
#include "engine/core/World.h"
#include "shell/Language.h"

ENG_REGISTER(DialogAndReasonTranslator)

void DialogAndReasonTranslator::Reflect(eng::ComponentBuilder<DialogAndReasonTranslator>& b) {
    static constexpr std::array<const char*, 8> kPrefix = {"eng", "chi", "rus", "spa",
                                                           "ger", "por", "fre", "tur"};
    b.Elements(&DialogAndReasonTranslator::texts, [](size_t language, size_t i) {
        // Language 0 with i = 0 gives "eng1Txt"; i = 8 is the last text, since 9 < 9 fails, and
        // gives "engReason".
        return kPrefix[language] + (i + 1 < kTexts ? std::to_string(i + 1) + "Txt" : "Reason");
    });
}

void DialogAndReasonTranslator::Start() {
    dialog_ = GetComponent<Dialog>();
    reason_ = GetComponent<Reason>();
    auto chosen = shell::ChosenLanguage();
    if (!chosen) return;
    auto set = Set(static_cast<size_t>(*chosen));
    if (Dialog* d = dialog_.get()) {
        auto lines = d->Lines();
        // Empty texts are copied too, and an empty line is where Dialog ends the talk.
        for (size_t i = 0; i < 8; ++i) *lines[i] = set[i];
    }
    if (Reason* r = reason_.get()) r->reason = set[8];
}
