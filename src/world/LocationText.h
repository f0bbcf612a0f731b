#pragma once
// The name of the place the officer comes to ("Home", "Highway", "Border")
// for 4 s, once on each arrival: within 25 units of home, else 20 of the
// highway stop, else 60 of the border. A place is named again only after
// another one was named in between. While he drives, the distances are
// taken from the car (`inCar`, set by the car as he gets in and out);
// otherwise from the walking officer, whatever has stopped his walking (at
// home reading the paper he is not at the border, where the car is).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Text;
class Transform;
}  // namespace eng

class LocationText : public eng::Behaviour {
    ENG_COMPONENT(LocationText)
public:
    static constexpr float kHomeReach = 25, kHighwayReach = 20, kBorderReach = 60;
    static constexpr float kShownSeconds = 4;

    eng::Ref<eng::Animator> locationAnim;  // its bool "on" shows the line
    eng::Ref<eng::Text> locationTxt;
    eng::Ref<eng::Transform> playerPos, homePos, highwayPos, borderPos;
    eng::Ref<eng::Transform> carDist;  // a point on the car
    bool inCar = false;

    void Update() override;
    void LocationClose();
    static void Reflect(eng::ComponentBuilder<LocationText>& b);

private:
    void Show(const char* word);
    float homeDist = 0, highwayDist = 0, borderDist = 0;
    bool homeBool = false, highwayBool = false, borderBool = false;
};
