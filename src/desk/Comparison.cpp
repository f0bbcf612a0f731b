/*
 * Keeps, for six kinds of document, the marker last seen in a hand together with the kind and text
 * it has marked, and turns two of them into a verdict. Update first files each hand's marker and
 * frame through Hold, then refreshes the marked values, then compares the first pair that applies.
 * The words in comparingResultText also serve as the memory of what was announced: a different
 * verdict starts ResultStep, an equal one does nothing. HideStep leaves those words alone, while
 * ResetBar clears them. Update does not forget a marker when a hand empties, so the drop methods
 * have to be called for that.
 */
#include "desk/Comparison.h"

#include <array>

#include "desk/FieldMarker.h"
#include "desk/Selected.h"
#include "desk/SelectedAdditionalEntryPermit.h"
#include "desk/SelectedDiplomatEntryPermit.h"
#include "desk/SelectedPermitButton.h"
#include "desk/SelectedVaccinationPermit.h"
#include "desk/SelectedWorkPermit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Words.h"

ENG_REGISTER(Comparison)

namespace {
// These are ids in the table of words, not shown text. Update and ResultStep both pass them
// through shell::WordOrEnglish, so the text written and the text later looked up are made the same
// way.
constexpr std::string_view kMatched = "desk.compare.matched";
constexpr std::string_view kMismatch = "desk.compare.mismatch";
constexpr std::string_view kIrrelevant = "desk.compare.irrelevant";
}  // namespace

// The quoted names are separate from the members, so renaming a member does not rename its key,
// and the unusual spellings have to match wherever a key is used.
void Comparison::Reflect(eng::ComponentBuilder<Comparison>& b) {
    b.Field("handObj1", &Comparison::handObj1)
        .Field("handObj2", &Comparison::handObj2)
        .Field("passportSelected", &Comparison::passportSelected)
        .Field("enterpermitSelected", &Comparison::enterpermitSelected)
        .Field("additionalEntryPermitSelected", &Comparison::additionalEntryPermitSelected)
        .Field("diplomatEntryPermitSelected", &Comparison::diplomatEntryPermitSelected)
        .Field("vaccanationEntryPermitSelected", &Comparison::vaccanationEntryPermitSelected)
        .Field("workPermitSelected", &Comparison::workPermitSelected)
        .Field("comparingResultText", &Comparison::comparingResultText)
        .Field("comparingResultAnim", &Comparison::comparingResultAnim)
        .Field("passportSelectedType", &Comparison::passportSelectedType)
        .Field("enterpermitSelectedType", &Comparison::enterpermitSelectedType)
        .Field("additionalEntryPermitSelectedType", &Comparison::additionalEntryPermitSelectedType)
        .Field("diplomatEntryPermitSelectedType", &Comparison::diplomatEntryPermitSelectedType)
        .Field("vaccanationEntryPermitSelectedType",
               &Comparison::vaccanationEntryPermitSelectedType)
        .Field("workPermitSelectedType", &Comparison::workPermitSelectedType)
        .Field("passportSelectedString", &Comparison::passportSelectedString)
        .Field("enterpermitSelectedString", &Comparison::enterpermitSelectedString)
        .Field("additionalEntryPermitSelectedString",
               &Comparison::additionalEntryPermitSelectedString)
        .Field("diplomatEntryPermitSelectedString", &Comparison::diplomatEntryPermitSelectedString)
        .Field("vaccanationEntryPermitSelectedString",
               &Comparison::vaccanationEntryPermitSelectedString)
        .Field("workPermitSelectedString", &Comparison::workPermitSelectedString)
        .Method("DropItemHand1", &Comparison::DropItemHand1)
        .Method("DropItemHand2", &Comparison::DropItemHand2)
        .Method("ComparingOffer", &Comparison::ComparingOffer)
        .Method("StopComparingResultCoRoutine", &Comparison::StopComparingResultCoRoutine);
}

// Tries the six marker types in a fixed order and returns the first one found, or null for a null
// document or one without a marker. Hold and Forget sort the result by type again, so a type added
// here needs a branch in both.
FieldMarker* Comparison::MarkingOf(const eng::GameObject* document) {
    if (!document) return nullptr;
    if (FieldMarker* m = document->GetComponentInChildren<Selected>(true)) return m;
    if (FieldMarker* m = document->GetComponentInChildren<SelectedPermitButton>(true)) return m;
    if (FieldMarker* m = document->GetComponentInChildren<SelectedAdditionalEntryPermit>(true))
        return m;
    if (FieldMarker* m = document->GetComponentInChildren<SelectedDiplomatEntryPermit>(true))
        return m;
    if (FieldMarker* m = document->GetComponentInChildren<SelectedVaccinationPermit>(true))
        return m;
    return document->GetComponentInChildren<SelectedWorkPermit>(true);
}

