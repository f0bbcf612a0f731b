/*
 * Runs a shift from sitting down to getting up. SitDown and the leaving branch of Update each flip
 * isWork at once, start the fade and schedule EnterWork or ExitWork for when the screen is
 * covered. Those two swap the walking and seated views, then lift the fade through faderclose and
 * FadeOut. The queue in immigrantManager_ supplies the day and tells whether the desk is closed,
 * youCanExit gates leaving, and salary carries the wage from EnterWork to the payment and the
 * summary.
 */
#include "desk/WorkDeskManager.h"

#include "desk/Computer.h"
#include "desk/ImmigrantManager.h"
#include "desk/PlayerDeskController.h"
#include "desk/ShiftSummaryPanel.h"
#include "desk/TalkPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Outline.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "shell/AudioManager.h"
#include "shell/ControlsPanel.h"
#include "shell/Crosshair.h"
#include "shell/Money.h"
#include "shell/Shift.h"
#include "shell/StoredKeys.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/BusPanel.h"
#include "world/CanvasManager.h"
#include "world/PlayerRaycast.h"

namespace {
// The desk seen by the walking officer: "keye" sits him down for the shift,
// once a day.
WorkDeskManager* ShiftOf(PlayerRaycast& ray) {
    // The reference set on the ray wins; the scene search is only the fallback for a ray that has
    // none.
    if (WorkDeskManager* w = ray.workDeskManager.get()) return w;
    return eng::FindObjectOfType<WorkDeskManager>();
}

const shell::UseRow<PlayerRaycast> kDeskRow{"table",

                                            [](PlayerRaycast& ray, eng::GameObject&) {
                                                shell::UseOffer o;
                                                const WorkDeskManager* work = ShiftOf(ray);
                                                if (!work || work->isWork) return o;
                                                o.usable = true;
                                                // A closed desk stays usable but shows no prompt, so
                                                // a press still reaches the handler below, which
                                                // only logs.
                                                if (!work->DeskClosed())
                                                    o.prompt = shell::Word("walk.desk.prompt");
                                                return o;
                                            },

                                            [](PlayerRaycast& ray, eng::GameObject&) {
                                                WorkDeskManager* work = ShiftOf(ray);
                                                if (!work) return;
                                                // One shift a day: the desk is closed once the
                                                // queue is over.
                                                if (work->DeskClosed())
                                                    eng::Debug::Log("Day End Error");
                                                else
                                                    work->SitDown();
                                            }};
}  // namespace

ENG_REGISTER(WorkDeskManager)

void WorkDeskManager::Reflect(eng::ComponentBuilder<WorkDeskManager>& b) {
    // Animation events and curves find methods and fields by registered name, so the strings must
    // keep their spelling, "CurtainClsoe" included, as long as content uses them.
    b.Field("civilMan", &WorkDeskManager::civilMan)
        .Field("playerMotor", &WorkDeskManager::playerMotor)
        .Field("deskCanvas", &WorkDeskManager::deskCanvas)
        .Field("playerDeskCamera", &WorkDeskManager::playerDeskCamera)
        .Field("generalInfoText", &WorkDeskManager::generalInfoText)
        .Field("tableOutline", &WorkDeskManager::tableOutline)
        .Field("playerRay", &WorkDeskManager::playerRay)
        .Field("crosshair", &WorkDeskManager::crosshair)
        .Field("tableCrosshair", &WorkDeskManager::tableCrosshair)
        .Field("crosshairNormal", &WorkDeskManager::crosshairNormal)
        .Field("fader", &WorkDeskManager::fader)
        .Field("curtainAnimator", &WorkDeskManager::curtainAnimator)
        .Field("wantedExeButton", &WorkDeskManager::wantedExeButton)
        .Field("handIcon", &WorkDeskManager::handIcon)
        .Field("hand2Icon", &WorkDeskManager::hand2Icon)
        .Field("isWork", &WorkDeskManager::isWork)
        .Field("youCanExit", &WorkDeskManager::youCanExit)
        .Field("salary", &WorkDeskManager::salary)
        .Field("busPanel", &WorkDeskManager::busPanel)
        .Field("timetoGoHomeTips", &WorkDeskManager::timetoGoHomeTips)
        .Field("checkComputerClose", &WorkDeskManager::checkComputerClose)
        .Field("computer", &WorkDeskManager::computer)
        .Field("playerDeskController", &WorkDeskManager::playerDeskController)
        .Field("hudNavigationCanvas", &WorkDeskManager::hudNavigationCanvas)
        .Field("moveJoystick", &WorkDeskManager::moveJoystick)
        .Method("EnterWork", &WorkDeskManager::EnterWork)
        .Method("ExitWork", &WorkDeskManager::ExitWork)
        .Method("faderclose", &WorkDeskManager::faderclose)
        .Method("CurtainClsoe", &WorkDeskManager::CurtainClsoe)
        .Method("CloseHAndIcon", &WorkDeskManager::CloseHAndIcon);
}

