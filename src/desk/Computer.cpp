/*
 * Runs the booth computer from both sides: the component handles its screen while the officer sits
 * at it, and the desk row at the end starts it and moves him in front of it. Being in the view and
 * running are separate states: the first is whether computerCamera is active, the second rests on
 * isOpen and the boot screen. Enter switches from the desk camera to the computer camera; Leave
 * schedules Shotdown, which switches back and leaves isOpen alone. TurnOffComputer does the
 * reverse, clearing isOpen without touching the cameras. Panel buttons share one helper for
 * showing, click sound and placement report.
 */
#include "desk/Computer.h"

#include "desk/ItemInfo.h"
#include "desk/PlayerDeskController.h"
#include "desk/TipsManagersForDesk.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerWish.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

ENG_REGISTER(Computer)

void Computer::Reflect(eng::ComponentBuilder<Computer>& b) {
    b.Field("textTospeechPanel", &Computer::textTospeechPanel)
        .Field("deskCamera", &Computer::deskCamera)
        .Field("computerCamera", &Computer::computerCamera)
        .Field("itemInfo", &Computer::itemInfo)
        .Field("outline", &Computer::outline)
        .Field("itemInfoText", &Computer::itemInfoText)
        .Field("penaltyPanel", &Computer::penaltyPanel)
        .Field("crosshair", &Computer::crosshair)
        .Field("startMenu", &Computer::startMenu)
        .Field("blue", &Computer::blue)
        .Field("black", &Computer::black)
        .Field("detailsPanel", &Computer::detailsPanel)
        .Field("diplomatsPanel", &Computer::diplomatsPanel)
        .Field("computerRenderer", &Computer::computerRenderer)
        .Field("UIMenu", &Computer::UIMenu)
        .Field("_audio", &Computer::_audio)
        .Field("mapPanel", &Computer::mapPanel)
        .Field("announcementPanel", &Computer::announcementPanel)
        .Field("isOpen", &Computer::isOpen)
        .Field("notificationIcon", &Computer::notificationIcon)
        .Field("diplomatButton", &Computer::diplomatButton)
        .Elements(&Computer::announcements,
                  [](size_t i) { return "announcement" + std::to_string(i + 1); })
        .Field("canvas", &Computer::canvas)
        .Method("OpenBottomMenu", &Computer::OpenBottomMenu)
        .Method("CloseBottomMenu", &Computer::CloseBottomMenu)
        .Method("OpenMapPanel", &Computer::OpenMapPanel)
        .Method("CloseMapPanel", &Computer::CloseMapPanel)
        .Method("OpenAnnouncementPanel", &Computer::OpenAnnouncementPanel)
        .Method("CloseAnnouncementPanel", &Computer::CloseAnnouncementPanel)
        .Method("OpenDetailsPanel", &Computer::OpenDetailsPanel)
        .Method("CloseDetailsPanel", &Computer::CloseDetailsPanel)
        .Method("OpenDiplomatsPanel", &Computer::OpenDiplomatsPanel)
        .Method("CloseDiplomatsPanel", &Computer::CloseDiplomatsPanel)
        .Method("OpenTextToSpeech", &Computer::OpenTextToSpeech)
        .Method("CloseTextToSpeech", &Computer::CloseTextToSpeech)
        .Method("ClosePenaltyPanel", &Computer::ClosePenaltyPanel)
        .Method("Click", &Computer::Click)
        .Method("ShutdownBTN", &Computer::ShutdownBTN)
        .Method("TurnOffComputer", &Computer::TurnOffComputer)
        .Method("Shotdown", &Computer::Shotdown)
        .Method("ComputerBlackRenderer", &Computer::ComputerBlackRenderer)
        .Method("ComputerBlueRenderer", &Computer::ComputerBlueRenderer);
}

namespace {

// Takes a reference that may be empty and then does nothing, so callers need no check of their
// own.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

void InGame() {
    eng::Services::Channel().ReportPlacement(eng::Placement::kInGame);
}

void Tap() {
    AudioManager::Play(&AudioManager::click, 0.7f, 0.0f);
}

}  // namespace

// The pointer wish is a callback that asks InView, so it follows the camera without being updated
// here. The screen then starts dark, provided both the renderer and the black material are set.
void Computer::Start() {
    // Its screen takes the pointer while the officer sits in front of it.
    gameObject()->world()->GetSystem<eng::PointerWishes>().Add(this, eng::PointerState::Computer,
                                                               [this] { return InView(); });
    if (eng::MeshRenderer* r = computerRenderer.get(); r && black) r->material = black;
}

