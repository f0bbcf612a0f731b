/*
 * Moves one frame between a document's field labels and keeps the kind and text of the marked
 * field in step with it. Press marks or unmarks a label, DropObj unmarks whatever is marked, and
 * both reset the comparison bar first, so no result outlives the selection it came from.
 */
#include "desk/FieldMarker.h"

#include <cmath>

#include "desk/Comparison.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"

eng::GameObject* FieldMarker::frame() const {
    eng::RectTransform* f = selectedTransform.get();
    return f ? f->gameObject() : nullptr;
}

bool FieldMarker::frameShown() const {
    eng::GameObject* f = frame();
    return f && f->activeSelf();
}

void FieldMarker::ComparisionInit() {
    if (Comparison* c = comparasion.get()) c->ResetBar();
}

void FieldMarker::DropObj() {
    ComparisionInit();
    if (eng::GameObject* f = frame()) f->SetActive(false);
    SetKind(0);
    selectedString.clear();
}

namespace {

// Each axis is compared on its own: centres (100, 50) and (100.3, 50) match, a gap of 0.6 on
// either axis does not.
bool SamePlace(const eng::RectTransform& a, const eng::RectTransform& b) {
    const eng::Vec2 pa = a.canvasRect().center(), pb = b.canvasRect().center();
    return std::abs(pa.x - pb.x) <= FieldMarker::kSamePlace &&
           std::abs(pa.y - pb.y) <= FieldMarker::kSamePlace;
}

}  // namespace

void FieldMarker::Press(const eng::Ref<eng::RectTransform>& label, int kind) {
    AudioManager::Play(&AudioManager::objCheckerButton, 0.2f, 0.0f);
    // The bar is reset even when the frame or label is missing and nothing else changes.
    ComparisionInit();
    eng::RectTransform* f = selectedTransform.get();
    eng::RectTransform* l = label.get();
    if (!f || !l) return;
    // A hidden frame keeps its last position, so only a shown one counts as marking this label.
    if (frameShown() && SamePlace(*f, *l)) {
        f->gameObject()->SetActive(false);
        SetKind(0);
        selectedString.clear();
        return;
    }
    f->gameObject()->SetActive(true);
    f->anchorMin = l->anchorMin;
    f->anchorMax = l->anchorMax;
    f->pivot = l->pivot;
    f->anchoredPosition = l->anchoredPosition;
    f->sizeDelta = l->sizeDelta;
    SetKind(kind);
    const eng::Text* t = l->GetComponent<eng::Text>();
    selectedString = t ? t->text : std::string();
}
