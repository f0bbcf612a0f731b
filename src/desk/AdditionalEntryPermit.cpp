/*
 * Passes the permit's stored values to its labels through desk::ShowValue on every Update. The
 * values are the source: to change what the permit shows, set them and not the labels.
 */
#include "desk/AdditionalEntryPermit.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(AdditionalEntryPermit)

void AdditionalEntryPermit::Reflect(eng::ComponentBuilder<AdditionalEntryPermit>& b) {
    b.Field("nameText", &AdditionalEntryPermit::nameText)
        .Field("passportNumberText", &AdditionalEntryPermit::passportNumberText)
        .Field("countryText", &AdditionalEntryPermit::countryText)
        .Field("photoIsYours", &AdditionalEntryPermit::photoIsYours)
        .Field("_name", &AdditionalEntryPermit::_name)
        .Field("_namech", &AdditionalEntryPermit::_namech)
        .Field("_passportNumber", &AdditionalEntryPermit::_passportNumber)
        .Field("_country", &AdditionalEntryPermit::_country)
        .Field("_countrych", &AdditionalEntryPermit::_countrych);
}

// Name and country each hand over two texts, the plain one and its "ch" partner, while the
// passport number has a single text for its label.
void AdditionalEntryPermit::Update() {
    desk::ShowValue(nameText, _name, _namech);
    desk::ShowValue(passportNumberText, _passportNumber);
    desk::ShowValue(countryText, _country, _countrych);
}
