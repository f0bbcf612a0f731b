#pragma once
// Compares the fields the officer marks on the documents in his two hands.
// Every frame it reads the marker of each held document and, when both
// documents have a field marked, tells him in the result bar whether the two
// agree: "Data Matched!" (same kind, same text), "Mismatch!" (same kind,
// other text) or "Irrelevant!" (different kinds). A result is announced once,
// until a mark changes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng
class FieldMarker;
class Selected;
class SelectedPermitButton;
class SelectedAdditionalEntryPermit;
class SelectedDiplomatEntryPermit;
class SelectedVaccinationPermit;
class SelectedWorkPermit;

class Comparison : public eng::Behaviour {
    ENG_COMPONENT(Comparison)
public:
    static constexpr float kShowDelay = 0.8f;  // the bar opens, then the verdict shows
    static constexpr float kHideDelay = 1.0f;  // after the bar's animation has played

    eng::Ref<eng::GameObject> handObj1, handObj2;
    eng::Ref<Selected> passportSelected;
    eng::Ref<SelectedPermitButton> enterpermitSelected;
    eng::Ref<SelectedAdditionalEntryPermit> additionalEntryPermitSelected;
    eng::Ref<SelectedDiplomatEntryPermit> diplomatEntryPermitSelected;
    eng::Ref<SelectedVaccinationPermit> vaccanationEntryPermitSelected;
    eng::Ref<SelectedWorkPermit> workPermitSelected;
    eng::Ref<eng::Text> comparingResultText;
    eng::Ref<eng::Animator> comparingResultAnim;
    std::string passportSelectedType, enterpermitSelectedType, additionalEntryPermitSelectedType,
        diplomatEntryPermitSelectedType, vaccanationEntryPermitSelectedType, workPermitSelectedType;
    std::string passportSelectedString, enterpermitSelectedString,
        additionalEntryPermitSelectedString, diplomatEntryPermitSelectedString,
        vaccanationEntryPermitSelectedString, workPermitSelectedString;

    void Start() override;
    void Update() override;

    // The hand put its document down: forget it and its marker.
    void DropItemHand1();
    void DropItemHand2();
    // The bar's animation has played: hide the bar a moment later.
    void ComparingOffer();
    // Stops the announcing and hiding and hides the verdict.
    void StopComparingResultCoRoutine();
    // What a field button and a put-down document do first: the bar closes
    // and forgets its verdict.
    void ResetBar();

    // A document's marker: the first marking component in it or its
    // children, the passport's looked for first.
    static FieldMarker* MarkingOf(const eng::GameObject* document);

    [[nodiscard]] eng::GameObject* selected1() const { return selected1_.get(); }
    [[nodiscard]] eng::GameObject* selected2() const { return selected2_.get(); }

    static void Reflect(eng::ComponentBuilder<Comparison>& b);

private:
    void Hold(eng::GameObject* doc, eng::Ref<eng::GameObject>& frame);
    void DropItem(eng::Ref<eng::GameObject>& hand, eng::Ref<eng::GameObject>& frame);
    void Forget(FieldMarker* marks);
    void ShowResult(bool on);
    eng::Routine ResultStep();
    eng::Routine HideStep();

    eng::Ref<eng::GameObject> selected1_, selected2_;
};