void Comparison::Start() {
    ShowResult(false);
}

void Comparison::ShowResult(bool on) {
    if (eng::Text* t = comparingResultText.get()) t->gameObject()->SetActive(on);
}

// Files the marker under its own type and remembers its frame for this hand. A document without a
// marker changes nothing, so the earlier marker and frame stay. Both hands share the six typed
// slots: two documents of one type leave only the second hand's marker in the slot, though each
// hand keeps its own frame.
void Comparison::Hold(eng::GameObject* doc, eng::Ref<eng::GameObject>& frame) {
    FieldMarker* m = MarkingOf(doc);
    if (!m) return;
    if (auto* s = dynamic_cast<Selected*>(m))
        passportSelected = s;
    else if (auto* e = dynamic_cast<SelectedPermitButton*>(m))
        enterpermitSelected = e;
    else if (auto* a = dynamic_cast<SelectedAdditionalEntryPermit*>(m))
        additionalEntryPermitSelected = a;
    else if (auto* d = dynamic_cast<SelectedDiplomatEntryPermit*>(m))
        diplomatEntryPermitSelected = d;
    else if (auto* v = dynamic_cast<SelectedVaccinationPermit*>(m))
        vaccanationEntryPermitSelected = v;
    else if (auto* wp = dynamic_cast<SelectedWorkPermit*>(m))
        workPermitSelected = wp;
    frame = m->frame();
}

void Comparison::Update() {
    // 1. Which markers the hands hold.
    if (eng::GameObject* d = handObj1.get()) Hold(d, selected1_);
    if (eng::GameObject* d = handObj2.get()) Hold(d, selected2_);

    // 2. What each known marker has marked.
    struct Kind {
        FieldMarker* marks;
        std::string* type;
        std::string* text;
    };
    // The order must match the enum below, whose values index this table: entry 0 is the passport,
    // entry 5 the work permit. It is built after the Hold calls so that a document taken up this
    // frame already counts.
    const std::array<Kind, 6> kinds = {{
        {passportSelected.get(), &passportSelectedType, &passportSelectedString},
        {enterpermitSelected.get(), &enterpermitSelectedType, &enterpermitSelectedString},
        {additionalEntryPermitSelected.get(), &additionalEntryPermitSelectedType,
         &additionalEntryPermitSelectedString},
        {diplomatEntryPermitSelected.get(), &diplomatEntryPermitSelectedType,
         &diplomatEntryPermitSelectedString},
        {vaccanationEntryPermitSelected.get(), &vaccanationEntryPermitSelectedType,
         &vaccanationEntryPermitSelectedString},
        {workPermitSelected.get(), &workPermitSelectedType, &workPermitSelectedString},
    }};
    for (const Kind& k : kinds) {
        // A slot without a marker keeps its old type and text, which has no effect because the
        // pair search skips such a slot too.
        if (!k.marks) continue;
        if (k.marks->frameShown()) {
            *k.type = std::string(k.marks->kindName());
            *k.text = k.marks->selectedString;
        } else {
            // A hidden frame means nothing is marked, so the values from the earlier mark must not
            // linger.
            k.type->clear();
            k.text->clear();
        }
    }

    eng::Text* result = comparingResultText.get();
    eng::GameObject* f1 = selected1_.get();
    eng::GameObject* f2 = selected2_.get();
    if (f1 && f2) {
        // Both frames exist here, but a comparison also needs both switched on. The same flag
        // drives the "green" state, so the two frames gain and lose it together.
        const bool both = f1->activeSelf() && f2->activeSelf();
        for (eng::GameObject* f : {f1, f2})
            if (auto* a = f->GetComponent<eng::Animator>()) a->SetBool("green", both);
        if (both) {
            // 3. The pair to compare, the first that applies.
            enum { kPassport, kEntry, kAdditional, kDiplomat, kVaccination, kWork };
            // The rows are tried from the top, and the first with a marker in both slots decides.
            // With only a passport and a work permit known, the first five rows each lack a marker
            // and the sixth, {kWork, kPassport}, is used. With passport, entry and additional
            // permit all known, the first row wins and the other two pairings are not looked at.
            constexpr std::array<std::array<int, 2>, 6> kPairs = {{{kPassport, kEntry},
                                                                   {kPassport, kAdditional},
                                                                   {kEntry, kAdditional},
                                                                   {kDiplomat, kPassport},
                                                                   {kVaccination, kPassport},
                                                                   {kWork, kPassport}}};
            for (const auto& [a, b] : kPairs) {
                if (!kinds[a].marks || !kinds[b].marks) continue;
                // The kinds are compared before the texts. Equal kinds with texts "A1" and "A2"
                // give kMismatch, while different kinds give kIrrelevant even if the texts are
                // equal.
                const std::string verdict = shell::WordOrEnglish(
                    *kinds[a].type == *kinds[b].type
                        ? (*kinds[a].text == *kinds[b].text ? kMatched : kMismatch)
                        : kIrrelevant);
                // Update runs every frame, so without this test a new ResultStep would start each
                // frame for as long as both marks stand.
                if (result && result->text != verdict) {
                    StartCoroutine(ResultStep());
                    result->text = verdict;
                }
                return;
            }
            return;
        }
    }
    // Reached when a frame is missing or switched off. Clearing the words lets the same verdict be
    // announced again once both fields are marked anew.
    if (result) result->text.clear();
}

