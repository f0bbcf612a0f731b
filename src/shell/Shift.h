#pragma once
// Whether the officer is on his shift at the booth, asked of whoever keeps
// the shift (the desk's shift manager), so the town's things can hold back
// during it without knowing the desk.

#include <functional>

#include "engine/core/Component.h"

namespace shell {

class Shift {
public:
    // `onDuty` answers until `keeper` is destroyed.
    static void KeptBy(eng::Component* keeper, std::function<bool()> onDuty);
    // False when nobody keeps a shift (a scene without the booth).
    [[nodiscard]] static bool OnDuty();
};

}  // namespace shell
