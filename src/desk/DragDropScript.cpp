/*
 * Runs the carrying of one document from the desk or a hand to a citizen. Update turns the desk
 * ray, the pointer and the "drag" button into a start and an end: StartDrag puts the document in
 * targetObj, and Release decides whether it is laid down or given. GiveTargetObject then applies
 * the ruling or takes a deal. A set targetObj blocks a second drag, so a finished one has to go
 * through Clear.
 */
#include "desk/DragDropScript.h"

#include <array>
#include <string_view>

#include "desk/Immigrant.h"
#include "desk/ImmigrantManager.h"
#include "desk/Move.h"
#include "desk/Obj.h"
#include "desk/Papers.h"
#include "desk/Passport.h"
#include "desk/PlayerDeskController.h"
#include "desk/Quest.h"
#include "desk/Quests.h"
#include "desk/Spy.h"
#include "desk/TalkPanel.h"
#include "desk/TipsManagersForDesk.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/Money.h"
#include "shell/StoredKeys.h"
#include "shell/Words.h"

ENG_REGISTER(DragDropScript)

void DragDropScript::Reflect(eng::ComponentBuilder<DragDropScript>& b) {
    b.Field("cam", &DragDropScript::cam)
        .Field("playerDeskController", &DragDropScript::playerDeskController)
        .Field("movingObjName", &DragDropScript::movingObjName)
        .Field("targetObj", &DragDropScript::targetObj)
        .Field("handParent", &DragDropScript::handParent)
        .Field("quests", &DragDropScript::quests)
        .Field("dragButton", &DragDropScript::dragButton)
        .Field("dragBool", &DragDropScript::dragBool);
}

namespace {

// Looked up at each use and possibly null, so callers test it.
TipsManagersForDesk* Tips() {
    return TipsManagersForDesk::Instance.get();
}

// The country is read as written on the passport: only these spellings count.
bool Written(const std::string& country, const std::array<std::string_view, 3>& forms) {
    for (std::string_view f : forms)
        if (country == f) return true;
    return false;
}

void SetCollider(eng::GameObject* g, bool on) {
    if (auto* c = g->GetComponent<eng::Collider>()) c->SetEnabled(on);
}

void SetKinematic(eng::GameObject* g, bool on) {
    if (auto* body = g->GetComponent<eng::Rigidbody>()) body->isKinematic = on;
}

void QuestPay(const char* line) {
    shell::money::Add(DragDropScript::kQuestPay);
    AudioManager::Play(&AudioManager::winCoinSfx, 0.1f, 0.0f);
    eng::Debug::Log(line);
}

}  // namespace

void DragDropScript::Start() {
    immigrantManager_ = eng::FindObjectOfType<ImmigrantManager>(true);
    // A controller set in the scene wins; otherwise the one on this same object is used.
    if (!playerDeskController) playerDeskController = GetComponent<PlayerDeskController>();
}

