#pragma once
// Compares the fields the officer marks on the documents in his two hands.
// So far which documents the hands hold and the passport's marker, as the
// hands set and clear them; the comparison itself comes with the marking.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Selected;

class Comparison : public eng::Behaviour {
    ENG_COMPONENT(Comparison)
public:
    eng::Ref<eng::GameObject> handObj1, handObj2;
    eng::Ref<Selected> passportSelected;

    // The hand put its document down: forget it and its marker.
    void DropItemHand1();
    void DropItemHand2();

    // A document's marker: the first marking component in it or its children.
    static Selected* MarkingOf(const eng::GameObject* document);

    static void Reflect(eng::ComponentBuilder<Comparison>& b);

private:
    void DropItem(eng::Ref<eng::GameObject>& hand, eng::Ref<eng::GameObject>& frame);
    eng::Ref<eng::GameObject> selected1_, selected2_;
};
