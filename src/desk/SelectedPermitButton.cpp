/*
 * A button press sends a label and a kind to the inherited Press, and kindName later gives that
 * kind as text. This permit has a purpose where the additional and diplomat permits have a
 * country, both numbered 3, so the number alone does not tell which field is meant.
 */
#include "desk/SelectedPermitButton.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(SelectedPermitButton)

void SelectedPermitButton::Reflect(eng::ComponentBuilder<SelectedPermitButton>& b) {
    // selectType is registered as a field as well as being set through SetKind, so its value need
    // not come from a button.
    b.Field("comparasion", &SelectedPermitButton::comparasion)
        .Field("nameText", &SelectedPermitButton::nameText)
        .Field("expDateText", &SelectedPermitButton::expDateText)
        .Field("purposeText", &SelectedPermitButton::purposeText)
        .Field("passportNumberText", &SelectedPermitButton::passportNumberText)
        .Field("selectedTransform", &SelectedPermitButton::selectedTransform)
        .Field("selectType", &SelectedPermitButton::selectType)
        .Field("selectedString", &SelectedPermitButton::selectedString)
        .Method("NAMEBTN", &SelectedPermitButton::NAMEBTN)
        .Method("EXPDATEBTN", &SelectedPermitButton::EXPDATEBTN)
        .Method("PURPOSEBTN", &SelectedPermitButton::PURPOSEBTN)
        .Method("PASAPORTBTN", &SelectedPermitButton::PASAPORTBTN)
        .Method("DropObj", &SelectedPermitButton::DropObj)
        .Method("ComparisionInit", &SelectedPermitButton::ComparisionInit);
}

// The size check guards against a value with no entry in kNames: 3 gives "purpose", 5 gives an
// empty name. The returned view points at a string literal, so it stays valid after the component
// is gone.
std::string_view SelectedPermitButton::kindName() const {
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    return i < names.size() ? names[i] : "";
}

void SelectedPermitButton::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void SelectedPermitButton::EXPDATEBTN() {
    Press(expDateText, static_cast<int>(SelectedType::expDate));
}
void SelectedPermitButton::PURPOSEBTN() {
    Press(purposeText, static_cast<int>(SelectedType::purpose));
}
void SelectedPermitButton::PASAPORTBTN() {
    Press(passportNumberText, static_cast<int>(SelectedType::passportNumber));
}
