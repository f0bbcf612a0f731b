/*
 * Turns points in time and calendar days into fixed-width text and back. Both parsers check the
 * layout first, then the digits, then the ranges, and give nullopt at the first failure, so no
 * half-read date gets out. ParseTime and DaysSince share one day count, DaysFromCivil, which needs
 * no time zone; only LocalDay consults the local one.
 */
#include "shell/StoredDate.h"

#include <cstdio>
#include <ctime>

namespace shell {

namespace {
// Days since 1970-01-01 of a Gregorian date, by the usual era-of-400-years
// arithmetic: exact for every year the game will see.
long DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2024-02-29 is worked out with y = 2023.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is moved down by 399 first to land in the
    // right era.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Days since 1 March: 1 March gives 2 / 5 = 0, 1 April gives 155 / 5 = 31.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years. For 1970-01-01, era 4 and doe 135080 make 719468, so the
    // result is 0.
    return era * 146097 + doe - 719468;
}

bool ValidDate(int y, int m, int d) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Takes digits only, so a sign or a space fails, unlike with the usual library parsers. On failure
// `out` may hold a partial number and must not be used.
bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

int CalendarDay::DaysSince(const CalendarDay& a) const {
    // Month lengths and leap days are counted: from 2024-02-28 to 2024-03-01 is 2.
    return static_cast<int>(DaysFromCivil(year, month, day) -
                            DaysFromCivil(a.year, a.month, a.day));
}

std::string FormatTime(WallTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    // Room for any int the fields could hold, so an optimising build sees no truncation.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<WallTime> ParseTime(const std::string& s) {
    int y, mo, d, h, mi, se;
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || s[19] != 'Z')
        return std::nullopt;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) ||
        !Digits(s, 11, 2, h) || !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
        return std::nullopt;
    // A leap second (60) is refused too.
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return std::nullopt;
    // 1970-01-02T01:00:05Z gives 86400 + 3600 + 5 = 90005.
    long secs = DaysFromCivil(y, mo, d) * 86400L + h * 3600L + mi * 60L + se;
    return WallTime(std::chrono::seconds(secs));
}

std::string FormatDay(const CalendarDay& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::optional<CalendarDay> ParseDay(const std::string& s) {
    CalendarDay d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (!Digits(s, 0, 4, d.year) || !Digits(s, 5, 2, d.month) || !Digits(s, 8, 2, d.day))
        return std::nullopt;
    if (!ValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

CalendarDay LocalDay(WallTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace shell
