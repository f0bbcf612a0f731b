#pragma once
// Dates in the store. They are written in one fixed form that no locale
// changes (ISO 8601), so a save made under one language setting reads the
// same under any other. A text that is not in that form reads as absent.
//
//   time of day: "2026-12-23T05:13:00Z" (UTC, so clock changes don't jump it)
//   a day:       "2026-12-23"           (the player's own calendar day)

#include <chrono>
#include <optional>
#include <string>

namespace shell {

using WallTime = std::chrono::system_clock::time_point;

struct CalendarDay {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDay&) const = default;
    // Days from `a` to this one (negative when this one is earlier).
    [[nodiscard]] int DaysSince(const CalendarDay& a) const;
};

std::string FormatTime(WallTime t);
std::optional<WallTime> ParseTime(const std::string& text);

std::string FormatDay(const CalendarDay& d);
std::optional<CalendarDay> ParseDay(const std::string& text);
// The player's local calendar day at time t.
CalendarDay LocalDay(WallTime t);

}  // namespace shell
