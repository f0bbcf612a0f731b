/*
 * Copies the permit's stored values to its labels through the desk helpers, which leave a label
 * alone when its text already matches.
 */
#include "desk/EntryPermit.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(EntryPermit)

void EntryPermit::Reflect(eng::ComponentBuilder<EntryPermit>& b) {
    b.Field("nameText", &EntryPermit::nameText)
        .Field("passportNumberText", &EntryPermit::passportNumberText)
        .Field("purposeText", &EntryPermit::purposeText)
        .Field("expDateText", &EntryPermit::expDateText)
        .Field("_name", &EntryPermit::_name)
        .Field("_namech", &EntryPermit::_namech)
        .Field("_passportNumber", &EntryPermit::_passportNumber)
        .Field("_purpose", &EntryPermit::_purpose)
        .Field("_purposech", &EntryPermit::_purposech)
        .Field("_expDate", &EntryPermit::_expDate);
}

void EntryPermit::Update() {
    desk::ShowValue(nameText, _name, _namech);
    // The number and the expiry date have no Chinese twin and read the same in every language.
    desk::ShowValue(passportNumberText, _passportNumber);
    // The purpose is a word, so it follows the chosen language first.
    desk::ShowWord(purposeText, _purpose, _purposech);
    desk::ShowValue(expDateText, _expDate);
}
