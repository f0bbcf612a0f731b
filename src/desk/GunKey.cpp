// The gun locker's key on the desk: "hand" takes it while both hands are free
// of a stamp and the key. (The locker itself comes with the rifle.)

#include "desk/PlayerDeskController.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

namespace {
const shell::UseRow<PlayerDeskController> kGunKeyRow{
    "gunkey",

    [](PlayerDeskController& desk, eng::GameObject&) {
        return shell::Offer(
            shell::ControlWord("desk.key.prompt"),
            desk.movingHandObjName.empty() && desk.movingStampName.empty() && desk.HandsFree());
    },
    [](PlayerDeskController& desk, eng::GameObject& key) { desk.ReachForKey(key); }};
}  // namespace
