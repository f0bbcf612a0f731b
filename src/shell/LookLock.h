#pragma once
// The look lock the game's first-person looks obey (the walking officer's,
// WalkingLook, and the seated one's, DeskLook): while it is set, look input
// turns nothing. The options menu sets it while it is open over the game.

namespace shell {
struct LookLock {
    static inline bool mouseStuck = false;
};
}  // namespace shell