// Opens the bar at once and shows the words kShowDelay (0.8 s) later, with the sound that fits
// them.
eng::Routine Comparison::ResultStep() {
    AudioManager::Play(&AudioManager::dataComporision, 0.5f, 0.2f);
    if (eng::Animator* a = comparingResultAnim.get()) a->SetBool("open", true);
    co_await eng::WaitForSeconds{kShowDelay};
    ShowResult(true);
    // The text is read after the wait, so the sound follows what the bar says now and not what it
    // said when the routine began. A text equal to none of the three verdicts plays nothing.
    const std::string shown = comparingResultText ? comparingResultText->text : std::string();
    if (shown == shell::WordOrEnglish(kIrrelevant))
        AudioManager::Play(&AudioManager::dataIrrelevant, 0.4f, 0.0f);
    else if (shown == shell::WordOrEnglish(kMatched))
        AudioManager::Play(&AudioManager::dataMatched, 0.4f, 0.0f);
    else if (shown == shell::WordOrEnglish(kMismatch))
        AudioManager::Play(&AudioManager::dataMissed, 0.4f, 0.0f);
}

void Comparison::ComparingOffer() {
    StartCoroutine(HideStep());
}

eng::Routine Comparison::HideStep() {
    co_await eng::WaitForSeconds{kHideDelay};
    if (eng::Animator* a = comparingResultAnim.get()) a->SetBool("open", false);
    // The verdict keeps its words, so it is not announced again.
    ShowResult(false);
}

// Stopping comes first: a ResultStep still in its wait would otherwise show the verdict again
// after it was hidden. The words stay, so the same verdict is not announced a second time.
void Comparison::StopComparingResultCoRoutine() {
    StopAllCoroutines();
    ShowResult(false);
}

// Unlike StopComparingResultCoRoutine, this also clears the words, so the next comparison is
// announced even if its verdict is the same.
void Comparison::ResetBar() {
    StopComparingResultCoRoutine();
    if (eng::Animator* a = comparingResultAnim.get()) a->SetTrigger("reset");
    ShowResult(false);
    if (eng::Text* t = comparingResultText.get()) t->text.clear();
}

// Empties the slot of the marker's type whichever marker is in it, since the slot is not compared
// with the argument.
void Comparison::Forget(FieldMarker* marks) {
    if (dynamic_cast<Selected*>(marks))
        passportSelected = nullptr;
    else if (dynamic_cast<SelectedPermitButton*>(marks))
        enterpermitSelected = nullptr;
    else if (dynamic_cast<SelectedAdditionalEntryPermit*>(marks))
        additionalEntryPermitSelected = nullptr;
    else if (dynamic_cast<SelectedDiplomatEntryPermit*>(marks))
        diplomatEntryPermitSelected = nullptr;
    else if (dynamic_cast<SelectedVaccinationPermit*>(marks))
        vaccanationEntryPermitSelected = nullptr;
    else if (dynamic_cast<SelectedWorkPermit*>(marks))
        workPermitSelected = nullptr;
}

// The marker is looked up through the hand, so the hand has to be emptied last. Without a marker
// only the hand is cleared.
void Comparison::DropItem(eng::Ref<eng::GameObject>& hand, eng::Ref<eng::GameObject>& frame) {
    if (FieldMarker* m = MarkingOf(hand.get())) {
        Forget(m);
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
