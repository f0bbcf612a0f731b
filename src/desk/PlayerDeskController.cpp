/*
 * Casts a ray each frame while the desk is in use and turns what it meets into highlights, labels,
 * prompts and, on a key press, actions. Update stores the result in hit, passes the object to
 * Look, then handles the put-down, stamp and document keys. Taking a stamp or the key has two
 * stages: Look starts the animation and a timer, then TakeStamp or TakeGunKey fills the hand, with
 * takedLimiter_ set in between. Documents go at once into one of two hands, which EmptyHand
 * clears. The delayed Stamped reads hit afresh when its timer ends.
 */
#include "desk/PlayerDeskController.h"

#include <array>
#include <utility>

#include "desk/Comparison.h"
#include "desk/Computer.h"
#include "desk/Crosshair.h"
#include "desk/FieldMarker.h"
#include "desk/ImmigrantManager.h"
#include "desk/ItemInfo.h"
#include "desk/Obj.h"
#include "desk/Passport.h"
#include "desk/Stamp.h"
#include "desk/TipsManagersForDesk.h"
#include "desk/TooltipForDesk.h"
#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "world/EscapeManager.h"

ENG_REGISTER(PlayerDeskController)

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
        .Field("immigrantManager", &PlayerDeskController::immigrantManager)
        .Field("bootScreen", &PlayerDeskController::bootScreen)
        .Field("computerUIscreen", &PlayerDeskController::computerUIscreen)
        .Field("workDeskManager", &PlayerDeskController::workDeskManager)
        .Field("escapeManager", &PlayerDeskController::escapeManager)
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

// An unset or vanished object is skipped, so callers pass scene references without checking them.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

// Asks about the whole hierarchy: an object that is on under a hidden parent counts as not shown.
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

// The banknotes on the desk and what each is worth.
constexpr std::array<std::pair<const char*, int>, 3> kMoney = {
    {{"5grevne", 5}, {"10grevne", 10}, {"20grevne", 20}}};

// How some documents sit in each hand: local position, then Euler angles.
struct HoldPose {
    // Compared with Obj::objName. A kind with no row keeps the position and rotation of the hand's
    // anchor.
    const char* kind;
    // 1 is the hand at takeItemPos, 2 the one at takeItemPos2.
    int hand;
    eng::Vec3 position;
    eng::Vec3 rotation;
};
// The values are relative to the hand's anchor, and each kind listed has one row per hand because
// the two anchors need different offsets.
constexpr std::array<HoldPose, 6> kHoldPoses = {{
    {"additionalentrypermit", 1, {-0.3113f, -0.2086f, 0.0163f}, {-76.742f, 87.724f, 89.299f}},
    {"diplomatpermit", 1, {-0.0737f, -0.2761f, 0.0178f}, {267.59f, -89.136f, -93.825f}},
    {"scp", 1, {0.0757f, -0.2655f, 0.15f}, {-81.351f, -63.87f, -109.728f}},
    {"additionalentrypermit", 2, {-0.14f, -0.316f, -0.086f}, {-102.506f, 86.316f, 90.743f}},
    {"diplomatpermit", 2, {0.0775f, -0.2674f, -0.0632f}, {-85.485f, 167.811f, 12.153f}},
    {"scp", 2, {0.1957f, -0.2321f, 0.1072f}, {-89.269f, -0.001f, -177.306f}},
}};

// Null when the scene has no tips manager, so every caller tests the result.
TipsManagersForDesk* Tips() {
    return TipsManagersForDesk::Instance.get();
}

// The desk's prompts, in key order of the languages.
constexpr shell::Texts8 kTakeStamp = {"Press E to take the stamp.",
                                      "按E取印章。",
                                      "Нажмите E, чтобы взять печать.",
                                      "Presiona E para tomar el sello.",
                                      "Drücke E, um den Stempel zu nehmen.",
                                      "Pressione E para pegar o carimbo.",
                                      "Appuyez sur E pour prendre le tampon.",
                                      "Mührü almak için E'ye basın."};
