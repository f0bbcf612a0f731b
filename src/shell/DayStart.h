#pragma once
// What a working day began with. When the game scene starts a day, the keys
// the day may change are copied aside; restarting the day (the pause or lost
// panel) or continuing it from the menu puts them back, so the day is played
// again from its start and its wage, gifts and quest pay can't be collected
// twice. The copies live in the store under "daystart." + the key, beside
// "daystart" (the day they belong to); a new game clears them with the rest.

#include <array>

#include "shell/StoredKeys.h"

namespace shell {

// The keys a day changes: the money, the spies let through, the quests.
inline constexpr std::array<const char*, 4> kDayKeys = {keys::kMoney, keys::kEndGameScp,
                                                        keys::kRacistGeneral, keys::kMedic};
inline constexpr const char* kDayStartKey = keys::kDayStart;

// Either puts the copies of `day` back (true) or, when there are none for
// that day, takes them now (false).
bool BeginOrReplayDay(int day);
// The day the copies belong to, 0 for none.
[[nodiscard]] int DayStartDay();

}  // namespace shell
