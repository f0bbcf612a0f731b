/*
 * Each button passes its own label and its kind, as an int, to the Press inherited from
 * FieldMarker. SetKind casts such an int back into selectType, and kindName turns that into text.
 * The enum values and kNames must therefore stay in the same order.
 */
#include "desk/Selected.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(Selected)

void Selected::Reflect(eng::ComponentBuilder<Selected>& b) {
    // comparasion, selectedTransform, selectedString, DropObj and ComparisionInit are inherited,
    // yet are listed here among the passport's own members.
    b.Field("comparasion", &Selected::comparasion)
        .Field("nameText", &Selected::nameText)
        .Field("genderText", &Selected::genderText)
        .Field("expDateText", &Selected::expDateText)
        .Field("countryText", &Selected::countryText)
        .Field("passportNumberText", &Selected::passportNumberText)
        .Field("selectedTransform", &Selected::selectedTransform)
        .Field("selectType", &Selected::selectType)
        .Field("selectedString", &Selected::selectedString)
        .Method("NAMEBTN", &Selected::NAMEBTN)
        .Method("GENDERBTN", &Selected::GENDERBTN)
        .Method("EXPDATEBTN", &Selected::EXPDATEBTN)
        .Method("COUNTRYBTN", &Selected::COUNTRYBTN)
        .Method("PASAPORTBTN", &Selected::PASAPORTBTN)
        .Method("DropObj", &Selected::DropObj)
        .Method("ComparisionInit", &Selected::ComparisionInit);
}

std::string_view Selected::kindName() const {
    // The value is used as an index: 3 gives "expDate", while 6 gives an empty name. A negative
    // value becomes a huge size_t, so the one upper check covers it too.
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    return i < names.size() ? names[i] : "";
}

void Selected::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void Selected::GENDERBTN() {
    Press(genderText, static_cast<int>(SelectedType::gender));
}
void Selected::EXPDATEBTN() {
    Press(expDateText, static_cast<int>(SelectedType::expDate));
}
void Selected::COUNTRYBTN() {
    Press(countryText, static_cast<int>(SelectedType::country));
}
void Selected::PASAPORTBTN() {
    Press(passportNumberText, static_cast<int>(SelectedType::passportNumber));
}