// Shown from the moment the computer starts booting; until then kStartComputer is used.
constexpr shell::Texts8 kUseComputer = {
    "Press E to access the computer.",           "按E访问计算机。",
    "Нажмите E, чтобы сесть за компьютер.",      "Presiona E para usar la computadora.",
    "Drücke E, um den Computer zu benutzen.",    "Pressione E para usar o computador.",
    "Appuyez sur E pour utiliser l'ordinateur.", "Bilgisayarı kullanmak için E'ye basın."};
constexpr shell::Texts8 kStartComputer = {"Press E to open the computer.",
                                          "按E打开计算机。",
                                          "Нажмите E, чтобы включить компьютер.",
                                          "Presiona E para encender la computadora.",
                                          "Drücke E, um den Computer einzuschalten.",
                                          "Pressione E para ligar o computador.",
                                          "Appuyez sur E pour allumer l'ordinateur.",
                                          "Bilgisayarı açmak için E'ye basın."};
constexpr shell::Texts8 kTakeKey = {"Press E to take the key.",
                                    "按E键取钥匙。",
                                    "Нажмите E, чтобы взять ключ.",
                                    "Presiona E para tomar la llave.",
                                    "Drücke E, um den Schlüssel zu nehmen.",
                                    "Pressione E para pegar a chave.",
                                    "Appuyez sur E pour prendre la clé.",
                                    "Anahtarı almak için E'ye basın."};
constexpr shell::Texts8 kCallNext = {"Press E to call the next citizen.",
                                     "按E拨打下一位公民。",
                                     "Нажмите E, чтобы вызвать следующего гражданина.",
                                     "Presiona E para llamar al siguiente ciudadano.",
                                     "Drücke E, um den nächsten Bürger aufzurufen.",
                                     "Pressione E para chamar o próximo cidadão.",
                                     "Appuyez sur E pour appeler le citoyen suivant.",
                                     "Sıradaki vatandaşı çağırmak için E'ye basın."};
constexpr shell::Texts8 kTakeMoney = {
    "Press E to take the money.",           "按E拿钱。",
    "Нажмите E, чтобы взять деньги.",       "Presiona E para tomar el dinero.",
    "Drücke E, um das Geld zu nehmen.",     "Pressione E para pegar o dinheiro.",
    "Appuyez sur E pour prendre l'argent.", "Parayı almak için E'ye basın."};
constexpr shell::Texts8 kTakeDocument = {
    "Press E to take the document.",           "按E获取文档。",
    "Нажмите E, чтобы взять документ.",        "Presiona E para tomar el documento.",
    "Drücke E, um das Dokument zu nehmen.",    "Pressione E para pegar o documento.",
    "Appuyez sur E pour prendre le document.", "Belgeyi almak için E'ye basın."};

// The surfaces a stamp can be pressed on. The table takes a mark as well, but a ruling is recorded
// only if the object has a Passport.
bool Paper(const eng::GameObject* g) {
    return g && (g->CompareTag("paper") || g->CompareTag("table"));
}

}  // namespace

// myCam_ decides whether the desk is in use, while cam is the one the ray leaves from. They are
// the same camera unless content sets cam.
void PlayerDeskController::Start() {
    myCam_ = GetComponent<eng::Camera>();
    if (!cam) cam = myCam_;
}

bool PlayerDeskController::Sniping() const {
    return Shown(sniperScope);
}
bool PlayerDeskController::ComputerView() const {
    return Shown(computerCamera);
}

// When Pick yields no text, the tooltip is left alone. Look calls this on every frame the object
// stays in view, not just on the first.
void PlayerDeskController::Prompt(const shell::Texts8& texts) {
    std::optional<std::string> text = shell::Pick(texts);
    if (!text) return;
    if (TooltipForDesk* t = TooltipForDesk::Instance.get()) t->ShowTooltip(std::move(*text));
}