// Tests activeInHierarchy, so a camera object under a switched-off parent counts as out of view as
// well. A missing camera means the view is never on.
bool Computer::InView() const {
    eng::GameObject* v = computerCamera.get();
    return v && v->activeInHierarchy();
}

// Out of view, only the screen's taps are held off. In view, the crosshair, outline and label are
// put out again every frame, so anything that sets them in between does not last.
void Computer::Update() {
    eng::InputReceiver* taps = canvas.get();
    if (!InView()) {
        if (taps) taps->SetEnabled(false);
        return;
    }
    Show(crosshair, false);
    if (eng::Outline* o = outline.get()) o->SetEnabled(false);
    if (ItemInfo* i = itemInfo.get()) i->itemInfo.clear();
    if (eng::Text* t = itemInfoText.get()) t->text.clear();
    if (taps) taps->SetEnabled(true);
    // The view stays on while it is closing, so shutdown_ is what keeps a second "quit" from
    // scheduling another Shotdown. With "quit" at 10.0 s the view closes at 10.5 s, and a press at
    // 10.2 s is ignored.
    if (!shutdown_ && eng::Input::GetButtonDown("quit")) {
        AudioManager::Play(&AudioManager::pcClose, 0.4f, 0.0f);
        Leave();
    }
}

// Shared by "quit" and the exit button. Callers test shutdown_ first, and it stays set until
// Shotdown has run.
void Computer::Leave() {
    shutdown_ = true;
    Invoke(&Computer::Shotdown, kLeaveTime);
    if (TipsManagersForDesk* tips = TipsManagersForDesk::Instance.get()) tips->ClosePcTips();
}

void Computer::ShutdownBTN() {
    // Holds the button to the same rule as "quit": one leave at a time, and only from within the
    // view.
    if (shutdown_ || !InView()) return;
    AudioManager::Play(&AudioManager::click, 1.0f, 0.0f);
    AudioManager::Play(&AudioManager::pcClose, 0.4f, 0.0f);
    Leave();
}

// Undoes what Enter did to the cameras. Enter disables the Camera component and not its object, so
// it is the component that is enabled here. The label is set because Update kept it empty during
// the view, and clearing shutdown_ at the end allows the next leave.
void Computer::Shotdown() {
    if (ItemInfo* i = itemInfo.get()) i->itemInfo = "OS";
    Show(computerCamera, false);
    if (eng::GameObject* d = deskCamera.get())
        if (auto* cam = d->GetComponent<eng::Camera>()) cam->SetEnabled(true);
    Show(crosshair, true);
    shutdown_ = false;
}

// Clearing isOpen makes the desk row offer a start again, as long as the boot screen is not
// showing either. computerCamera is left alone, so "quit" or the exit button is still needed to
// get back to the desk.
void Computer::TurnOffComputer() {
    Show(startMenu, false);
    Show(textTospeechPanel, false);
    Tap();
    isOpen = false;
    Show(UIMenu, false);
    ComputerBlackRenderer();
    // The source is disabled as well as stopped, so the desk's Start has to enable it before
    // playing it again.
    if (eng::AudioSource* a = _audio.get()) {
        a->Stop();
        a->SetEnabled(false);
    }
    AudioManager::Play(&AudioManager::pcShutdown, 1.0f, 0.2f);
}

// Shows or hides one panel without closing the others, so several can be open together. The
// placement is reported on every call, with or without the click.
void Computer::Panel(const eng::Ref<eng::GameObject>& panel, bool on, bool sound) {
    Show(panel, on);
    if (sound) Tap();
    InGame();
}

void Computer::OpenBottomMenu() {
    Panel(startMenu, true);
}
void Computer::CloseBottomMenu() {
    // The only panel call without a click.
    Panel(startMenu, false, false);
}
void Computer::OpenMapPanel() {
    Panel(mapPanel, true);
}
void Computer::CloseMapPanel() {
    Panel(mapPanel, false);
}
void Computer::OpenAnnouncementPanel() {
    Panel(announcementPanel, true);
    // Opening the announcements counts as having seen them, so the icon goes out and closing the
    // panel does not bring it back.
    Show(notificationIcon, false);
}
void Computer::CloseAnnouncementPanel() {
    Panel(announcementPanel, false);
}
void Computer::OpenDetailsPanel() {
    Panel(detailsPanel, true);
}
void Computer::CloseDetailsPanel() {
    Panel(detailsPanel, false);
}
void Computer::OpenDiplomatsPanel() {
    Panel(diplomatsPanel, true);
}
void Computer::CloseDiplomatsPanel() {
    Panel(diplomatsPanel, false);
}
void Computer::OpenTextToSpeech() {
    Panel(textTospeechPanel, true);
}
void Computer::CloseTextToSpeech() {
    Panel(textTospeechPanel, false);
}

