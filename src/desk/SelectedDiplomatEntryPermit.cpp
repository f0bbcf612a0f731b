/*
 * The buttons cover four fields, each pairing one label with one kind for the inherited Press.
 * What is chosen ends up in selectType, which kindName translates through a table indexed by the
 * enum's value. Adding a field means extending the enum, the table, the buttons and Reflect
 * together.
 */
#include "desk/SelectedDiplomatEntryPermit.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(SelectedDiplomatEntryPermit)

void SelectedDiplomatEntryPermit::Reflect(eng::ComponentBuilder<SelectedDiplomatEntryPermit>& b) {
    // The strings are the names under which members are registered and they follow the members'
    // exact spelling, such as "expdateText" here against "expDateText" on the passport.
    // photoIsYours is registered too, although no method here uses it.
    b.Field("comparasion", &SelectedDiplomatEntryPermit::comparasion)
        .Field("nameText", &SelectedDiplomatEntryPermit::nameText)
        .Field("passportNumberText", &SelectedDiplomatEntryPermit::passportNumberText)
        .Field("countryText", &SelectedDiplomatEntryPermit::countryText)
        .Field("expdateText", &SelectedDiplomatEntryPermit::expdateText)
        .Field("selectedTransform", &SelectedDiplomatEntryPermit::selectedTransform)
        .Field("selectType", &SelectedDiplomatEntryPermit::selectType)
        .Field("selectedString", &SelectedDiplomatEntryPermit::selectedString)
        .Field("photoIsYours", &SelectedDiplomatEntryPermit::photoIsYours)
        .Method("NAMEBTN", &SelectedDiplomatEntryPermit::NAMEBTN)
        .Method("ExpDateBTN", &SelectedDiplomatEntryPermit::ExpDateBTN)
        .Method("CountryBTN", &SelectedDiplomatEntryPermit::CountryBTN)
        .Method("PASAPORTBTN", &SelectedDiplomatEntryPermit::PASAPORTBTN)
        .Method("DropObj", &SelectedDiplomatEntryPermit::DropObj)
        .Method("ComparisionInit", &SelectedDiplomatEntryPermit::ComparisionInit);
}

// With selectType at 2 this returns "expDate", and at its starting value 0 it returns "empty",
// which differs from the empty string given for a value outside the table.
std::string_view SelectedDiplomatEntryPermit::kindName() const {
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    return i < names.size() ? names[i] : "";
}

void SelectedDiplomatEntryPermit::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void SelectedDiplomatEntryPermit::ExpDateBTN() {
    Press(expdateText, static_cast<int>(SelectedType::expDate));
}
void SelectedDiplomatEntryPermit::CountryBTN() {
    Press(countryText, static_cast<int>(SelectedType::country));
}
void SelectedDiplomatEntryPermit::PASAPORTBTN() {
    Press(passportNumberText, static_cast<int>(SelectedType::passportNumber));
}
