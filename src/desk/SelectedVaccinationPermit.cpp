/*
 * Only two buttons feed the inherited Press here, yet kindName works over the full table of five
 * kinds. A press can thus select 1 or 2, while the remaining entries keep the numbering shared
 * with the entry permit.
 */
#include "desk/SelectedVaccinationPermit.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(SelectedVaccinationPermit)

void SelectedVaccinationPermit::Reflect(eng::ComponentBuilder<SelectedVaccinationPermit>& b) {
    b.Field("comparasion", &SelectedVaccinationPermit::comparasion)
        .Field("nameText", &SelectedVaccinationPermit::nameText)
        .Field("expDateText", &SelectedVaccinationPermit::expDateText)
        .Field("selectedTransform", &SelectedVaccinationPermit::selectedTransform)
        .Field("selectType", &SelectedVaccinationPermit::selectType)
        .Field("selectedString", &SelectedVaccinationPermit::selectedString)
        .Method("NAMEBTN", &SelectedVaccinationPermit::NAMEBTN)
        .Method("EXPDATEBTN", &SelectedVaccinationPermit::EXPDATEBTN)
        .Method("DropObj", &SelectedVaccinationPermit::DropObj)
        .Method("ComparisionInit", &SelectedVaccinationPermit::ComparisionInit);
}

// Values 3 and 4 still translate, to "purpose" and "passportNumber", though no button here passes
// them. Anything past 4, or negative, gives an empty name.
std::string_view SelectedVaccinationPermit::kindName() const {
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    return i < names.size() ? names[i] : "";
}

void SelectedVaccinationPermit::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void SelectedVaccinationPermit::EXPDATEBTN() {
    Press(expDateText, static_cast<int>(SelectedType::expDate));
}
