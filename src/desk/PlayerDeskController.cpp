/*
 * Drives the officer's two hands at the desk: a ray finds the thing he points at, the use row for
 * that thing says what can be done, and input takes, drops or stamps. Update casts the ray and
 * keeps hit and ray_, which PressStamp, Stamped and DropDocument read later. A stamp or key
 * reaches the hand in two steps, Reach now and a delayed call after it, with takedLimiter_ set in
 * between. A document goes into a hand at once and Comparison is told of it, so a hand has to be
 * emptied through EmptyHand to keep the two in step.
 */
#include "desk/PlayerDeskController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "desk/Comparison.h"
#include "desk/FieldMarker.h"
#include "desk/ItemInfo.h"
#include "desk/TipsManagersForDesk.h"
#include "desk/TooltipForDesk.h"
#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "shell/AudioManager.h"
#include "shell/Crosshair.h"
#include "shell/LookedAt.h"
#include "shell/PutDown.h"
#include "shell/Shift.h"
#include "shell/UseRows.h"

ENG_REGISTER(PlayerDeskController)

namespace {
using Rows = shell::UseRows<PlayerDeskController>;
}  // namespace

void PlayerDeskController::Reflect(eng::ComponentBuilder<PlayerDeskController>& b) {
    b.Field("cam", &PlayerDeskController::cam)
        .Field("hit", &PlayerDeskController::hit)
        .Field("layer", &PlayerDeskController::layer)
        .Field("deskInfoText", &PlayerDeskController::deskInfoText)
        .Field("approvedStamp", &PlayerDeskController::approvedStamp)
        .Field("deniedStamp", &PlayerDeskController::deniedStamp)
        .Field("gunKey", &PlayerDeskController::gunKey)
        .Field("handAnim", &PlayerDeskController::handAnim)
        .Field("movingStampName", &PlayerDeskController::movingStampName)
        .Field("movingHandObjName", &PlayerDeskController::movingHandObjName)
        .Field("handDropPos", &PlayerDeskController::handDropPos)
        .Field("paperRest", &PlayerDeskController::paperRest)
        .Field("approvedStampTemplate", &PlayerDeskController::approvedStampTemplate)
        .Field("deniedStampTemplate", &PlayerDeskController::deniedStampTemplate)
        .Field("gunKeyTemplate", &PlayerDeskController::gunKeyTemplate)
        .Field("p_approved", &PlayerDeskController::p_approved)
        .Field("p_denied", &PlayerDeskController::p_denied)
        .Field("takeItemPos", &PlayerDeskController::takeItemPos)
        .Field("takeItemPos2", &PlayerDeskController::takeItemPos2)
        .Field("movingObjName", &PlayerDeskController::movingObjName)
        .Field("movingObjName2", &PlayerDeskController::movingObjName2)
        .Field("movingObj", &PlayerDeskController::movingObj)
        .Field("movingObj2", &PlayerDeskController::movingObj2)
        .Field("comparision", &PlayerDeskController::comparision)
        .Field("sniperScope", &PlayerDeskController::sniperScope)
        .Field("deskCamera", &PlayerDeskController::deskCamera)
        .Field("computerCamera", &PlayerDeskController::computerCamera)
        .Field("computer", &PlayerDeskController::computer)
        .HandleByName<"ImmigrantManager">("immigrantManager",
                                          &PlayerDeskController::immigrantManager)
        .Field("bootScreen", &PlayerDeskController::bootScreen)
        .Field("computerUIscreen", &PlayerDeskController::computerUIscreen)
        .HandleByName<"WorkDeskManager">("workDeskManager", &PlayerDeskController::workDeskManager)
        .HandleByName<"EscapeManager">("escapeManager", &PlayerDeskController::escapeManager)
        .Field("approvedStampPos", &PlayerDeskController::approvedStampPos)
        .Field("deniedStampPos", &PlayerDeskController::deniedStampPos)
        .Field("_approvedStampPlaceHolder", &PlayerDeskController::_approvedStampPlaceHolder)
        .Field("_deniedStampPlaceHolder", &PlayerDeskController::_deniedStampPlaceHolder)
        .Field("hand2Icon", &PlayerDeskController::hand2Icon)
        .Field("supervisionON", &PlayerDeskController::supervisionON)
        .Field("supervisionOFF", &PlayerDeskController::supervisionOFF)
        .Field("touchpanel", &PlayerDeskController::touchpanel)
        .Field("xpLoadingScreen", &PlayerDeskController::xpLoadingScreen)
        .Method("Stamped", &PlayerDeskController::Stamped)
        .Method("StampDelay", &PlayerDeskController::StampDelay)
        .Method("TakeStamp", &PlayerDeskController::TakeStamp)
        .Method("TakeGunKey", &PlayerDeskController::TakeGunKey)
        .Method("BootComputer", &PlayerDeskController::BootComputer)
        .Method("OpenComputer", &PlayerDeskController::OpenComputer)
        .Method("DropGunKey", &PlayerDeskController::DropGunKey)
        .Method("DropAllItems", &PlayerDeskController::DropAllItems)
        .Method("RestartStamp", &PlayerDeskController::RestartStamp);
}

