/*
 * Turns a press on one of the work permit's three field buttons into a call of Press, with that
 * field's label and its SelectedType as a plain int. SetKind is the way back: it casts such an int
 * to SelectedType and stores it in selectType. kindName then gives the stored kind as text.
 */
#include "desk/SelectedWorkPermit.h"

#include "desk/Comparison.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(SelectedWorkPermit)

void SelectedWorkPermit::Reflect(eng::ComponentBuilder<SelectedWorkPermit>& b) {
    b.Field("comparasion", &SelectedWorkPermit::comparasion)
        .Field("nameText", &SelectedWorkPermit::nameText)
        .Field("jobText", &SelectedWorkPermit::jobText)
        .Field("validityText", &SelectedWorkPermit::validityText)
        .Field("selectedTransform", &SelectedWorkPermit::selectedTransform)
        .Field("selectType", &SelectedWorkPermit::selectType)
        .Field("selectedString", &SelectedWorkPermit::selectedString)
        .Method("NAMEBTN", &SelectedWorkPermit::NAMEBTN)
        .Method("JobBTN", &SelectedWorkPermit::JobBTN)
        .Method("DateOfValidityBTN", &SelectedWorkPermit::DateOfValidityBTN)
        .Method("DropObj", &SelectedWorkPermit::DropObj)
        .Method("ComparisionInit", &SelectedWorkPermit::ComparisionInit);
}

std::string_view SelectedWorkPermit::kindName() const {
    // kNames is indexed by the enum's value, so its order must follow SelectedType: 3 gives
    // "validity".
    const auto& names = eng::EnumNames<SelectedType>::kNames;
    const auto i = static_cast<size_t>(selectType);
    // A negative kind turns into a huge index in the cast, so it gives an empty name just as 5
    // does.
    return i < names.size() ? names[i] : "";
}

void SelectedWorkPermit::NAMEBTN() {
    Press(nameText, static_cast<int>(SelectedType::name));
}
void SelectedWorkPermit::JobBTN() {
    Press(jobText, static_cast<int>(SelectedType::job));
}
void SelectedWorkPermit::DateOfValidityBTN() {
    Press(validityText, static_cast<int>(SelectedType::validity));
}
