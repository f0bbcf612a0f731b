/*
 * Measures the distance to three places each frame and shows a name on entering a new one's reach.
 * Update picks the place and sets its latch, Show puts up the line, and a timed LocationClose
 * takes it down.
 */
#include "world/LocationText.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "shell/Words.h"
#include "world/BusRoute.h"

ENG_REGISTER(LocationText)

void LocationText::Reflect(eng::ComponentBuilder<LocationText>& b) {
    b.Field("locationAnim", &LocationText::locationAnim)
        .Field("locationTxt", &LocationText::locationTxt)
        .Field("playerPos", &LocationText::playerPos)
        .Field("homePos", &LocationText::homePos)
        .Field("highwayPos", &LocationText::highwayPos)
        .Field("borderPos", &LocationText::borderPos)
        .Field("carDist", &LocationText::carDist)
        .Field("inCar", &LocationText::inCar)
        .Method("LocationClose", &LocationText::LocationClose);
}

void LocationText::Update() {
    eng::Transform* from = inCar && carDist ? carDist.get() : playerPos.get();
    if (!from || !homePos || !highwayPos || !borderPos) return;
    const eng::Vec3 at = from->position();
    homeDist = eng::Vec3::Distance(at, homePos->position());
    highwayDist = eng::Vec3::Distance(at, highwayPos->position());
    borderDist = eng::Vec3::Distance(at, borderPos->position());
    bool* latches[] = {&homeBool, &highwayBool, &borderBool};
    int place = -1;
    // The order settles overlaps: 24 from home and 10 from the highway stop is still home. Exactly
    // 25 from home is outside.
    if (homeDist < kHomeReach)
        place = 0;
    else if (highwayDist < kHighwayReach)
        place = 1;
    else if (borderDist < kBorderReach)
        place = 2;
    if (place < 0 || *latches[place]) return;
    for (int i = 0; i < 3; ++i) *latches[i] = i == place;
    // The indices 0, 1 and 2 must stay in step with the values of bus::Stop.
    Show(bus::StationWord(static_cast<bus::Stop>(place)));
}

void LocationText::Show(const char* word) {
    if (locationTxt) locationTxt->text = shell::WordOrEnglish(word);
    if (locationAnim) locationAnim->SetBool("on", true);
    // Drops the last place's pending close; without this, a name shown 3 s after another would
    // vanish after 1 s.
    CancelInvoke(&LocationText::LocationClose);
    Invoke(&LocationText::LocationClose, kShownSeconds);
}

void LocationText::LocationClose() {
    if (locationAnim) locationAnim->SetBool("on", false);
}
