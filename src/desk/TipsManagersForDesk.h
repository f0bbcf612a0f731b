#pragma once
// The desk's help overlays: how to put a held item down, how to stamp, how to
// handle and drag documents, how to leave the computer or the scope. Each
// shows a moment after it is asked for, so a quick glance flashes nothing;
// closing one hides it and drops every pending show of it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerDeskController;
namespace eng {
class InputReceiver;
}

class TipsManagersForDesk : public eng::Behaviour {
    ENG_COMPONENT(TipsManagersForDesk)
public:
    static constexpr float kDelay = 1.5f;
    static constexpr float kDragDelay = 0.5f;

    eng::Ref<eng::GameObject> exitComputerTips, exitSniperTips, documentsTips, dragDocumentsTips,
        auditModeButton, dropItemTips, stamptips;
    // The single overlay keeper of the running scenes.
    static inline eng::Ref<TipsManagersForDesk> Instance;
    eng::Ref<eng::InputReceiver> graphicRaycasterMainCanvas;
    eng::Ref<PlayerDeskController> playerDeskController;

    void Start() override;
    void OnDestroy() override;

    void OpenStampTips();
    void CloseStampTips();
    void OpenDropItemTips();
    void CloseDropItemTips();
    void OpenDocumantTips();
    void CloseDocumantTips();
    void OpenDragDocumantTips();
    void CloseDragDocumantTips();
    // The computer view: the desk overlays make way and the desk's buttons
    // stop taking taps; leaving brings back what the hands still call for.
    void OpenPcTips();
    void ClosePcTips();
    void OpenSniperTips();
    void CloseSniperTips();

    // The timed shows.
    void openStampTips_();
    void opendropitem();
    void opendocumant();
    void openDragdocumant();
    void _openpctips();
    void _opensnipertips();

    static void Reflect(eng::ComponentBuilder<TipsManagersForDesk>& b);

private:
    void ReopenForHands();
};