namespace {

void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& g) {
    eng::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}

void Trigger(const eng::Ref<eng::Animator>& a, const char* name) {
    if (eng::Animator* x = a.get()) x->SetTrigger(name);
}

void SetBool(const eng::Ref<eng::Animator>& a, const char* name, bool v) {
    if (eng::Animator* x = a.get()) x->SetBool(name, v);
}

TipsManagersForDesk* Tips() {
    return TipsManagersForDesk::Instance.get();
}

// The desk top counts as paper too, so a stamp can also be pressed on the bare table.
bool Paper(const eng::GameObject* g) {
    return g && (g->CompareTag("paper") || g->CompareTag("table"));
}

}  // namespace

void PlayerDeskController::Start() {
    myCam_ = GetComponent<eng::Camera>();
    // cam gives the ray and may be set in content; myCam_ is kept apart because Update tells by it
    // whether the desk view is on.
    if (!cam) cam = myCam_;
}

bool PlayerDeskController::Sniping() const {
    return Shown(sniperScope);
}
bool PlayerDeskController::ComputerView() const {
    return Shown(computerCamera);
}

bool PlayerDeskController::PointerAims() const {
    return !eng::TouchControls::Shown();
}

bool PlayerDeskController::ClickedOnDesk(eng::Vec2 at, const eng::GameObject* looked) const {
    if (!eng::Input::GetMouseButtonDown(0)) return false;
    // Not a click on one of the interface's buttons; the desk's own look pad
    // under the whole screen is the desk, and so are the field buttons of a
    // document lying on the desk (its fields are marked once it is in a hand).
    const eng::EventSystem* es = eng::EventSystem::current();
    const eng::GameObject* over = es ? es->ElementAt(at) : nullptr;
    // With nothing of the interface under the pointer, or no event system at all, the click goes
    // to the desk.
    if (!over) return true;
    const eng::GameObject* pad = touchpanel.get();
    if (pad && over->transform()->IsChildOf(pad->transform())) return true;
    return looked && !Holds(looked) && over->transform()->IsChildOf(looked->transform());
}

bool PlayerDeskController::HandsFree() const {
    // takedLimiter_ is set from Reach until the stamp or key is in the hand. Things already held
    // are not looked at here.
    return !takedLimiter_ && !Sniping();
}

void PlayerDeskController::Prompt(std::optional<std::string> text) {
    if (!text) return;
    if (TooltipForDesk* t = TooltipForDesk::Instance.get()) t->ShowTooltip(std::move(*text));
}