void DragDropScript::Update() {
    // Shows the value left by the previous frame, since dragBool is worked out further down.
    if (eng::GameObject* b = dragButton.get()) b->SetActive(dragBool);

    PlayerDeskController* desk = playerDeskController.get();
    eng::GameObject* looked = desk ? desk->hit.gameObject() : nullptr;
    const bool movable = looked && looked->GetComponent<Move>();
    if (TipsManagersForDesk* tips = Tips()) {
        // Asked once: the tip shows a moment after the ray comes to rest.
        if (!movable)
            tips->CloseDragDocumantTips();
        else if (!tips->IsInvoking(&TipsManagersForDesk::openDragdocumant) &&
                 !(tips->dragDocumentsTips && tips->dragDocumentsTips->activeSelf()))
            tips->OpenDragDocumantTips();
    }

    // With a mouse, the left button pressed on a document in a hand (and no
    // stamp in it) and moved is the drag; it gives the document where it is
    // let go. A press that does not move marks the document's field instead.
    // (In a hand since before this frame: the press that takes a document
    // from the desk does not drag it too.)
    const bool wasHeld =
        looked && (heldBefore_[0].get() == looked || heldBefore_[1].get() == looked);
    // Must come after wasHeld is read. Stored earlier, a document taken by this very press would
    // already count as held and start dragging.
    if (desk) heldBefore_ = {desk->movingObj, desk->movingObj2};
    const eng::Vec2 at = eng::Input::mousePosition();
    if (desk && desk->PointerAims() && desk->movingStampName.empty() &&
        eng::Input::GetMouseButtonDown(0) && wasHeld) {
        pressedOn_ = looked;
        pressedAt_ = at;
    }
    // Letting the button go forgets the press, so movement is measured only while it stays down.
    if (!eng::Input::GetMouseButton(0)) pressedOn_ = nullptr;
    const bool byKey = eng::Input::GetButtonDown("drag");
    eng::GameObject* carried = pressedOn_.get();
    const eng::Vec2 moved = at - pressedAt_;
    // Squared lengths are compared, which saves a root: a move of (9, 8) gives 81 + 64 = 145, over
    // 12 * 12 = 144, and drags; (12, 0) gives exactly 144 and does not yet.
    const bool byMouse = carried && moved.x * moved.x + moved.y * moved.y > kDragStart * kDragStart;
    if (movable || byMouse) {
        dragBool = true;
        // One document at a time: a second one can't be picked up on the way.
        if ((byKey || byMouse) && !targetObj) {
            byMouse_ = !byKey;
            StartDrag(byKey ? looked : carried);
            pressedOn_ = nullptr;
        }
    } else if (!dragged_) {
        // Reached only with nothing being carried: during a drag the ray may leave every movable
        // object and dragBool still stays true.
        dragBool = false;
    }

    // The drag ends with the same input that began it, so releasing the mouse does not drop a
    // document carried by "drag", nor the other way round.
    const bool letGo = byMouse_ ? eng::Input::GetMouseButtonUp(0) : eng::Input::GetButtonUp("drag");
    if (targetObj && letGo) Release(looked);
}

// Takes the document out of the desk hand first, then parents it to handParent. The collider goes
// off so that the desk ray can reach the citizen behind the document, and the body becomes
// kinematic so that physics does not pull it away. LetGo has to undo all of this.
void DragDropScript::StartDrag(eng::GameObject* obj) {
    dragged_ = true;
    targetObj = obj;
    // Out of the desk hand that held it, if one did: that hand is free again.
    if (PlayerDeskController* desk = playerDeskController.get()) desk->LetGoOfDocument(obj);
    SetCollider(obj, false);
    const Obj* kind = obj->GetComponent<Obj>();
    movingObjName = kind ? kind->objName : std::string();
    obj->transform()->SetParent(handParent.get());
    SetKinematic(obj, true);
    AudioManager::Play(&AudioManager::documanKeep, 0.6f, 0.0f);
}

// Ends the drag in one of three ways: over something without Papers the document is laid down; a
// stamped passport or any other paper is given; an unstamped passport is laid down with a
// reminder.
void DragDropScript::Release(eng::GameObject* over) {
    if (TipsManagersForDesk* tips = Tips()) tips->CloseDragDocumantTips();
    dragBool = false;
    dragged_ = false;
    if (!over || !over->GetComponent<Papers>()) {
        LetGo();
        AudioManager::Play(&AudioManager::documanDrop, 0.6f, 0.0f);
        return;
    }
    const Passport* passport = targetObj->GetComponent<Passport>();
    if (!passport || passport->approved || passport->denied) {
        // The count drops once for each paper given, and only on this path, so a document that is
        // laid down still counts as outstanding.
        --over->GetComponent<Papers>()->papersCount;
        GiveTargetObject(over);
        return;
    }
    LetGo();
    AudioManager::Play(&AudioManager::documanDrop, 0.6f, 0.0f);
    // The reminder needs both a word in the chosen language and a talk panel; without either, the
    // passport is just laid down.
    if (auto text = shell::Word("desk.thought.forgotstamp"))
        if (TalkPanel* talk = TalkPanel::Instance.get()) talk->Talk(std::move(*text), 0.2f);
}