void Computer::ClosePenaltyPanel() {
    Show(penaltyPanel, false);
    Tap();
}

void Computer::Click() {
    Tap();
}

// Also called by TurnOffComputer, so switching off reports the placement too. Without a black
// material the screen keeps its present one.
void Computer::ComputerBlackRenderer() {
    InGame();
    if (eng::MeshRenderer* r = computerRenderer.get(); r && black) r->material = black;
}

void Computer::ComputerBlueRenderer() {
    InGame();
    if (eng::MeshRenderer* r = computerRenderer.get(); r && blue) r->material = blue;
}

namespace {

// The computer on the desk: "hand" starts it (the start-up screen, then the
// loading screen, then the desktop) and, once it runs, sits the officer in
// front of its screen.

struct Desk {
    // A snapshot of raw pointers taken by Look for a single call; any of the three may be null. It
    // should not be kept across frames.
    eng::GameObject* pcObj;
    Computer* pc;
    ItemInfo* label;
    bool running;
};

// Finds the Computer in the desk's computer object or its children, but the label on that object
// itself.
Desk Look(PlayerDeskController& desk) {
    Desk d{desk.computer.get(), nullptr, nullptr, false};
    if (d.pcObj) {
        d.pc = d.pcObj->GetComponentInChildren<Computer>(true);
        d.label = d.pcObj->GetComponent<ItemInfo>();
    }
    const eng::GameObject* boot = desk.bootScreen.get();
    // Start shows the boot screen and sets isOpen together, so the computer counts as running from
    // the first press and a second one enters the view during start-up. The boot screen alone is
    // enough when no Computer is found.
    d.running = (boot && boot->activeInHierarchy()) || (d.pc && d.pc->isOpen);
    return d;
}

// The counterpart of Shotdown. Turning computerCamera on is what makes InView true, and with it
// the taps, the pointer wish and "quit".
void Enter(PlayerDeskController& desk, const Desk& d) {
    Show(desk.computerCamera, true);
    if (d.label) d.label->itemInfo.clear();
    if (eng::GameObject* cam = desk.deskCamera.get())
        if (auto* c = cam->GetComponent<eng::Camera>()) c->SetEnabled(false);
    AudioManager::Play(&AudioManager::pcOn, 0.3f, 0.0f);
    if (TipsManagersForDesk* tips = TipsManagersForDesk::Instance.get()) tips->OpenPcTips();
    Show(desk.hand2Icon, false);
}

void Start(PlayerDeskController& desk, const Desk& d) {
    Show(desk.bootScreen, true);
    // The rest of the start-up is left to BootComputer, which the desk runs after kBootTime.
    desk.Invoke(&PlayerDeskController::BootComputer, PlayerDeskController::kBootTime);
    if (d.pc) d.pc->isOpen = true;
    AudioManager::Play(&AudioManager::boot, 0.5f, 0.0f);
    // The Computer's own source is preferred, with one on the computer object as the fallback. It
    // is enabled first because TurnOffComputer disables it, and one already playing is not
    // restarted.
    eng::AudioSource* hum = d.pc ? d.pc->_audio.get() : nullptr;
    if (!hum && d.pcObj) hum = d.pcObj->GetComponent<eng::AudioSource>();
    if (hum) {
        hum->SetEnabled(true);
        if (!hum->isPlaying()) hum->Play();
    }
}

// The first function words the offer and the second carries it out. Each calls Look afresh, so the
// action follows the state at the moment of use and not the one at the time of the offer.
const shell::UseRow<PlayerDeskController> kComputerRow{
    "computer",

    [](PlayerDeskController& desk, eng::GameObject&) {
        const Desk d = Look(desk);
        // The label names what "hand" does, in every language the desk knows.
        if (d.label && shell::ChosenLanguage()) {
            d.label->itemInfo = d.running ? "OS" : "Turn On";
            d.label->itemInfoCH = d.running ? "电脑" : "开机";
        }
        // The word follows the same running flag that picks between Enter and Start, so it matches
        // what "hand" will do.
        return shell::Offer(
            shell::ControlWord(d.running ? "desk.computer.use" : "desk.computer.start"),
            !desk.Sniping());
    },

    [](PlayerDeskController& desk, eng::GameObject&) {
        const Desk d = Look(desk);
        d.running ? Enter(desk, d) : Start(desk, d);
    }};

}  // namespace
