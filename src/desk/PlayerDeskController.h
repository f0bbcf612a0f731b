#pragma once
// The officer's two hands at the desk and the desk ray they look along. So
// far: the ray itself (read by the papers and the hand-over), the two
// document slots, the stamp and the key in hand and putting them down, and
// the stamps' way home. Taking, stamping and laying down come with the hands'
// own work.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Animator;
class Camera;
class Text;
struct Template;
}  // namespace eng
class WorkDeskManager;

class PlayerDeskController : public eng::Behaviour {
    ENG_COMPONENT(PlayerDeskController)
public:
    static constexpr float kRayLength = 3.0f;

    eng::Ref<eng::Camera> cam;
    eng::RaycastHit hit;
    int layer = ~0;
    eng::Ref<eng::Text> deskInfoText;
    eng::Ref<eng::GameObject> approvedStamp, deniedStamp, gunKey;
    eng::Ref<eng::Animator> handAnim;
    std::string movingStampName;
    std::string movingHandObjName;
    eng::Ref<eng::Transform> handDropPos;
    std::shared_ptr<const eng::Template> approvedStampTemplate, deniedStampTemplate, gunKeyTemplate;
    eng::Ref<eng::Transform> takeItemPos, takeItemPos2;
    std::string movingObjName, movingObjName2;
    eng::Ref<eng::GameObject> movingObj, movingObj2;
    eng::Ref<WorkDeskManager> workDeskManager;
    eng::Ref<eng::Transform> approvedStampPos, deniedStampPos;
    eng::Ref<eng::GameObject> _approvedStampPlaceHolder, _deniedStampPlaceHolder;

    void Start() override;
    void Update() override;

    // Puts down the stamp and the key in hand (not the documents).
    void DropAllItems();
    // Moves the two desk stamps back to their home places.
    void RestartStamp();

    static void Reflect(eng::ComponentBuilder<PlayerDeskController>& b);

private:
    void DropStamp();
    void DropKey();
    eng::Ref<eng::Camera> myCam_;
};
