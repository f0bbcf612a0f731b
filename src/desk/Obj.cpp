#include "desk/Obj.h"

#include <array>

#include "desk/PlayerDeskController.h"
#include "engine/core/Math.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

ENG_REGISTER(Obj)

namespace {
// How some documents sit in each hand: local position, then Euler angles.
struct HoldPose {
    const char* kind;
    int hand;
    eng::Vec3 position;
    eng::Vec3 rotation;
};
constexpr std::array<HoldPose, 6> kHoldPoses = {{
    {"additionalentrypermit", 1, {-0.3113f, -0.2086f, 0.0163f}, {-76.742f, 87.724f, 89.299f}},
    {"diplomatpermit", 1, {-0.0737f, -0.2761f, 0.0178f}, {267.59f, -89.136f, -93.825f}},
    {"scp", 1, {0.0757f, -0.2655f, 0.15f}, {-81.351f, -63.87f, -109.728f}},
    {"additionalentrypermit", 2, {-0.14f, -0.316f, -0.086f}, {-102.506f, 86.316f, 90.743f}},
    {"diplomatpermit", 2, {0.0775f, -0.2674f, -0.0632f}, {-85.485f, 167.811f, 12.153f}},
    {"scp", 2, {0.1957f, -0.2321f, 0.1072f}, {-89.269f, -0.001f, -177.306f}},
}};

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

    [](PlayerDeskController& desk, eng::GameObject& doc) {
        const int hand = desk.TakeDocument(&doc);
        const Obj* kind = doc.GetComponent<Obj>();
        for (const HoldPose& p : kHoldPoses)
            if (hand == p.hand && kind->objName == p.kind && doc.transform()->parent()) {
                doc.transform()->SetLocalPosition(p.position);
                doc.transform()->SetLocalEulerAngles(p.rotation);
            }
    }};
}  // namespace