void PlayerDeskController::Update() {
    // Read before the duty check, so the mode can be switched away from the desk too.
    if (eng::Input::GetButtonDown("supervision")) {
        supervisionMode_ = !supervisionMode_;
        Show(supervisionOFF, !supervisionMode_);
        Show(supervisionON, supervisionMode_);
        Show(touchpanel, !supervisionMode_);
    }

    eng::Camera* mine = myCam_.get();
    eng::Camera* c = cam.get();
    shell::LookedAt& event = shell::LookedAt::Desk();
    if (!mine || !mine->isActiveAndEnabled() || !shell::Shift::OnDuty() || !c) {
        // Away from the desk the hands look at nothing.
        event.Change(nullptr, false);
        return;
    }

    // With the keys and the mouse the desk ray goes through the pointer; with
    // the touch controls, through the centre of the view.
    const bool byPointer = PointerAims();
    const eng::Vec2 at = eng::Input::mousePosition();
    const eng::Ray ray = byPointer
                             ? c->ScreenPointToRay(at)
                             : eng::Ray{c->transform()->position(), c->transform()->forward()};
    // Cleared first, so that a ray that meets nothing leaves no object from the frame before for
    // PressStamp to stamp.
    hit = {};
    ray_ = ray;
    eng::GameObject* looked = nullptr;
    if (eng::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, layer))
        looked = hit.gameObject();
    // Worked out before Look, which reads it as the "hand" input. With the touch controls it stays
    // false, and only the named buttons act.
    clicked_ = byPointer && ClickedOnDesk(at, looked);
    if (looked) {
        Look(looked);
    } else {
        event.Change(nullptr, false);
        if (eng::Text* t = deskInfoText.get()) t->text.clear();
        Show(hand2Icon, false);
    }

    if (eng::Input::GetButtonDown("quit")) {
        // Dropping comes before the stamp input is read: with both in one frame the stamp is
        // already out of the hand and PressStamp does nothing.
        if (!movingStampName.empty()) DropStamp();
        if (!movingHandObjName.empty()) DropKey(true);
    }
    // A left click with a stamp in hand presses it on the paper under it.
    if (eng::Input::GetButtonDown("stamp") || (clicked_ && !movingStampName.empty())) PressStamp();
    if (eng::Input::GetButtonDown("drop3")) DropDocument();
}

void PlayerDeskController::Look(eng::GameObject* looked) {
    const Rows::Row* row = Rows::Game().Find(*looked);
    // Listeners learn both what is looked at and whether the hands have a row for it. A thing
    // without a row can still be named below, but gets no prompt and no use.
    shell::LookedAt::Desk().Change(looked, row != nullptr);

    // The hand marker and the label of a desk thing.
    const Crosshair* mark = looked->GetComponent<Crosshair>();
    const bool deskItem = mark && mark->deskItem;
    Show(hand2Icon, deskItem && !ComputerView());
    if (ItemInfo* info = looked->GetComponent<ItemInfo>()) {
        // A desk thing, or a thing the hands can use (a document), is named.
        if (deskItem || row)
            if (eng::Text* t = deskInfoText.get()) t->text = info->Shown();
    } else if (eng::Text* t = deskInfoText.get()) {
        t->text.clear();
    }

    if (!row) return;
    shell::UseOffer offer;
    if (row->offer) offer = row->offer(*this, *looked);
    Prompt(std::move(offer.prompt));
    // A left click is "hand", but not while a stamp is in hand: then it stamps.
    const bool hand = eng::Input::GetButtonDown("hand") || (clicked_ && movingStampName.empty());
    // The offer was made in this same frame, so its usable flag is what keeps use from running
    // when the hands may not act, as on a document already held.
    if (row->use && offer.usable && hand) row->use(*this, *looked);
}

void PlayerDeskController::Reach(eng::GameObject& thing, void (PlayerDeskController::*taken)()) {
    // The desk object is destroyed after kRemoveTime, and after kTakeTime the method given as
    // taken shows the hand's own copy. That method has to clear takedLimiter_, as TakeStamp and
    // TakeGunKey do, or HandsFree would stay false.
    takedLimiter_ = true;
    Trigger(handAnim, "take");
    Invoke(taken, kTakeTime);
    eng::Destroy(&thing, kRemoveTime);
    AudioManager::Play(&AudioManager::take, 0.5f, 0.5f);
}

