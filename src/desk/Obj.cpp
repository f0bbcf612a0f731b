#include "desk/Obj.h"

#include "desk/PlayerDeskController.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

ENG_REGISTER(Obj)

namespace {
// A document on the desk: "hand" takes it into a free hand (one already in a
// hand is not taken a second time; with a mouse it is dragged to the citizen).
const shell::UseRow<PlayerDeskController> kDocumentRow{
    "Obj", shell::MarkedBy<Obj>,

    [](PlayerDeskController& desk, eng::GameObject& doc) {
        const bool held = desk.Holds(&doc);
        return shell::Offer(held && desk.PointerAims() ? shell::Word("desk.document.give.click")
                                                       : shell::ControlWord("desk.document.prompt"),
                            !desk.Sniping() && !held);
    },

    // Every document is held the same way: upright before the eyes, whole
    // on the screen, the first hand's on the left and the second's on the right.
    [](PlayerDeskController& desk, eng::GameObject& doc) { desk.TakeDocument(&doc); }};

// The desk top under a document in hand: "hand" (a click) lays it down
// there, the second hand's first, as G does.
const shell::UseRow<PlayerDeskController> kDeskTopRow{
    "table",

    [](PlayerDeskController& desk, eng::GameObject&) {
        const bool holding = desk.movingObj || desk.movingObj2;
        const bool usable =
            holding && desk.movingStampName.empty() && !desk.Sniping() && !desk.supervisionMode();
        return shell::Offer(
            usable ? std::optional(shell::ControlWord("desk.document.put")) : std::nullopt, usable);
    },

    [](PlayerDeskController& desk, eng::GameObject&) { desk.DropDocument(); }};
}  // namespace
