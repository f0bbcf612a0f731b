/*
 * Casts a ray from the camera each frame and turns what it hits into a label, a crosshair, a
 * prompt, a hand icon and an answer to "keye". Update finds the thing's use row, reports the
 * change to LookedAt, lets NameAndCrosshair set the defaults, then lays the row's offer over them
 * and runs its use. The rows call back into the public methods, such as HoldDoors and
 * ShowCurePotion. Apart from this, Awake gives DoEvent the action that starts the letter's path
 * through ReadLetterByHand, ShowAd and OpenLetter.
 */
#include "world/PlayerRaycast.h"

#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/BasePanel.h"
#include "shell/Crosshair.h"
#include "shell/LookedAt.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"
#include "shell/UseRows.h"
#include "world/DoEvent.h"
#include "world/GlobalItemInfo.h"
#include "world/Handicon.h"
#include "world/Tooltip.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(PlayerRaycast)

namespace {

void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

using Rows = shell::UseRows<PlayerRaycast>;

}  // namespace

// The types bound with HandleByName are only forward-declared here, so this file does without
// their headers.
void PlayerRaycast::Reflect(eng::ComponentBuilder<PlayerRaycast>& b) {
    b.Field("myCam", &PlayerRaycast::myCam)
        .Field("hit", &PlayerRaycast::hit)
        .Field("layer_mask", &PlayerRaycast::layer_mask)
        .Field("generalInfo", &PlayerRaycast::generalInfo)
        .Field("crosshair", &PlayerRaycast::crosshair)
        .Field("crosshairNormal", &PlayerRaycast::crosshairNormal)
        .Field("crosshair2", &PlayerRaycast::crosshair2)
        .HandleByName<"SleepManager">("sleepManager", &PlayerRaycast::sleepManager)
        .Field("curepotion", &PlayerRaycast::curepotion)
        .HandleByName<"SleepPanel">("sleepPanel", &PlayerRaycast::sleepPanel)
        .Field("newspaperPanel", &PlayerRaycast::newspaperPanel)
        .Field("letterPanel", &PlayerRaycast::letterPanel)
        .Field("handIcon", &PlayerRaycast::handIcon)
        .Field("playerMotor", &PlayerRaycast::playerMotor)
        .Field("familySitutationText", &PlayerRaycast::familySitutationText)
        .Field("giveMedicineIcon", &PlayerRaycast::giveMedicineIcon)
        .Field("healthIcon", &PlayerRaycast::healthIcon)
        .HandleByName<"RearWheelDrive">("carRoot", &PlayerRaycast::carRoot)
        .HandleByName<"GamblingHeadsOrTails">("gamblingHeadsOrTails",
                                              &PlayerRaycast::gamblingHeadsOrTails)
        .HandleByName<"HorseRacing">("horseRacing", &PlayerRaycast::horseRacing)
        .HandleByName<"BusPanel">("busPanel", &PlayerRaycast::busPanel)
        .HandleByName<"WorkDeskManager">("workDeskManager", &PlayerRaycast::workDeskManager)
        .Field("medicineCount", &PlayerRaycast::medicineCount_)
        .Field("doorDelay", &PlayerRaycast::doorDelay_)
        .Method("DoorDelayOpener", &PlayerRaycast::DoorDelayOpener)
        .Method("CloseCurePotion", &PlayerRaycast::CloseCurePotion)
        .Method("ReadLetterByHand", &PlayerRaycast::ReadLetterByHand)
        .Method("ShowAd", &PlayerRaycast::ShowAd);
}

void PlayerRaycast::Awake() {
    _doEvent = GetComponent<DoEvent>();
    if (DoEvent* e = _doEvent.get()) {
        // The action runs later, so it holds a Ref and checks it instead of capturing a bare
        // `this`.
        eng::Ref<PlayerRaycast> self = this;
        e->_Action.push_back([self] {
            if (PlayerRaycast* r = self.get()) r->ReadLetterByHand();
        });
    }
}

void PlayerRaycast::Start() {
    Show(giveMedicineIcon, false);
    Show(healthIcon, false);
    if (eng::Text* t = familySitutationText.get()) t->text.clear();
}

void PlayerRaycast::OnDisable() {
    // Put away (the officer sat down): he looks at nothing now.
    shell::LookedAt::Walking().Change(nullptr, false);
}

void PlayerRaycast::ReadLetterByHand() {
    const int letter = eng::Prefs::GetInt(shell::keys::kLetter);
    eng::Debug::Log("letter " + std::to_string(letter));
    // Any stored value but 50 brings the letter up. With DoEvent's 1 s before this call, it opens
    // about 2.5 s after DoEvent starts.
    if (letter != kSigned) Invoke(&PlayerRaycast::ShowAd, kLetterDelay);
}

void PlayerRaycast::ShowAd() {
    OpenLetter();
}

