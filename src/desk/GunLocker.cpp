// The gun locker's things seen from the desk: the ammunition box, the locker
// itself, a bullet and the rifle. They are things of the desk, so the desk's
// prompt line keeps what the locker shows for them; what "hand" does with
// each comes with the locker and the rifle.

#include "desk/PlayerDeskController.h"
#include "shell/UseRows.h"

namespace {

shell::UseRow<PlayerDeskController> LockerThing(const char* tag) {
    return {tag, [](PlayerDeskController&, eng::GameObject&) { return shell::UseOffer{}; }};
}

const shell::UseRow<PlayerDeskController> kLockerRows[] = {
    LockerThing("ammobox"), LockerThing("locker"), LockerThing("bullet"), LockerThing("rifle")};

}  // namespace
