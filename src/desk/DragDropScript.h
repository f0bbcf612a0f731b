#pragma once
// Handing documents back through the window. With "drag" held on a desk
// object that can be dragged the officer carries it; letting go over a
// citizen hands it back, anywhere else it falls back onto the desk. The
// passport records his ruling as it goes back: approved lets the citizen
// through, denied turns him away, unstamped it is refused. Handing anything
// to a citizen who offers a deal sends him away and takes the deal; under a
// deal every citizen turned away from its country pays 5 grevne.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}
class ImmigrantManager;
class PlayerDeskController;
class Quests;

class DragDropScript : public eng::Behaviour {
    ENG_COMPONENT(DragDropScript)
public:
    static constexpr int kQuestPay = 5;
    // Pixels the pointer moves with the left button down on a held document
    // before it is dragged rather than clicked.
    static constexpr float kDragStart = 12.0f;

    eng::Ref<eng::Camera> cam;
    eng::Ref<PlayerDeskController> playerDeskController;
    std::string movingObjName;
    eng::Ref<eng::GameObject> targetObj;
    eng::Ref<eng::Transform> handParent;
    eng::Ref<Quests> quests;
    eng::Ref<eng::GameObject> dragButton;
    bool dragBool = false;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool dragged() const { return dragged_; }

    static void Reflect(eng::ComponentBuilder<DragDropScript>& b);

private:
    void StartDrag(eng::GameObject* obj);
    void Release(eng::GameObject* over);
    void LetGo();
    void GiveTargetObject(eng::GameObject* citizen);
    void Clear();

    eng::Ref<ImmigrantManager> immigrantManager_;
    bool dragged_ = false;
    bool byMouse_ = false;  // the drag is the left button's, not "drag"'s
    std::array<eng::Ref<eng::GameObject>, 2> heldBefore_;  // the hands' documents last frame
    eng::Ref<eng::GameObject> pressedOn_;  // the held document the left button went down on
    eng::Vec2 pressedAt_{};
};