void PlayerRaycast::OpenLetter() {
    BasePanel* letter = UIManager::Instance().ShowPanel("LetterPanel");
    // If no panel came up, the label stays, no sound plays and the officer is not held.
    if (!letter) return;
    SetGeneralInfo({});
    AudioManager::Play(&AudioManager::newspaper, 0.2f, 0.0f);
    // Only the letter's own close button lets the officer walk again, so the
    // stand-in shown until the letters are written does not hold him.
    if (dynamic_cast<PendingPanel*>(letter)) return;
    if (WalkingMotor* m = playerMotor.get()) m->stuck = true;
}

void PlayerRaycast::CloseCurePotion() {
    Show(curepotion, false);
}

// Shows the count as it stands, so the bottle must be added first: the medicine row calls
// AddMedicine(1) before this, and a first purchase shows 1.
void PlayerRaycast::ShowCurePotion() {
    eng::GameObject* pop = curepotion.get();
    if (!pop) return;
    pop->SetActive(true);
    if (auto* t = pop->GetComponentInChildren<eng::Text>(true))
        t->text = std::to_string(medicineCount_);
    Invoke(&PlayerRaycast::CloseCurePotion, kCurePotionTime);
}

void PlayerRaycast::SetCrosshair(const std::shared_ptr<const eng::Sprite>& s) {
    if (eng::Image* i = crosshair.get()) i->sprite = s;
}

void PlayerRaycast::SetCrosshairNormal() {
    SetCrosshair(crosshairNormal);
}

void PlayerRaycast::SetGeneralInfo(std::string text) {
    if (eng::Text* t = generalInfo.get()) t->text = std::move(text);
}

bool PlayerRaycast::NewspaperShown() const {
    // The panel's own switch is not enough: a hidden parent also makes it count as not shown.
    const eng::GameObject* p = newspaperPanel.get();
    return p && p->activeInHierarchy();
}

void PlayerRaycast::HideFamily() {
    if (eng::Text* t = familySitutationText.get()) t->text.clear();
    Show(giveMedicineIcon, false);
    Show(healthIcon, false);
}

void PlayerRaycast::NothingInSight() {
    SetGeneralInfo({});
    SetCrosshair(crosshairNormal);
    HideFamily();
    Show(handIcon, false);
}

void PlayerRaycast::Update() {
    eng::Camera* c = myCam.get();
    if (!c) return;
    // Cleared first, so a ray that meets nothing leaves no earlier hit in the field.
    hit = {};
    eng::GameObject* looked = nullptr;
    if (eng::Physics::Raycast(c->transform()->position(), c->transform()->forward(), hit,
                              kRayLength, layer_mask))
        looked = hit.gameObject();
    shell::LookedAt& event = shell::LookedAt::Walking();
    if (!looked) {
        NothingInSight();
        event.Change(nullptr, false);
        return;
    }
    const Rows::Row* row = Rows::Game().Find(*looked);
    // What the last thing showed of the family goes with it.
    if (event.current() != looked) HideFamily();
    // Must come after the comparison above, which needs the previous thing. The flag says only
    // that a row exists, even if its offer turns out not to be usable now.
    event.Change(looked, row != nullptr);
    // Sets the defaults before the offer is applied. A door without a GlobalItemInfo has its label
    // emptied here and gets "Open" or "Close" from its row below; the other way round that word
    // would be lost.
    NameAndCrosshair(looked);
    shell::UseOffer offer;
    if (row && row->offer) offer = row->offer(*this, *looked);
    if (offer.label) SetGeneralInfo(*offer.label);
    if (offer.prompt)
        if (Tooltip* tip = Tooltip::Instance.get()) tip->ShowTooltip(std::move(*offer.prompt));
    // A row that decides about the hand overrules the Handicon: the car door hides it once the
    // officer has entered, marked or not.
    Show(handIcon, offer.hand.value_or(looked->GetComponent<Handicon>() != nullptr));
    // The offer was made this same frame, so its checks still hold when the use runs: a medicine
    // row without enough money is not usable and the press does nothing.
    if (row && row->use && offer.usable && eng::Input::GetButtonDown("keye"))
        row->use(*this, *looked);
}

// A desk item gets no label and the normal crosshair even when it has a name. Another named thing
// gets both its label and crosshair2.
void PlayerRaycast::NameAndCrosshair(eng::GameObject* looked) {
    const Crosshair* mark = looked->GetComponent<Crosshair>();
    if (const GlobalItemInfo* info = looked->GetComponent<GlobalItemInfo>()) {
        if (mark && mark->deskItem) {
            SetGeneralInfo({});
            SetCrosshair(crosshairNormal);
        } else {
            SetGeneralInfo(info->Shown());
            SetCrosshair(crosshair2);
        }
    } else {
        SetGeneralInfo({});
        SetCrosshair(crosshairNormal);
    }
    // The mark has the last word, so a thing with no name but a mark that is not a desk item still
    // gets crosshair2.
    if (mark) SetCrosshair(mark->deskItem ? crosshairNormal : crosshair2);
}

// The flag is true while doors may be used, despite its name. One flag serves all doors and
// drawers: a metal door opened at 0 s makes every door row's offer unusable until 1.4 s.
void PlayerRaycast::HoldDoors(float delay) {
    doorDelay_ = false;
    Invoke(&PlayerRaycast::DoorDelayOpener, delay);
}
