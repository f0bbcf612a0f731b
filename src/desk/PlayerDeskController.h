#pragma once
// The officer's two hands at the desk and the desk ray they look along. Each
// frame the ray finds what he looks at and tells who listens when that
// changes; what "hand" does with it (take a document into a free hand, a
// stamp, the gun key, the money, call the next citizen, start and enter the
// computer) is the thing's use row, beside its own class. "quit" puts the
// stamp and the key down, "stamp" presses the held stamp, "drop3" lays a
// document on the desk, and "supervision" switches between looking around
// and working the documents.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Animator;
class Camera;
class Text;
struct Template;
}  // namespace eng
class Comparison;
class EscapeManager;
class ImmigrantManager;
class WorkDeskManager;

class PlayerDeskController : public eng::Behaviour {
    ENG_COMPONENT(PlayerDeskController)
public:
    static constexpr float kRayLength = 3.0f;
    static constexpr float kTakeTime = 1.0f;     // a stamp or the key reaches the hand
    static constexpr float kRemoveTime = 0.5f;   // the desk object is lifted off the desk
    static constexpr float kPressTime = 1.4f;    // one stamp press
    static constexpr float kMarkTime = 0.6f;     // the stamp meets the paper
    static constexpr float kBootTime = 18.0f;    // the computer's start-up screen
    static constexpr float kLoadingTime = 6.0f;  // then its loading screen

    eng::Ref<eng::Camera> cam;
    eng::RaycastHit hit;
    int layer = ~0;
    eng::Ref<eng::Text> deskInfoText;
    eng::Ref<eng::GameObject> approvedStamp, deniedStamp, gunKey;
    eng::Ref<eng::Animator> handAnim;
    std::string movingStampName;
    std::string movingHandObjName;
    // Where "quit" puts down what the hand holds: a clear spot behind the
    // stamps' stands where no paper is laid; the approved stamp to its left,
    // the denied one to its right, the key behind them.
    eng::Ref<eng::Transform> handDropPos;
    static constexpr float kStampDropSide = 0.07f, kKeyDropBehind = 0.12f;
    eng::Ref<eng::Transform> paperRest;  // where a paper let go off the desk lands
    std::shared_ptr<const eng::Template> approvedStampTemplate, deniedStampTemplate, gunKeyTemplate;
    std::shared_ptr<const eng::Template> p_approved, p_denied;
    eng::Ref<eng::Transform> takeItemPos, takeItemPos2;
    std::string movingObjName, movingObjName2;
    eng::Ref<eng::GameObject> movingObj, movingObj2;
    eng::Ref<Comparison> comparision;
    eng::Ref<eng::GameObject> sniperScope;
    eng::Ref<eng::GameObject> deskCamera;
    eng::Ref<eng::GameObject> computerCamera;
    eng::Ref<eng::GameObject> computer;
    eng::Ref<ImmigrantManager> immigrantManager;
    eng::Ref<eng::GameObject> bootScreen;
    eng::Ref<eng::GameObject> computerUIscreen;
    eng::Ref<WorkDeskManager> workDeskManager;
    eng::Ref<EscapeManager> escapeManager;
    eng::Ref<eng::Transform> approvedStampPos, deniedStampPos;
    eng::Ref<eng::GameObject> _approvedStampPlaceHolder, _deniedStampPlaceHolder;
    eng::Ref<eng::GameObject> hand2Icon;
    eng::Ref<eng::GameObject> supervisionON, supervisionOFF;
    eng::Ref<eng::GameObject> touchpanel;
    eng::Ref<eng::GameObject> xpLoadingScreen;

    void Start() override;
    void Update() override;

    // The timed steps of a take, a press and the computer's start.
    void Stamped();
    void StampDelay();
    void TakeStamp();
    void TakeGunKey();
    void BootComputer();
    void OpenComputer();

    // Puts the key down if it is in hand (the locker was closed on it).
    void DropGunKey();
    // Puts down the stamp and the key in hand (not the documents).
    void DropAllItems();
    // Moves the two desk stamps back to their home places.
    void RestartStamp();
    // A document taken out of a hand by other means (dragged to the window):
    // that hand is empty again, its label and its side of the comparison too.
    void LetGoOfDocument(const eng::GameObject* doc);

    // The desk ray goes through the pointer (a mouse is in use: the touch
    // controls are hidden), else through the centre of the view.
    [[nodiscard]] bool PointerAims() const;

    // What the use rows do through the hands.
    // Nothing is on its way to a hand and the scope is down.
    [[nodiscard]] bool HandsFree() const;
    [[nodiscard]] bool Sniping() const;
    [[nodiscard]] bool ComputerView() const;
    // The hand reaches for a desk stamp ("approvedstamp", "deniedstamp") or
    // for the key; it is in hand a moment later, and the desk's one is gone.
    void ReachForStamp(eng::GameObject& deskStamp, std::string stampName);
    void ReachForKey(eng::GameObject& key);
    // A document into the first free hand, at the hand's grip: the hand (1
    // or 2) it went to, or 0 when none is free.
    int TakeDocument(eng::GameObject* doc);
    [[nodiscard]] bool Holds(const eng::GameObject* doc) const;
    // Lays a held document (the second hand's first) on the desk top where
    // the desk ray meets it; nothing when the ray is on something else.
    void DropDocument();
    // A document let go of comes to rest flat on the desk top under `above`,
    // or, let go off the desk, on the pile under the window (`paperRest`),
    // where the hands reach it again: never through the desk to the floor.
    void LayDown(eng::GameObject& doc, eng::Vec3 above);
    // Shows the desk's prompt in the player's language.
    void Prompt(std::optional<std::string> text);

    [[nodiscard]] bool supervisionMode() const { return supervisionMode_; }
    [[nodiscard]] bool stampDelay() const { return stampDelay_; }
    [[nodiscard]] bool takedLimiter() const { return takedLimiter_; }

    static void Reflect(eng::ComponentBuilder<PlayerDeskController>& b);

private:
    void Look(eng::GameObject* looked);
    // The left button went down this frame on the desk, not on a button.
    [[nodiscard]] bool ClickedOnDesk(eng::Vec2 at, const eng::GameObject* looked) const;
    void Reach(eng::GameObject& thing, void (PlayerDeskController::*taken)());
    void TakeDocument(eng::GameObject* doc, int handNo);
    eng::Ray ray_{};  // this frame's desk ray
    // Hand 1 or 2 holds nothing any more.
    void EmptyHand(int handNo);
    void PressStamp();
    // Moves a fresh stamp mark in from the paper's edges.
    static void KeepOnPaper(eng::GameObject& mark, const eng::GameObject& paper);
    void DropStamp();
    void DropKey(bool sound);
    void CloseItemTips();

    bool stampDelay_ = false;
    bool clicked_ = false;
    // The name of the stamp being taken, copied at the take: the desk stamp
    // itself is gone before the stamp reaches the hand.
    std::string takingStampName_;
    bool takedLimiter_ = false;
    eng::Ref<eng::Camera> myCam_;
    bool supervisionMode_ = false;
};
