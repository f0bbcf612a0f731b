/*
 * Shows and hides the desk's help overlays, most of them through three methods: one schedules the
 * show with Invoke, one does the show when the time is up, and one hides the overlay and cancels
 * the schedule. The computer and sniper views first close the item, stamp and document overlays,
 * then schedule their own. On leaving, ReopenForHands reads the desk controller to decide which of
 * the closed ones to ask for again.
 */
#include "desk/TipsManagersForDesk.h"

#include "desk/PlayerDeskController.h"
#include "engine/ui/InputReceiver.h"

ENG_REGISTER(TipsManagersForDesk)

void TipsManagersForDesk::Reflect(eng::ComponentBuilder<TipsManagersForDesk>& b) {
    b.Field("exitComputerTips", &TipsManagersForDesk::exitComputerTips)
        .Field("exitSniperTips", &TipsManagersForDesk::exitSniperTips)
        .Field("documentsTips", &TipsManagersForDesk::documentsTips)
        .Field("dragDocumentsTips", &TipsManagersForDesk::dragDocumentsTips)
        .Field("auditModeButton", &TipsManagersForDesk::auditModeButton)
        .Field("dropItemTips", &TipsManagersForDesk::dropItemTips)
        .Field("stamptips", &TipsManagersForDesk::stamptips)
        .Field("graphicRaycasterMainCanvas", &TipsManagersForDesk::graphicRaycasterMainCanvas)
        .Field("playerDeskController", &TipsManagersForDesk::playerDeskController)
        .Method("OpenStampTips", &TipsManagersForDesk::OpenStampTips)
        .Method("CloseStampTips", &TipsManagersForDesk::CloseStampTips)
        .Method("OpenDropItemTips", &TipsManagersForDesk::OpenDropItemTips)
        .Method("CloseDropItemTips", &TipsManagersForDesk::CloseDropItemTips)
        .Method("OpenDocumantTips", &TipsManagersForDesk::OpenDocumantTips)
        .Method("CloseDocumantTips", &TipsManagersForDesk::CloseDocumantTips)
        .Method("OpenDragDocumantTips", &TipsManagersForDesk::OpenDragDocumantTips)
        .Method("CloseDragDocumantTips", &TipsManagersForDesk::CloseDragDocumantTips)
        .Method("OpenPcTips", &TipsManagersForDesk::OpenPcTips)
        .Method("ClosePcTips", &TipsManagersForDesk::ClosePcTips)
        .Method("OpenSniperTips", &TipsManagersForDesk::OpenSniperTips)
        .Method("CloseSniperTips", &TipsManagersForDesk::CloseSniperTips)
        .Method("openStampTips_", &TipsManagersForDesk::openStampTips_)
        .Method("opendropitem", &TipsManagersForDesk::opendropitem)
        .Method("opendocumant", &TipsManagersForDesk::opendocumant)
        .Method("openDragdocumant", &TipsManagersForDesk::openDragdocumant)
        .Method("_openpctips", &TipsManagersForDesk::_openpctips)
        .Method("_opensnipertips", &TipsManagersForDesk::_opensnipertips);
}

namespace {
// A ref that yields no object is passed over, so an overlay left unset in the scene does no harm
// to the others.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void TipsManagersForDesk::Start() {
    Instance = this;
}

void TipsManagersForDesk::OnDestroy() {
    // Instance is cleared only by its current holder, so a manager destroyed late can't wipe the
    // ref of one that started after it.
    if (Instance.get() == this) Instance = nullptr;
}

void TipsManagersForDesk::OpenStampTips() {
    // Invoke and CancelInvoke name the same method, openStampTips_, and that is how the close
    // finds this pending show. Schedule and cancel must change together.
    Invoke(&TipsManagersForDesk::openStampTips_, kDelay);
}
void TipsManagersForDesk::openStampTips_() {
    Show(stamptips, true);
}
void TipsManagersForDesk::CloseStampTips() {
    Show(stamptips, false);
    // Without the cancel, an overlay opened and closed within 1.5 s would still pop up after its
    // close.
    CancelInvoke(&TipsManagersForDesk::openStampTips_);
}

