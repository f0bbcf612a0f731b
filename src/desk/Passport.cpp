/*
 * Copies the passport's values into its text labels every frame and offers the two stamp actions
 * to content by name. PlayerDeskController calls Approved or Denied when a stamp lands on it, and
 * the flags keep that ruling.
 */
#include "desk/Passport.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(Passport)

void Passport::Reflect(eng::ComponentBuilder<Passport>& b) {
    b.Field("approved", &Passport::approved)
        .Field("denied", &Passport::denied)
        .Field("_name", &Passport::_name)
        .Field("_namech", &Passport::_namech)
        .Field("_gender", &Passport::_gender)
        .Field("_genderch", &Passport::_genderch)
        .Field("_expDate", &Passport::_expDate)
        .Field("_country", &Passport::_country)
        .Field("_countrych", &Passport::_countrych)
        .Field("_passportNumber", &Passport::_passportNumber)
        .Field("photoIsYours", &Passport::photoIsYours)
        .Field("nameText", &Passport::nameText)
        .Field("genderText", &Passport::genderText)
        .Field("expDateText", &Passport::expDateText)
        .Field("countryText", &Passport::countryText)
        .Field("passportText", &Passport::passportText)
        .Method("Approved", &Passport::Approved)
        .Method("Denied", &Passport::Denied);
}

void Passport::Update() {
    // Name, gender and country come with a second, Chinese value; the expiry date and the number
    // have one form for all languages, so they pass a single value.
    desk::ShowValue(nameText, _name, _namech);
    desk::ShowValue(genderText, _gender, _genderch);
    desk::ShowValue(expDateText, _expDate);
    desk::ShowValue(countryText, _country, _countrych);
    desk::ShowValue(passportText, _passportNumber);
}