void PlayerDeskController::Update() {
    // Handled before the checks below, so the mode can be switched even while the desk is not in
    // use. The ON object is shown with the mode, the OFF object and the touch panel without it.
    if (eng::Input::GetButtonDown("supervision")) {
        supervisionMode_ = !supervisionMode_;
        Show(supervisionOFF, !supervisionMode_);
        Show(supervisionON, supervisionMode_);
        Show(touchpanel, !supervisionMode_);
    }

    eng::Camera* mine = myCam_.get();
    WorkDeskManager* work = workDeskManager.get();
    // Past this point the camera on this object must be enabled and isWork set. Otherwise no ray
    // is cast, no desk key is read, and hit keeps its last value.
    if (!mine || !mine->isActiveAndEnabled() || !work || !work->isWork) return;
    eng::Camera* c = cam.get();
    if (!c) return;

    // Emptied before the cast so that a miss leaves no object behind for the stamp and drop steps,
    // which test hit.gameObject().
    hit = {};
    if (eng::Physics::Raycast(c->transform()->position(), c->transform()->forward(), hit,
                              kRayLength, layer)) {
        if (eng::GameObject* looked = hit.gameObject()) Look(looked);
    } else {
        if (eng::Text* t = deskInfoText.get()) t->text.clear();
        Show(hand2Icon, false);
    }

    // Puts down the stamp and the key together if both are held. Documents stay in the hands; they
    // have their own key.
    if (eng::Input::GetButtonDown("quit")) {
        if (!movingStampName.empty()) DropStamp();
        if (!movingHandObjName.empty()) DropKey(true);
    }
    if (eng::Input::GetButtonDown("stamp")) PressStamp();
    if (eng::Input::GetButtonDown("drop3")) DropDocument();
}

