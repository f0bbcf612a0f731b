#pragma once
// The look lock every first-person camera of the game obeys: while it is
// set, look input turns nothing (the options menu is open over the game).

namespace shell {
struct LookLock {
    static inline bool mouseStuck = false;
};
}  // namespace shell