void DragDropScript::LetGo() {
    eng::GameObject* obj = targetObj.get();
    if (PlayerDeskController* desk = playerDeskController.get(); obj && desk) {
        // The desk lays it down where it is now. Without a desk controller, the branch below
        // reverses the parent, collider and body changes itself.
        desk->LayDown(*obj, obj->transform()->position());
    } else if (obj) {
        obj->transform()->SetParent(nullptr);
        SetCollider(obj, true);
        SetKinematic(obj, false);
    }
    Clear();
}

void DragDropScript::Clear() {
    // An empty targetObj is what lets Update start the next drag.
    targetObj = nullptr;
    movingObjName.clear();
}

// A passport sets the receiver's ruling and returns early, so the deal part below is reached only
// by other papers.
void DragDropScript::GiveTargetObject(eng::GameObject* citizen) {
    eng::GameObject* obj = targetObj.get();
    if (!obj) return;
    Immigrant* receiver = citizen->GetComponent<Immigrant>();
    if (const Passport* passport = obj->GetComponent<Passport>()) {
        if (!passport->approved && !passport->denied) {
            AudioManager::Play(&AudioManager::documanDrop, 0.6f, 0.0f);
            return;
        }
        if (!receiver) return;
        AudioManager::Play(&AudioManager::documanGive, 0.6f, 0.0f);
        // Approval is tested first, so a passport carrying both marks lets the citizen through.
        if (passport->approved) {
            receiver->SetEnumAccess();
        } else {
            Quests* deals = quests.get();
            const std::string& country = passport->_country;
            // Each deal is checked by itself and pays kQuestPay for a denied passport of its
            // country, whether or not the denial was the correct ruling. The match is exact:
            // "Soshi" pays, "SoShi" does not.
            if (deals && deals->racistGeneralQuest && Written(country, {"Soshi", "SOSHI", "soshi"}))
                QuestPay("Soshi Citizen Denied You give 5 grevne");
            if (deals && deals->medicQuest && Written(country, {"Yeleshi", "YELESHI", "yeleshi"}))
                QuestPay("Yeleshi Citizen Denied You give 5 grevne");
            receiver->SetEnumReject();
        }
        // Comes after the last use of passport and country, since both point into this object.
        eng::Destroy(obj);
        Clear();
        return;
    }

    eng::Destroy(obj);
    Clear();
    AudioManager::Play(&AudioManager::documanGive, 0.6f, 0.0f);
    ImmigrantManager* queue = immigrantManager_.get();
    Immigrant* active = queue ? queue->activeImmigrant.get() : nullptr;
    // The deal belongs to the queue's active citizen, so that one is tested for Spy; for anybody
    // else, giving the paper back is all that happens.
    if (!active || !active->GetComponent<Spy>()) return;
    // He came for the deal, not the border: whatever he gets back, he goes.
    if (receiver) receiver->SetEnumReject();
    const Quest* deal = active->GetComponent<Quest>();
    Quests* deals = quests.get();
    // A Spy without a Quest has already been sent away by now, but no deal is recorded.
    if (!deal) return;
    if (deal->questName == "racistgeneral") {
        // Stored in the prefs to be kept, and set on the live Quests too, so the next denied
        // passport of that country pays at once.
        eng::Prefs::SetInt(shell::keys::kRacistGeneral, shell::kYes);
        if (deals) deals->racistGeneralQuest = true;
    } else if (deal->questName == "medic") {
        eng::Prefs::SetInt(shell::keys::kMedic, shell::kYes);
        if (deals) deals->medicQuest = true;
    }
}