namespace {

void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& g) {
    eng::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}

void SetBool(const eng::Ref<eng::Animator>& a, const char* name, bool v) {
    if (eng::Animator* x = a.get()) x->SetBool(name, v);
}

// Adverts only for players who haven't bought them away.
void Interstitial() {
    if (eng::Prefs::GetInt(shell::keys::kNoAds) <= 4) eng::Services::Ads().ShowInterstitial();
}

}  // namespace

void WorkDeskManager::Start() {
    immigrantManager_ = eng::FindObjectOfType<ImmigrantManager>(true);
    // The lambda reads isWork each time it is called, so the answer follows the shift instead of
    // being fixed at Start.
    shell::Shift::KeptBy(this, [this] { return isWork; });
}

// Busy means the computer's menu, boot screen or loading screen is showing. With withView, being
// in the computer's view counts too, even when all three are hidden. A missing computer or desk
// adds nothing to the answer.
bool WorkDeskManager::ComputerBusy(bool withView) const {
    Computer* pc = computer.get();
    PlayerDeskController* desk = playerDeskController.get();
    bool busy = pc && Shown(pc->UIMenu);
    if (desk) busy = busy || Shown(desk->bootScreen) || Shown(desk->xpLoadingScreen);
    if (withView) busy = busy || (pc && pc->InView());
    return busy;
}

void WorkDeskManager::Update() {
    if (!isWork) {
        Show(timetoGoHomeTips, false);
        return;
    }
    if (!youCanExit) {
        Show(timetoGoHomeTips, false);
        return;
    }
    Show(timetoGoHomeTips, true);
    // This mark looks at the screens alone, so it can show while the officer is still in the
    // computer's view and "home" is still refused.
    Show(checkComputerClose, !ComputerBusy(false));
    // The computer is switched off and its view left before he goes.
    if (ComputerBusy(true) || !eng::Input::GetButtonDown("home")) return;
    FadeIn();
    // Cleared before the fade ends, so the next Update returns at its first check and a second
    // press can't pay the wage again during the one-second wait for ExitWork.
    isWork = false;
    Invoke(&WorkDeskManager::ExitWork, kSitTime);
    Show(hudNavigationCanvas, true);
    Show(moveJoystick, true);
    AudioManager::Play(&AudioManager::getUpChair, 1.0f, 0.0f);
    youCanExit = false;
    // Paid before ExitWork reads the balance for the summary. With 50 in hand and day 2's wage of
    // 24, the summary shows 74 if nothing else changes the money in that second.
    shell::money::Add(salary);
    AudioManager::Play(&AudioManager::winCoinSfx, 1.0f, kCoinSoundDelay);
    Show(timetoGoHomeTips, false);
    Show(checkComputerClose, false);
}

// Without a queue the desk counts as open.
bool WorkDeskManager::DeskClosed() const {
    const ImmigrantManager* queue = immigrantManager_.get();
    return queue && queue->dayEnd;
}

void WorkDeskManager::SitDown() {
    if (isWork || DeskClosed()) return;
    FadeIn();
    // Set now and not in EnterWork, so a second press during the fade is turned away by the guard
    // above.
    isWork = true;
    Invoke(&WorkDeskManager::EnterWork, kSitTime);
    Show(hudNavigationCanvas, false);
    Show(moveJoystick, false);
    AudioManager::Play(&AudioManager::sitChair, 1.0f, 0.0f);
    if (ImmigrantManager* queue = immigrantManager_.get()) queue->SitDownToForWorkFirstTime();
}

