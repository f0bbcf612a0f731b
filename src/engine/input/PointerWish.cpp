/*
 * Gathers wishes and, on each query, picks the highest-ranked one still in force.
 */
#include "engine/input/PointerWish.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace eng {

void PointerWishes::Add(Component* owner, PointerState place, std::function<bool()> holds) {
    // `owned` tells a vanished owner from a null one, whose wish stays.
    std::erase_if(wishes_, [](const Wish& w) { return w.owned && !w.owner; });
    wishes_.push_back({owner, owner != nullptr, place, std::move(holds)});
}

PointerState PointerWishes::Current() const {
    PointerState most = PointerState::Desk;
    bool any = false;
    for (const Wish& w : wishes_) {
        if ((w.owned && !w.owner) || !w.holds()) continue;
        // Walking ranks below the initial Desk, so without `any` a lone Walking wish would lose.
        if (!any || w.place > most) most = w.place;
        any = true;
    }
    return any ? most : PointerState::Desk;
}

}  // namespace eng