// The blocks below are independent tests, not a chain of alternatives: an object that matches
// several gets all of their effects in this order. The hand key is read once and shared by them.
void PlayerDeskController::Look(eng::GameObject* looked) {
    const bool hand = eng::Input::GetButtonDown("hand");

    // Highlight.
    Crosshair* mark = looked->GetComponent<Crosshair>();
    const bool deskItem = mark && mark->deskItem;
    if (deskItem) {
        if (eng::Outline* o = mark->outline.get()) o->SetEnabled(true);
        // In the computer view the hand icon would lie over the screen's picture, so it stays off
        // there.
        Show(hand2Icon, !ComputerView());
    } else {
        Show(hand2Icon, false);
    }

    // Label.
    if (ItemInfo* info = looked->GetComponent<ItemInfo>()) {
        if (deskItem)
            if (eng::Text* t = deskInfoText.get()) t->text = info->Shown();
    } else if (eng::Text* t = deskInfoText.get()) {
        t->text.clear();
    }

    // A desk stamp.
    if (Stamp* s = looked->GetComponent<Stamp>()) {
        Prompt(kTakeStamp);
        // One stamp at a time: the hand must hold none, no other take may be in progress, and the
        // sniper scope must be closed.
        if (hand && movingStampName.empty() && !takedLimiter_ && !Sniping()) {
            // Set now and cleared by TakeStamp; without it, a second press during the animation
            // would start another take.
            takedLimiter_ = true;
            stamp_ = s;
            // The name is copied because the stamp on the desk is about to be destroyed, and
            // TakeStamp must still know which one was taken.
            takingStampName_ = s->stampName;
            Trigger(handAnim, "take");
            Invoke(&PlayerDeskController::TakeStamp, kTakeTime);
            eng::Destroy(looked, kRemoveTime);
            AudioManager::Play(&AudioManager::take, 0.5f, 0.5f);
            if (TipsManagersForDesk* tips = Tips()) {
                tips->OpenDropItemTips();
                tips->OpenStampTips();
            }
        }
    }

    // The computer.
    if (looked->CompareTag("computer")) {
        eng::GameObject* pcObj = computer.get();
        Computer* pc = pcObj ? pcObj->GetComponentInChildren<Computer>(true) : nullptr;
        ItemInfo* label = pcObj ? pcObj->GetComponent<ItemInfo>() : nullptr;
        // isOpen is set on the very first press, so from then on the computer counts as running,
        // even during the loading screen when bootScreen is already hidden.
        const bool running = Shown(bootScreen) || (pc && pc->isOpen);
        const bool named = shell::ChosenLanguage().has_value();
        if (running) {
            if (label && named) {
                // These stay in English because ItemInfo::Shown looks them up: "OS" becomes
                // "Computadora" in Spanish. The Chinese text travels in the second field.
                label->itemInfo = "OS";
                label->itemInfoCH = "计算机";
            }
            Prompt(kUseComputer);
        } else {
            if (label && named) {
                label->itemInfo = "Turn On";
                label->itemInfoCH = "打开";
            }
            Prompt(kStartComputer);
        }
        if (hand && !Sniping()) {
            // The first press boots the machine and leaves the player at the desk; a later press
            // opens its view.
            if (running) {
                Show(computerCamera, true);
                if (label) label->itemInfo.clear();
                // The Camera component is switched off, not its object, so other components there
                // go on working. If it is this object's own camera, Update stops at its early
                // return until the camera is enabled again.
                if (eng::GameObject* d = deskCamera.get())
                    if (auto* dc = d->GetComponent<eng::Camera>()) dc->SetEnabled(false);
                AudioManager::Play(&AudioManager::pcOn, 0.3f, 0.0f);
                if (TipsManagersForDesk* tips = Tips()) tips->OpenPcTips();
                Show(hand2Icon, false);
            } else {
                Show(bootScreen, true);
                // Starts a chain of two timers: BootComputer after kBootTime, then OpenComputer
                // after a further kLoadingTime.
                Invoke(&PlayerDeskController::BootComputer, kBootTime);
                if (pc) pc->isOpen = true;
                AudioManager::Play(&AudioManager::boot, 0.5f, 0.0f);
                eng::AudioSource* hum = pc ? pc->_audio.get() : nullptr;
                // Falls back to a source on the computer object itself when the Computer component
                // is absent or has none linked.
                if (!hum && pcObj) hum = pcObj->GetComponent<eng::AudioSource>();
                if (hum) {
                    hum->SetEnabled(true);
                    if (!hum->isPlaying()) hum->Play();
                }
            }
        }
    }

    // The gun key.
    if (looked->CompareTag("gunkey")) {
        Prompt(kTakeKey);
        // The key needs both the key slot and the stamp slot empty, whereas taking a stamp looks
        // only at the stamp slot.
        if (hand && movingHandObjName.empty() && !takedLimiter_ && !Sniping() &&
            movingStampName.empty()) {
            takedLimiter_ = true;
            Trigger(handAnim, "take");
            Invoke(&PlayerDeskController::TakeGunKey, kTakeTime);
            eng::Destroy(looked, kRemoveTime);
            AudioManager::Play(&AudioManager::take, 0.5f, 0.5f);
        }
    }

    // The next citizen.
    if (looked->CompareTag("next")) {
        Prompt(kCallNext);
        if (hand)
            if (ImmigrantManager* m = immigrantManager.get()) m->Next();
    }

    // Money.
    for (const auto& [tag, worth] : kMoney) {
        if (!looked->CompareTag(tag)) continue;
        Prompt(kTakeMoney);
        // A note already being destroyed pays nothing, so a single note cannot be counted twice.
        if (hand && !looked->IsDestroying()) {
            eng::Destroy(looked);
            // Added to the saved sum: with 35 stored, a "10grevne" note leaves 45. A missing entry
            // in kMoney would mean the note is neither prompted for nor taken.
            eng::Prefs::SetInt("money", eng::Prefs::GetInt("money") + worth);
            AudioManager::Play(&AudioManager::winCoinSfx, 0.2f, 0.24f);
        }
    }

    // A document.
    if (looked->GetComponent<Obj>()) {
        Prompt(kTakeDocument);
        // A document already in a hand is not taken a second time.
        const bool held = movingObj.get() == looked || movingObj2.get() == looked;
        // The first hand is filled before the second, and with both full the press does nothing.
        // Name and object are both tested, since a document with an empty label leaves the name
        // empty while the hand is occupied.
        if (hand && !Sniping() && !held) {
            if (movingObjName.empty() && !movingObj)
                TakeDocument(looked, 1);
            else if (movingObjName2.empty() && !movingObj2)
                TakeDocument(looked, 2);
        }
    }
}