void WorkDeskManager::FadeIn() {
    if (eng::Animator* f = fader.get()) {
        // FadeOut switches this object off after each fade, so it has to be active again before
        // the next one can show.
        f->gameObject()->SetActive(true);
        f->SetBool("on", true);
    }
}

void WorkDeskManager::EnterWork() {
    Show(civilMan, true);
    Show(playerMotor, false);
    Show(playerDeskCamera, true);
    Show(generalInfoText, false);
    Show(deskCanvas, true);
    if (Crosshair* c = tableCrosshair.get()) c->SetEnabled(false);
    if (eng::Outline* o = tableOutline.get()) o->SetEnabled(false);
    if (eng::Image* img = crosshair.get(); img && crosshairNormal) img->sprite = crosshairNormal;
    Invoke(&WorkDeskManager::faderclose, kFadeLift);
    ImmigrantManager* queue = immigrantManager_.get();
    // Without a queue the day is 0, which leaves both the wanted button and the wage as they are.
    const int day = queue ? queue->section : 0;
    if (day > 1) Show(wantedExeButton, true);
    // Outside the six days the wage stays what it was.
    if (day >= 1 && day <= 6) salary = kSalary[day - 1];
    if (BusPanel* bus = busPanel.get()) bus->BusIsJob();
    Invoke(&WorkDeskManager::CurtainClsoe, kCurtainTime);
    Show(handIcon, false);
    Interstitial();
    ControlsPanel::ShowOnce();
}

void WorkDeskManager::ExitWork() {
    // Held items go down first, while the desk's camera and canvas are still on.
    if (PlayerDeskController* desk = playerDeskController.get()) desk->DropAllItems();
    // Up from the desk: what the shift came to.
    if (const ImmigrantManager* queue = immigrantManager_.get()) {
        const ImmigrantManager::ShiftFigures f = queue->Figures();
        // The braces fill Figures by position: day, seen, mistakes, cut, wage, money. Reordering
        // its fields would put the numbers under the wrong labels without a compile error.
        ShiftSummaryPanel::Show(
            {queue->section, f.seen, f.mistakes, f.cut, salary, shell::money::Get()});
    }
    Show(civilMan, false);
    Show(playerMotor, true);
    Show(playerDeskCamera, false);
    Show(generalInfoText, true);
    Show(deskCanvas, false);
    if (Crosshair* c = tableCrosshair.get()) c->SetEnabled(true);
    Invoke(&WorkDeskManager::faderclose, kFadeLift);
    SetBool(curtainAnimator, "open", true);
    Show(hand2Icon, false);
    Interstitial();
}

// Ends both directions. Counted from the press that sits him down, EnterWork runs at 1 s, this at
// 2 s, the fader object goes at 3 s and the money opens at 3.3 s.
void WorkDeskManager::faderclose() {
    SetBool(fader, "on", false);
    StartCoroutine(FadeOut());
}

eng::Routine WorkDeskManager::FadeOut() {
    // The fader has to stay active while it lifts; switching it off at once would cut the
    // animation short.
    co_await eng::WaitForSeconds{kFadeLift};
    if (eng::Animator* f = fader.get()) f->gameObject()->SetActive(false);
    co_await eng::WaitForSeconds{kMoneyDelay};
    if (CanvasManager* c = CanvasManager::Instance.get()) c->OpenMoneyNoTab();
}

void WorkDeskManager::CurtainClsoe() {
    SetBool(curtainAnimator, "open", false);
    // The thought needs both a word for this key and a live TalkPanel; without either, the curtain
    // and the icon are still handled.
    if (auto text = shell::Word("desk.thought.computer"))
        if (TalkPanel* talk = TalkPanel::Instance.get())
            talk->Talk(std::move(*text), kThoughtDelay);
    Show(handIcon, false);
}

void WorkDeskManager::CloseHAndIcon() {
    Show(hand2Icon, false);
}
