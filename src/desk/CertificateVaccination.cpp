/*
 * Feeds three stored texts to three labels through desk::ShowValue, one text for each label, with
 * nothing remembered between frames.
 */
#include "desk/CertificateVaccination.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(CertificateVaccination)

void CertificateVaccination::Reflect(eng::ComponentBuilder<CertificateVaccination>& b) {
    b.Field("nameText", &CertificateVaccination::nameText)
        .Field("vaccinationText", &CertificateVaccination::vaccinationText)
        .Field("expDateText", &CertificateVaccination::expDateText)
        .Field("_name", &CertificateVaccination::_name)
        .Field("_vaccination", &CertificateVaccination::_vaccination)
        .Field("_expDate", &CertificateVaccination::_expDate);
}

// The expiry date is handled as plain text like the other two; no date is worked out or checked
// here.
void CertificateVaccination::Update() {
    desk::ShowValue(nameText, _name);
    desk::ShowValue(vaccinationText, _vaccination);
    desk::ShowValue(expDateText, _expDate);
}
