#pragma once
// The walking officer's ray: what is within arm's reach in front of his
// camera. It names what it finds and puts up the crosshair; what the thing
// offers and what "keye" does with it is the thing's use row, registered
// beside its own class (doors and drawers, the bed, medicine and gas for
// sale, the games, the bus, the newspaper and the letter, the family, the
// car, the desk). The ray tells who listens when what it looks at changes.
// A second after the scene settles it opens the letter by itself until the
// officer has signed it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class Camera;
class Image;
class Text;
class Sprite;
}  // namespace eng
class BusPanel;
class DoEvent;
class GamblingHeadsOrTails;
class HorseRacing;
class RearWheelDrive;
class SleepManager;
class SleepPanel;
class WalkingMotor;
class WorkDeskManager;

class PlayerRaycast : public eng::Behaviour {
    ENG_COMPONENT(PlayerRaycast)
public:
    static constexpr float kRayLength = 2.5f;
    static constexpr float kCurePotionTime = 2.0f;  // the medicine counter stays up
    static constexpr float kLetterDelay = 1.5f;     // after the settled scene
    static constexpr float kDoorDelay = 1.0f, kGasDoorDelay = 1.3f, kMetalDoorDelay = 1.4f,
                           kDrawerDelay = 1.3f;
    static constexpr int kSigned = 50;  // "letter" once the letter is signed

    eng::Ref<eng::Camera> myCam;
    eng::RaycastHit hit;
    int layer_mask = ~0;
    eng::Ref<eng::Text> generalInfo;
    eng::Ref<eng::Image> crosshair;
    std::shared_ptr<const eng::Sprite> crosshairNormal, crosshair2;
    eng::Ref<SleepManager> sleepManager;
    eng::Ref<eng::GameObject> curepotion;
    eng::Ref<SleepPanel> sleepPanel;
    eng::Ref<eng::GameObject> newspaperPanel, letterPanel;
    eng::Ref<eng::GameObject> handIcon;
    eng::Ref<WalkingMotor> playerMotor;
    eng::Ref<eng::Text> familySitutationText;
    eng::Ref<eng::GameObject> giveMedicineIcon, healthIcon;
    eng::Ref<RearWheelDrive> carRoot;
    eng::Ref<GamblingHeadsOrTails> gamblingHeadsOrTails;
    eng::Ref<HorseRacing> horseRacing;
    eng::Ref<BusPanel> busPanel;
    eng::Ref<WorkDeskManager> workDeskManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Timed steps, invoked by name.
    void DoorDelayOpener() { doorDelay_ = true; }
    void CloseCurePotion();
    void ReadLetterByHand();
    void ShowAd();

    // What the use rows do through the ray.
    void SetGeneralInfo(std::string text);
    void SetCrosshairNormal();
    void HideFamily();
    void ShowCurePotion();
    void OpenLetter();
    // Holds every door for `delay` seconds after one was used.
    void HoldDoors(float delay);
    void AddMedicine(int count) { medicineCount_ += count; }
    [[nodiscard]] bool NewspaperShown() const;

    [[nodiscard]] int medicineCount() const { return medicineCount_; }
    [[nodiscard]] bool doorDelay() const { return doorDelay_; }
    [[nodiscard]] static constexpr int medicineValue() { return 10; }
    [[nodiscard]] static constexpr int gasolinaValue() { return 14; }

    static void Reflect(eng::ComponentBuilder<PlayerRaycast>& b);

private:
    void NothingInSight();
    void NameAndCrosshair(eng::GameObject* looked);
    void SetCrosshair(const std::shared_ptr<const eng::Sprite>& s);

    int medicineCount_ = 0;
    bool doorDelay_ = true;
    eng::Ref<DoEvent> _doEvent;
};
