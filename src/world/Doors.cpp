// The town's doors and drawers: "Open" or "Close" as they stand, and "keye"
// swings them with their own sound. After a door is used every door waits a
// moment (longer for the heavier ones), so one press turns it once.

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "shell/AudioManager.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

namespace {

struct Door {
    const char* tag;
    float delay;
    const char* prompt;
    AudioManager::ClipField open, close;
    float openVolume, closeVolume;
};

using A = AudioManager;
constexpr Door kDoors[] = {
    {"door", PlayerRaycast::kDoorDelay, "walk.door.prompt", &A::wood_doorOpen, &A::wood_doorClose,
     0.3f, 0.25f},
    {"doorgas", PlayerRaycast::kGasDoorDelay, "walk.door.prompt", &A::gasDoorOpen, &A::gasDoorClose,
     0.3f, 0.25f},
    {"metaldoor", PlayerRaycast::kMetalDoorDelay, "walk.door.prompt", &A::metalDoorOpen,
     &A::metalDoorClose, 0.8f, 0.8f},
    {"drawer", PlayerRaycast::kDrawerDelay, "walk.drawer.prompt", &A::drawerOpen, &A::drawerClose,
     0.6f, 0.6f},
};

void Swing(PlayerRaycast& ray, eng::GameObject& leaf, const Door& d) {
    eng::Animator* a = leaf.GetComponentInParent<eng::Animator>();
    if (!a) {
        // Content without its animator: say so once and leave the door be.
        static eng::Ref<eng::GameObject> reported;
        if (reported.get() != &leaf) {
            eng::Debug::LogWarning("door without an animator: " + leaf.name);
            reported = &leaf;
        }
        return;
    }
    ray.HoldDoors(d.delay);
    const bool wasOpen = a->GetBool("open");
    a->SetBool("open", !wasOpen);
    A::Play(wasOpen ? d.close : d.open, wasOpen ? d.closeVolume : d.openVolume, 0.0f);
}

shell::UseRow<PlayerRaycast> RowOf(const Door& d) {
    return {d.tag,

            [&d](PlayerRaycast& ray, eng::GameObject& leaf) {
                shell::UseOffer o;
                if (const auto* a = leaf.GetComponentInParent<eng::Animator>())
                    o.label =
                        shell::Word(a->GetBool("open") ? "walk.door.close" : "walk.door.open");
                o.prompt = shell::Word(d.prompt);
                o.usable = ray.doorDelay();
                return o;
            },
            [&d](PlayerRaycast& ray, eng::GameObject& leaf) { Swing(ray, leaf, d); }};
}

const shell::UseRow<PlayerRaycast> kDoorRows[] = {RowOf(kDoors[0]), RowOf(kDoors[1]),
                                                  RowOf(kDoors[2]), RowOf(kDoors[3])};

}  // namespace
