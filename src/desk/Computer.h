#pragma once
// The booth computer. Its screen's buttons open and close the start menu,
// the map, the day's announcements, the details, the diplomats' page, the
// text-to-speech panel and the penalty notice; "quit" or the exit button
// leave the computer view (the computer keeps running), and the shut-down
// button switches it off while the officer still looks at it. The screen takes taps only while the
// computer view is on.
//
// The queue switches on the announcements of the days, the new-announcement
// icon and the diplomat button; the desk hands start the computer and light
// its screen when start-up completes.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class InputReceiver;
class MeshRenderer;
class Outline;
class Text;
struct Material;
}  // namespace eng
class ItemInfo;

class Computer : public eng::Behaviour {
    ENG_COMPONENT(Computer)
public:
    static constexpr float kLeaveTime = 0.5f;  // the view closing

    eng::Ref<eng::GameObject> textTospeechPanel;
    eng::Ref<eng::GameObject> deskCamera;
    eng::Ref<eng::GameObject> computerCamera;
    eng::Ref<ItemInfo> itemInfo;
    eng::Ref<eng::Outline> outline;
    eng::Ref<eng::Text> itemInfoText;
    eng::Ref<eng::GameObject> penaltyPanel;
    eng::Ref<eng::GameObject> crosshair;
    // shutdown: private, below
    eng::Ref<eng::GameObject> startMenu;
    std::shared_ptr<const eng::Material> blue, black;
    eng::Ref<eng::GameObject> detailsPanel;
    eng::Ref<eng::GameObject> diplomatsPanel;  // what a diplomat permit must show
    eng::Ref<eng::MeshRenderer> computerRenderer;
    eng::Ref<eng::GameObject> UIMenu;
    eng::Ref<eng::AudioSource> _audio;
    eng::Ref<eng::GameObject> mapPanel;
    eng::Ref<eng::GameObject> announcementPanel;
    bool isOpen = false;
    eng::Ref<eng::GameObject> notificationIcon;
    eng::Ref<eng::GameObject> diplomatButton;
    // Day by day, in content "announcement1" to "announcement6".
    std::array<eng::Ref<eng::GameObject>, 6> announcements;
    eng::Ref<eng::InputReceiver> canvas;

    void Start() override;
    void Update() override;

    // The screen's buttons.
    void OpenBottomMenu();
    void CloseBottomMenu();
    void OpenMapPanel();
    void CloseMapPanel();
    void OpenAnnouncementPanel();
    void CloseAnnouncementPanel();
    void OpenDetailsPanel();
    void CloseDetailsPanel();
    void OpenDiplomatsPanel();
    void CloseDiplomatsPanel();
    void OpenTextToSpeech();
    void CloseTextToSpeech();
    void ClosePenaltyPanel();
    void Click();
    // Leaves the computer view (the computer keeps running).
    void ShutdownBTN();
    // Switches the computer off; the officer is still in its view.
    void TurnOffComputer();
    // The view closes (0.5 s after "quit" or the exit button).
    void Shotdown();

    // The screen's dark and lit faces.
    void ComputerBlackRenderer();
    void ComputerBlueRenderer();

    [[nodiscard]] bool shutdown() const { return shutdown_; }
    // The officer is in the computer view.
    [[nodiscard]] bool InView() const;

    static void Reflect(eng::ComponentBuilder<Computer>& b);

private:
    void Panel(const eng::Ref<eng::GameObject>& panel, bool on, bool sound = true);
    void Leave();

    bool shutdown_ = false;
};
