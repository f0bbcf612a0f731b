/*
 * Pushes the permit's stored values into its text labels through desk::ShowValue, which leaves a
 * label alone when its text already matches.
 */
#include "desk/DiplomatPermit.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(DiplomatPermit)

void DiplomatPermit::Reflect(eng::ComponentBuilder<DiplomatPermit>& b) {
    b.Field("nameText", &DiplomatPermit::nameText)
        .Field("passportNumberText", &DiplomatPermit::passportNumberText)
        .Field("countryText", &DiplomatPermit::countryText)
        .Field("expDateText", &DiplomatPermit::expDateText)
        .Field("photoIsYours", &DiplomatPermit::photoIsYours)
        .Field("_name", &DiplomatPermit::_name)
        .Field("_namech", &DiplomatPermit::_namech)
        .Field("_passportNumber", &DiplomatPermit::_passportNumber)
        .Field("_expDate", &DiplomatPermit::_expDate)
        .Field("_country", &DiplomatPermit::_country)
        .Field("_countrych", &DiplomatPermit::_countrych);
}

void DiplomatPermit::Update() {
    // The name and the country have a Chinese twin to choose from; the passport number and the
    // expiry date are shown as they are in either language.
    desk::ShowValue(nameText, _name, _namech);
    desk::ShowValue(passportNumberText, _passportNumber);
    desk::ShowValue(expDateText, _expDate);
    desk::ShowValue(countryText, _country, _countrych);
}
