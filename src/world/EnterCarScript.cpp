#include "world/EnterCarScript.h"

#include "engine/anim/Animator.h"
#include "shell/Shift.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

ENG_REGISTER(EnterCarScript)

bool EnterCarScript::Entered() const {
    // Without an animator the answer is no, not an error.
    const eng::Animator* a = enterCarAnim.get();
    return a && a->GetBool("enter");
}

namespace {
// The car door offers the hand and "Enter Car" while the officer is out of
// the car and off his shift.
shell::UseOffer CarDoor(PlayerRaycast&, eng::GameObject& door) {
    shell::UseOffer o;
    o.hand = !door.GetComponent<EnterCarScript>()->Entered() && !shell::Shift::OnDuty();
    if (*o.hand) o.label = shell::Word("walk.car.enter");
    return o;
}

const shell::UseRow<PlayerRaycast> kCarRow{
    "EnterCarScript", shell::MarkedBy<EnterCarScript>, CarDoor, {}};
}  // namespace