void TipsManagersForDesk::OpenDropItemTips() {
    Invoke(&TipsManagersForDesk::opendropitem, kDelay);
}
void TipsManagersForDesk::opendropitem() {
    Show(dropItemTips, true);
}
void TipsManagersForDesk::CloseDropItemTips() {
    Show(dropItemTips, false);
    CancelInvoke(&TipsManagersForDesk::opendropitem);
}

void TipsManagersForDesk::OpenDocumantTips() {
    Invoke(&TipsManagersForDesk::opendocumant, kDelay);
}
void TipsManagersForDesk::opendocumant() {
    Show(documentsTips, true);
    // The audit mode button has no timer of its own: it comes and goes with the document overlay,
    // after the same delay.
    Show(auditModeButton, true);
}
void TipsManagersForDesk::CloseDocumantTips() {
    Show(documentsTips, false);
    Show(auditModeButton, false);
    CancelInvoke(&TipsManagersForDesk::opendocumant);
}

void TipsManagersForDesk::OpenDragDocumantTips() {
    // The drag help waits 0.5 s, a third of the time the other overlays take.
    Invoke(&TipsManagersForDesk::openDragdocumant, kDragDelay);
}
void TipsManagersForDesk::openDragdocumant() {
    Show(dragDocumentsTips, true);
}
void TipsManagersForDesk::CloseDragDocumantTips() {
    Show(dragDocumentsTips, false);
    CancelInvoke(&TipsManagersForDesk::openDragdocumant);
}

void TipsManagersForDesk::OpenPcTips() {
    // These closes also cancel shows still waiting, so a stamp tip asked for a second ago doesn't
    // appear over the computer view.
    CloseDropItemTips();
    CloseStampTips();
    CloseDocumantTips();
    Invoke(&TipsManagersForDesk::_openpctips, kDelay);
    // The canvas stops taking input at once, while the exit tip waits out its 1.5 s.
    if (eng::InputReceiver* r = graphicRaycasterMainCanvas.get()) r->SetEnabled(false);
}
void TipsManagersForDesk::_openpctips() {
    Show(exitComputerTips, true);
}
void TipsManagersForDesk::ClosePcTips() {
    Show(exitComputerTips, false);
    CancelInvoke(&TipsManagersForDesk::_openpctips);
    // The overlays come back through their Open methods, so they wait 1.5 s again, while the
    // canvas takes input at once.
    ReopenForHands();
    if (eng::InputReceiver* r = graphicRaycasterMainCanvas.get()) r->SetEnabled(true);
}

// Works as OpenPcTips does, but leaves the main canvas's input alone.
void TipsManagersForDesk::OpenSniperTips() {
    CloseDropItemTips();
    CloseStampTips();
    CloseDocumantTips();
    Invoke(&TipsManagersForDesk::_opensnipertips, kDelay);
}
void TipsManagersForDesk::_opensnipertips() {
    Show(exitSniperTips, true);
}
void TipsManagersForDesk::CloseSniperTips() {
    Show(exitSniperTips, false);
    CancelInvoke(&TipsManagersForDesk::_opensnipertips);
    ReopenForHands();
}

// Derives the overlays from what the desk controller holds now, not from what was open before, so
// a change of hands during the other view is taken into account. Without a controller nothing is
// reopened.
void TipsManagersForDesk::ReopenForHands() {
    PlayerDeskController* desk = playerDeskController.get();
    if (!desk) return;
    // A held stamp calls for two overlays, how to stamp and how to put it down.
    if (desk->movingStampName == "approved" || desk->movingStampName == "denied") {
        OpenStampTips();
        OpenDropItemTips();
    }
    // Either moving object is enough for the document help. This test stands apart from the
    // stamp's, so both groups can be scheduled together.
    if (desk->movingObj || desk->movingObj2) OpenDocumantTips();
}
