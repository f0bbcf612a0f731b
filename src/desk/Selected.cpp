#include "desk/Selected.h"

#include "desk/Comparison.h"

ENG_REGISTER(Selected)

void Selected::Reflect(eng::ComponentBuilder<Selected>& b) {
    b.Field("comparasion", &Selected::comparasion)
        .Field("selectedTransform", &Selected::selectedTransform)
        .Field("selectType", &Selected::selectType)
        .Field("selectedString", &Selected::selectedString)
        .Method("DropObj", &Selected::DropObj);
}

void Selected::DropObj() {
    if (eng::Transform* frame = selectedTransform.get()) frame->gameObject()->SetActive(false);
    selectType = SelectedType::empty;
    selectedString.clear();
}
