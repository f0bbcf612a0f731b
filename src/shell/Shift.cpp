/*
 * Holds one keeper and its callback per world; a later KeptBy replaces the earlier pair.
 */
#include "shell/Shift.h"

#include "engine/core/Ref.h"
#include "shell/WorldOwned.h"

namespace shell {

namespace {
struct Keeper {
    eng::Ref<eng::Component> owner;
    std::function<bool()> onDuty;
};
}  // namespace

void Shift::KeptBy(eng::Component* keeper, std::function<bool()> onDuty) {
    PerWorld<Keeper>() = {keeper, std::move(onDuty)};
}

bool Shift::OnDuty() {
    const Keeper& k = PerWorld<Keeper>();
    // The owner is tested first, so a callback that captured its keeper is not run after the
    // keeper is gone.
    return k.owner && k.onDuty && k.onDuty();
}

}  // namespace shell