void PlayerDeskController::ReachForStamp(eng::GameObject& deskStamp, std::string stampName) {
    // The delayed TakeStamp has no parameters, so the name waits in this field until then.
    takingStampName_ = std::move(stampName);
    Reach(deskStamp, &PlayerDeskController::TakeStamp);
    if (TipsManagersForDesk* tips = Tips()) {
        tips->OpenDropItemTips();
        tips->OpenStampTips();
    }
}

void PlayerDeskController::ReachForKey(eng::GameObject& key) {
    Reach(key, &PlayerDeskController::TakeGunKey);
}

bool PlayerDeskController::Holds(const eng::GameObject* doc) const {
    // The null test matters: an empty hand would otherwise compare equal to a null document.
    return doc && (movingObj.get() == doc || movingObj2.get() == doc);
}

int PlayerDeskController::TakeDocument(eng::GameObject* doc) {
    if (!doc || Holds(doc)) return 0;
    // A hand is free only when both its name and its object are empty. The result is the hand
    // used: 1 if the first is free, 2 if only the second is, and 0 when both are full or the
    // document is null or already held.
    if (movingObjName.empty() && !movingObj) {
        TakeDocument(doc, 1);
        return 1;
    }
    if (movingObjName2.empty() && !movingObj2) {
        TakeDocument(doc, 2);
        return 2;
    }
    return 0;
}

