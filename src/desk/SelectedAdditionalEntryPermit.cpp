/*
 * Three buttons feed the inherited Press with a label and a kind number, and kindName reads the
 * stored kind back as text. The numbers belong to this permit alone: country is 3 here but 4 on
 * the passport, so kinds from two documents can be matched by name, not by number.
 */
#include "desk/SelectedAdditionalEntryPermit.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(SelectedAdditionalEntryPermit)

void SelectedAdditionalEntryPermit::Reflect(
    eng::ComponentBuilder<SelectedAdditionalEntryPermit>& b) {
    b.Field("comparasion", &SelectedAdditionalEntryPermit::comparasion)
        .Field("nameText", &SelectedAdditionalEntryPermit::nameText)
        .Field("passportNumberText", &SelectedAdditionalEntryPermit::passportNumberText)
        .Field("countryText", &SelectedAdditionalEntryPermit::countryText)
        .Field("selectedTransform", &SelectedAdditionalEntryPermit::selectedTransform)
        .Field("selectType", &SelectedAdditionalEntryPermit::selectType)
        .Field("selectedString", &SelectedAdditionalEntryPermit::selectedString)
        .Method("NAMEBTN", &SelectedAdditionalEntryPermit::NAMEBTN)
        .Method("CountryBTN", &SelectedAdditionalEntryPermit::CountryBTN)
        .Method("PASAPORTBTN", &SelectedAdditionalEntryPermit::PASAPORTBTN)
        .Method("DropObj", &SelectedAdditionalEntryPermit::DropObj)
        .Method("ComparisionInit", &SelectedAdditionalEntryPermit::ComparisionInit);
}

// The unused expDate entry must stay in kNames: without it, country (3) would read as
// "passportNumber" and passportNumber (4) would fall off the end and give an empty name.
std::string_view SelectedAdditionalEntryPermit::kindName() const {
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    return i < names.size() ? names[i] : "";
}

void SelectedAdditionalEntryPermit::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void SelectedAdditionalEntryPermit::CountryBTN() {
    // The kind goes through int because SetKind takes one for whichever enum a document has.
    Press(countryText, static_cast<int>(SelectedType::country));
}
void SelectedAdditionalEntryPermit::PASAPORTBTN() {
    Press(passportNumberText, static_cast<int>(SelectedType::passportNumber));
}