// handNo is 1 or 2; any other value would be treated as 2 here. The caller makes sure that hand is
// free, because its old content is overwritten without being put down.
void PlayerDeskController::TakeDocument(eng::GameObject* doc, int handNo) {
    AudioManager::Play(&AudioManager::documanTake, 0.6f, 0.0f);
    eng::Transform* at = (handNo == 1 ? takeItemPos : takeItemPos2).get();
    (handNo == 1 ? movingObj : movingObj2) = doc;
    if (at) doc->transform()->SetParent(at);
    // Physics must not pull the document out of the hand; DropDocument turns this off again.
    if (auto* body = doc->GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    // Follows SetParent so the document lands exactly on the anchor whatever its old position was,
    // and then moves with it.
    if (at) doc->transform()->SetPositionAndRotation(at->position(), at->rotation());
    const ItemInfo* info = doc->GetComponent<ItemInfo>();
    // The plain itemInfo is kept, not the translated text, so the name in the hand does not depend
    // on the language.
    std::string label = info ? info->itemInfo : std::string();
    Comparison* cmp = comparision.get();
    if (handNo == 1) {
        movingObjName = label;
        if (cmp) cmp->handObj1 = doc;
    } else {
        if (cmp) cmp->handObj2 = doc;
        movingObjName2 = label;
    }
    // Comes last because it replaces the pose set above. Without an anchor it is skipped, as local
    // values would then be measured from some unrelated parent.
    if (const Obj* kind = doc->GetComponent<Obj>(); kind && at)
        for (const HoldPose& p : kHoldPoses)
            if (p.hand == handNo && kind->objName == p.kind) {
                doc->transform()->SetLocalPosition(p.position);
                doc->transform()->SetLocalEulerAngles(p.rotation);
            }
    if (TipsManagersForDesk* tips = Tips()) tips->OpenDocumantTips();
}

void PlayerDeskController::DropDocument() {
    eng::GameObject* onto = hit.gameObject();
    // Documents can be put down on the table only, and not in supervision mode.
    if (supervisionMode_ || !onto || !onto->CompareTag("table")) return;
    // The second hand empties first: with both full, one press frees hand 2 and the next frees
    // hand 1.
    const bool second = static_cast<bool>(movingObj2);
    eng::GameObject* doc = second ? movingObj2.get() : movingObj.get();
    if (!doc) return;
    AudioManager::Play(&AudioManager::documanDrop, 0.6f, 0.0f);
    doc->transform()->SetParent(nullptr);
    // Released 0.1 above the point looked at, so it drops onto the table instead of starting
    // inside it: a hit at height 0.8 gives 0.9.
    doc->transform()->SetPosition(hit.point + eng::Vec3{0, 0.1f, 0});
    if (auto* body = doc->GetComponent<eng::Rigidbody>()) body->isKinematic = false;
    EmptyHand(second ? 2 : 1);
}

// Clears the hand's records and tells the comparison, but does not move or unparent the document;
// that is left to the caller.
void PlayerDeskController::EmptyHand(int handNo) {
    eng::GameObject* doc = (handNo == 2 ? movingObj2 : movingObj).get();
    // Done while doc is still known, before the hand's reference is cleared below.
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
    // The tips remain as long as the other hand still holds a document.
    if (!movingObj && !movingObj2)
        if (TipsManagersForDesk* tips = Tips()) tips->CloseDocumantTips();
}

void PlayerDeskController::LetGoOfDocument(const eng::GameObject* doc) {
    // Needed because an empty hand also yields null, which would match a null doc and run
    // EmptyHand on it.
    if (!doc) return;
    if (movingObj.get() == doc) EmptyHand(1);
    if (movingObj2.get() == doc) EmptyHand(2);
}

void PlayerDeskController::PressStamp() {
    // stampDelay_ ignores further presses until StampDelay runs, kPressTime after this one.
    if (movingStampName.empty() || stampDelay_ || !Paper(hit.gameObject())) return;
    stampDelay_ = true;
    Invoke(&PlayerDeskController::StampDelay, kPressTime);
    Trigger(handAnim, "stamp");
    // The mark and the ruling come kMarkTime later, from Stamped; this method starts only the
    // motion and the sound.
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
    eng::GameObject* onto = hit.gameObject();
    // Checked again because the player may have looked away since the press. The mark lands where
    // he looks now, not where he looked then.
    if (!Paper(onto)) return;
    const bool denied = movingStampName == "denied";
    const bool approved = movingStampName == "approved";
    // The stamp may have been put down in the meantime, which leaves the name empty and cancels
    // the mark.
    if (!denied && !approved) return;
    eng::GameObject* markObj = eng::InstantiateTemplate(denied ? p_denied : p_approved);
    if (markObj) {
        // Lifted by 0.001 so the flat mark does not flicker against the surface it lies on.
        markObj->transform()->SetPositionAndRotation(hit.point + eng::Vec3{0, 0.001f, 0},
                                                     eng::Quat::Euler(90, 0, -90));
        // Makes the mark travel with the document when it is picked up or handed back.
        markObj->transform()->SetParent(onto->transform());
    }
    // Recorded even if no mark could be created. A second stamp on the same passport reverses the
    // first ruling.
    if (Passport* p = onto->GetComponent<Passport>()) denied ? p->Denied() : p->Approved();
}

// Runs when the take timer ends and turns the desk stamp's name into the held one, "approvedstamp"
// into "approved". Any other name puts nothing in the hand.
void PlayerDeskController::TakeStamp() {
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
    // Cleared whatever the name was; otherwise no stamp or key could be taken again.
    takedLimiter_ = false;
}

void PlayerDeskController::TakeGunKey() {
    SetBool(handAnim, "gunkey", true);
    movingHandObjName = "gunkey";
    Show(gunKey, true);
    takedLimiter_ = false;
}

// The middle step of the boot: swaps the boot screen for the loading screen and schedules
// OpenComputer.
void PlayerDeskController::BootComputer() {
    Show(bootScreen, false);
    Show(xpLoadingScreen, true);
    Invoke(&PlayerDeskController::OpenComputer, kLoadingTime);
}

void PlayerDeskController::OpenComputer() {
    Show(xpLoadingScreen, false);
    Show(computerUIscreen, true);
    if (eng::GameObject* pcObj = computer.get())
        if (Computer* pc = pcObj->GetComponentInChildren<Computer>(true))
            pc->ComputerBlueRenderer();
}

void PlayerDeskController::DropStamp() {
    if (movingStampName.empty()) return;
    // Both flags are cleared, so the hand returns to rest whichever stamp it held.
    SetBool(handAnim, "approved", false);
    SetBool(handAnim, "denied", false);
    const bool approved = movingStampName == "approved";
    Show(approved ? approvedStamp : deniedStamp, false);
    // The desk stamp was destroyed when it was taken, so putting it down creates a new one. It is
    // then stored as the placeholder, which is what RestartStamp later brings home.
    eng::GameObject* placed =
        eng::InstantiateTemplate(approved ? approvedStampTemplate : deniedStampTemplate);
    if (placed && handDropPos)
        placed->transform()->SetPositionAndRotation(handDropPos->position(), eng::Quat::Identity());
    (approved ? _approvedStampPlaceHolder : _deniedStampPlaceHolder) = placed;
    // Cleared only after the name has chosen the template and the placeholder.
    movingStampName.clear();
    AudioManager::Play(&AudioManager::drop, 0.5f, 0.3f);
    CloseItemTips();
}

void PlayerDeskController::DropKey(bool sound) {
    if (movingHandObjName.empty()) return;
    if (movingHandObjName == "gunkey") {
        Show(gunKey, false);
        eng::GameObject* key = eng::InstantiateTemplate(gunKeyTemplate);
        if (key && handDropPos) key->transform()->SetPosition(handDropPos->position());
        // The old key object is gone, so the escape manager has to be given the new one's
        // transform, or null if none was created.
        if (EscapeManager* e = escapeManager.get())
            e->gunKeyTransform = key ? key->transform() : nullptr;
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

// The silent way to put the key down; with anything else or nothing in the hand it has no effect.
void PlayerDeskController::DropGunKey() {
    if (movingHandObjName == "gunkey") DropKey(false);
}

// Each drop returns early if its slot is empty, so this can be called with free hands. Documents
// are not included, and the tips are closed even when no stamp was held.
void PlayerDeskController::DropAllItems() {
    DropStamp();
    DropKey(true);
    CloseItemTips();
}

// Moves the stamps lying on the desk back to their places without turning them. A stamp in the
// hand stays there.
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
