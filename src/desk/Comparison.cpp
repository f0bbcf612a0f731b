#include "desk/Comparison.h"

#include "desk/Selected.h"

ENG_REGISTER(Comparison)

void Comparison::Reflect(eng::ComponentBuilder<Comparison>& b) {
    b.Field("handObj1", &Comparison::handObj1)
        .Field("handObj2", &Comparison::handObj2)
        .Field("passportSelected", &Comparison::passportSelected)
        .Method("DropItemHand1", &Comparison::DropItemHand1)
        .Method("DropItemHand2", &Comparison::DropItemHand2);
}

Selected* Comparison::MarkingOf(const eng::GameObject* document) {
    return document ? document->GetComponentInChildren<Selected>(true) : nullptr;
}

void Comparison::DropItem(eng::Ref<eng::GameObject>& hand, eng::Ref<eng::GameObject>& frame) {
    if (MarkingOf(hand.get())) {
        passportSelected = nullptr;
        frame = nullptr;
    }
    hand = nullptr;
}

void Comparison::DropItemHand1() {
    DropItem(handObj1, selected1_);
}
void Comparison::DropItemHand2() {
    DropItem(handObj2, selected2_);
}
