#include "desk/Stamp.h"

#include "desk/PlayerDeskController.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

ENG_REGISTER(Stamp)

namespace {
// A stamp on its stand: "hand" takes it while the other stamp is not in hand.
const shell::UseRow<PlayerDeskController> kStampRow{
    "Stamp", shell::MarkedBy<Stamp>,

    [](PlayerDeskController& desk, eng::GameObject&) {
        return shell::Offer(shell::ControlWord("desk.stamp.prompt"),
                            desk.movingStampName.empty() && desk.HandsFree());
    },

    [](PlayerDeskController& desk, eng::GameObject& stand) {
        desk.ReachForStamp(stand, stand.GetComponent<Stamp>()->stampName);
    }};
}  // namespace