void PlayerDeskController::TakeDocument(eng::GameObject* doc, int handNo) {
    AudioManager::Play(&AudioManager::documanTake, 0.6f, 0.0f);
    eng::Transform* at = (handNo == 1 ? takeItemPos : takeItemPos2).get();
    (handNo == 1 ? movingObj : movingObj2) = doc;
    if (at) doc->transform()->SetParent(at);
    // Kinematic, so that gravity does not pull the document out of the hand it now belongs to.
    if (auto* body = doc->GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    if (at) doc->transform()->SetPositionAndRotation(at->position(), at->rotation());
    const ItemInfo* info = doc->GetComponent<ItemInfo>();
    // The hand keeps the stored itemInfo and not the translation from Shown, because the game
    // knows the document by that name.
    std::string label = info ? info->itemInfo : std::string();
    Comparison* cmp = comparision.get();
    if (handNo == 1) {
        movingObjName = label;
        if (cmp) cmp->handObj1 = doc;
    } else {
        if (cmp) cmp->handObj2 = doc;
        movingObjName2 = label;
    }
    if (TipsManagersForDesk* tips = Tips()) tips->OpenDocumantTips();
}

void PlayerDeskController::DropDocument() {
    if (supervisionMode_) return;
    // The desk top where the ray meets it, through the papers held up
    // before the eyes: they are in the way of the view, not of the hand.
    std::optional<eng::Vec3> onto;
    // Held papers are passed over and the first other thing decides, which relies on the hits
    // coming nearest first. Unless that thing is the table, onto stays empty and the document
    // remains in the hand.
    for (const eng::RaycastHit& h :
         eng::Physics::RaycastAll(ray_.origin, ray_.direction, kRayLength, layer)) {
        const eng::GameObject* g = h.gameObject();
        if (g && Holds(g)) continue;
        if (g && g->CompareTag("table")) onto = h.point;
        break;
    }
    if (!onto) return;
    // With both hands full the second is emptied now and the first needs another drop.
    const bool second = static_cast<bool>(movingObj2);
    eng::GameObject* doc = second ? movingObj2.get() : movingObj.get();
    if (!doc) return;
    AudioManager::Play(&AudioManager::documanDrop, 0.6f, 0.0f);
    LayDown(*doc, *onto);
    EmptyHand(second ? 2 : 1);
}

void PlayerDeskController::LayDown(eng::GameObject& doc, eng::Vec3 above) {
    eng::Transform* t = doc.transform();
    t->SetParent(nullptr);
    // The desk top straight below, under whatever papers already lie there.
    const eng::GameObject* top = nullptr;
    eng::Vec3 at;
    // The ray starts 1 above the given point and is 2.5 long, so it finds a table down to 1.5
    // below that point. Papers on the way, the dropped one included, are skipped because they lack
    // the table tag.
    for (const eng::RaycastHit& h :
         eng::Physics::RaycastAll(above + eng::Vec3{0, 1.0f, 0}, {0, -1, 0}, 2.5f)) {
        const eng::GameObject* g = h.gameObject();
        if (g && g->CompareTag("table")) {
            top = g;
            at = h.point;
            break;
        }
    }
    const eng::Transform* rest = paperRest.get();
    if (top) {
        // Flat, its writing the right way up for the officer.
        t->SetPositionAndRotation(at + eng::Vec3{0, 0.02f, 0}, top->transform()->rotation());
    } else if (rest) {
        t->SetPositionAndRotation(rest->position(), rest->rotation());
    } else {
        t->SetPosition(above);
    }
    if (auto* c = doc.GetComponent<eng::Collider>()) c->SetEnabled(true);
    if (auto* body = doc.GetComponent<eng::Rigidbody>()) {
        // Physics takes over again, with both speeds set to zero so that the document settles
        // where it was laid instead of carrying on an earlier motion.
        body->isKinematic = false;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void PlayerDeskController::EmptyHand(int handNo) {
    eng::GameObject* doc = (handNo == 2 ? movingObj2 : movingObj).get();
    // The marking is dropped while the document can still be reached through the hand. This method
    // does not move the document: placing it is the caller's part, as DropDocument does with
    // LayDown.
    if (FieldMarker* marks = Comparison::MarkingOf(doc)) marks->DropObj();
    Comparison* cmp = comparision.get();
    if (handNo == 2) {
        movingObj2 = nullptr;
        movingObjName2.clear();
        if (cmp) cmp->DropItemHand2();
    } else {
        movingObj = nullptr;
        movingObjName.clear();
        if (cmp) cmp->DropItemHand1();
    }
    // The tips stay open as long as the other hand still holds a document.
    if (!movingObj && !movingObj2)
        if (TipsManagersForDesk* tips = Tips()) tips->CloseDocumantTips();
}

void PlayerDeskController::LetGoOfDocument(const eng::GameObject* doc) {
    if (!doc) return;
    // Only the hand that holds this document is emptied, and a document in neither hand changes
    // nothing. The document stays where it is.
    if (movingObj.get() == doc) EmptyHand(1);
    if (movingObj2.get() == doc) EmptyHand(2);
}

void PlayerDeskController::PressStamp() {
    // A press needs a stamp in hand, no press still running and paper or table under the ray. The
    // mark itself comes kMarkTime later from Stamped, and StampDelay allows the next press after
    // kPressTime.
    if (movingStampName.empty() || stampDelay_ || !Paper(hit.gameObject())) return;
    stampDelay_ = true;
    Invoke(&PlayerDeskController::StampDelay, kPressTime);
    Trigger(handAnim, "stamp");
    Invoke(&PlayerDeskController::Stamped, kMarkTime);
    if (movingStampName == "approved")
        AudioManager::Play(&AudioManager::stamp2, 0.7f, 0.5f);
    else
        AudioManager::Play(&AudioManager::stamp, 1.0f, 0.5f);
}

void PlayerDeskController::StampDelay() {
    stampDelay_ = false;
}

void PlayerDeskController::Stamped() {
    // hit is read afresh, so the mark goes where the ray points now and not where it pointed at
    // the press. A stamp dropped in the meantime has left movingStampName empty, and then no mark
    // is made.
    eng::GameObject* onto = hit.gameObject();
    if (!Paper(onto)) return;
    const bool denied = movingStampName == "denied";
    const bool approved = movingStampName == "approved";
    if (!denied && !approved) return;
    eng::GameObject* markObj = eng::InstantiateTemplate(denied ? p_denied : p_approved);
    if (markObj) {
        markObj->transform()->SetPositionAndRotation(hit.point + eng::Vec3{0, 0.001f, 0},
                                                     eng::Quat::Euler(90, 0, -90));
        // Made a child of the paper so that it moves along with it, and so that KeepOnPaper can
        // shift it in the paper's own space.
        markObj->transform()->SetParent(onto->transform());
        KeepOnPaper(*markObj, *onto);
    }
    // A passport takes its verdict from the mark; other papers only bear it.
    onto->SendMessage(denied ? "Denied" : "Approved");
}

void PlayerDeskController::KeepOnPaper(eng::GameObject& mark, const eng::GameObject& paper) {
    // The inked slip is a world-space panel: its corners, in the paper's own
    // space, must lie on the paper's face; a mark pressed near an edge is
    // moved in by what would hang over (centred where it is wider).
    const auto* box = paper.GetComponent<eng::BoxCollider>();
    const auto* ink = mark.GetComponentInChildren<eng::Canvas>(true);
    if (!box || !ink) return;
    const eng::Transform* pt = paper.transform();
    const eng::Vec2 half = ink->worldSize * 0.5f;
    // The limits start far outside, so the first corner replaces them.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // The mark is turned against the paper, so all four corners are brought into the
            // paper's space and the outermost values taken. The face lies in the paper's x and z,
            // which is why y is left out.
            const eng::Vec3 c = pt->InverseTransformPoint(
                ink->transform()->TransformPoint({sx * half.x, sy * half.y, 0}));
            lo[0] = std::min(lo[0], c.x), hi[0] = std::max(hi[0], c.x);
            lo[1] = std::min(lo[1], c.z), hi[1] = std::max(hi[1], c.z);
        }
    const float centre[2] = {box->center.x, box->center.z};
    const float extent[2] = {box->size.x * 0.5f, box->size.z * 0.5f};
    float shift[2] = {0, 0};
    for (int a = 0; a < 2; ++a) {
        // Axis 0 is x and axis 1 is z. On a paper from -0.10 to 0.10, ink from 0.05 to 0.13 hangs
        // over by 0.03: the shift is 0.10 - 0.13 = -0.03, and the ink ends up from 0.02 to 0.10.
        const float min = centre[a] - extent[a], max = centre[a] + extent[a];
        if (hi[a] - lo[a] >= max - min)
            shift[a] = centre[a] - (lo[a] + hi[a]) * 0.5f;
        else if (lo[a] < min)
            shift[a] = min - lo[a];
        else if (hi[a] > max)
            shift[a] = max - hi[a];
    }
    eng::Transform* mt = mark.transform();
    // The shift was measured in the paper's space, and the mark's local position is in that space
    // only because Stamped has already made it the paper's child.
    mt->SetLocalPosition(mt->localPosition() + eng::Vec3{shift[0], 0, shift[1]});
}

void PlayerDeskController::TakeStamp() {
    // The desk stamp's name becomes the shorter one that PressStamp, Stamped and DropStamp compare
    // with. An unknown name puts nothing in the hand, yet the limiter is still released below.
    if (takingStampName_ == "approvedstamp") {
        SetBool(handAnim, "approved", true);
        movingStampName = "approved";
        Show(approvedStamp, true);
    } else if (takingStampName_ == "deniedstamp") {
        SetBool(handAnim, "denied", true);
        movingStampName = "denied";
        Show(deniedStamp, true);
    }
    takingStampName_.clear();
    takedLimiter_ = false;
}

void PlayerDeskController::TakeGunKey() {
    SetBool(handAnim, "gunkey", true);
    movingHandObjName = "gunkey";
    Show(gunKey, true);
    takedLimiter_ = false;
}

void PlayerDeskController::BootComputer() {
    Show(bootScreen, false);
    Show(xpLoadingScreen, true);
    Invoke(&PlayerDeskController::OpenComputer, kLoadingTime);
}

void PlayerDeskController::OpenComputer() {
    // The loading screen goes off only here, kLoadingTime after BootComputer. The computer is then
    // found by its type name, so renaming that type would leave its screen unlit.
    Show(xpLoadingScreen, false);
    Show(computerUIscreen, true);
    // The computer lights its own screen.
    if (eng::GameObject* pcObj = computer.get())
        for (eng::Behaviour* c : pcObj->GetComponentsInChildren<eng::Behaviour>(true))
            if (c->Type().name == "Computer") c->CallMethod("ComputerBlueRenderer");
}

void PlayerDeskController::DropStamp() {
    if (movingStampName.empty()) return;
    SetBool(handAnim, "approved", false);
    SetBool(handAnim, "denied", false);
    const bool approved = movingStampName == "approved";
    Show(approved ? approvedStamp : deniedStamp, false);
    // A new stamp is made from the template, because Reach destroyed the one that stood on the
    // desk. Its reference is kept as the place holder, which RestartStamp uses to bring it home.
    eng::GameObject* placed =
        eng::InstantiateTemplate(approved ? approvedStampTemplate : deniedStampTemplate);
    // Each stamp has its side of the drop place, so the two never stack.
    if (placed && handDropPos)
        placed->transform()->SetPositionAndRotation(
            handDropPos->TransformPoint({approved ? -kStampDropSide : kStampDropSide, 0, 0}),
            eng::Quat::Identity());
    (approved ? _approvedStampPlaceHolder : _deniedStampPlaceHolder) = placed;
    movingStampName.clear();
    AudioManager::Play(&AudioManager::drop, 0.5f, 0.3f);
    CloseItemTips();
}

void PlayerDeskController::DropKey(bool sound) {
    if (movingHandObjName.empty()) return;
    if (movingHandObjName == "gunkey") {
        Show(gunKey, false);
        // As with the stamps, the key on the desk was destroyed when taken, so a new one is made
        // to lie there.
        eng::GameObject* key = eng::InstantiateTemplate(gunKeyTemplate);
        if (key && handDropPos)
            key->transform()->SetPosition(handDropPos->TransformPoint({0, 0, kKeyDropBehind}));
        // Whoever keeps track of the key (the runaways' locker) hears where it lies.
        if (key) shell::PutDownAtTheDesk().Raise(*key);
        movingHandObjName.clear();
        SetBool(handAnim, "gunkey", false);
    }
    if (sound) AudioManager::Play(&AudioManager::drop, 0.5f, 0.3f);
}

void PlayerDeskController::CloseItemTips() {
    if (TipsManagersForDesk* tips = Tips()) {
        tips->CloseDropItemTips();
        tips->CloseStampTips();
    }
}

void PlayerDeskController::DropGunKey() {
    // Takes the gun key away without the drop sound and leaves a stamp in hand alone.
    if (movingHandObjName == "gunkey") DropKey(false);
}

void PlayerDeskController::DropAllItems() {
    DropStamp();
    DropKey(true);
    // DropStamp closes the tips only when a stamp was held, and DropKey does not touch them, so
    // they are closed here in either case.
    CloseItemTips();
}

// Moves home the stamps lying on the desk, as kept by DropStamp; one still in the hand is not
// touched, so ImmigrantManager drops everything first. Only the position is set, and the rotation
// stays as it was.
void PlayerDeskController::RestartStamp() {
    // A desk stamp taken a moment ago is gone: there is nothing to bring home.
    if (eng::GameObject* s = _approvedStampPlaceHolder.get();
        s && !s->IsDestroying() && approvedStampPos)
        s->transform()->SetPosition(approvedStampPos->position());
    if (eng::GameObject* s = _deniedStampPlaceHolder.get();
        s && !s->IsDestroying() && deniedStampPos)
        s->transform()->SetPosition(deniedStampPos->position());
    CloseItemTips();
}
