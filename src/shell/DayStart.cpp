/*
 * Copies a fixed set of integer store keys aside under a day number, or writes the copies back
 * when that same day is begun again. The day number alone decides which of the two happens.
 */
#include "shell/DayStart.h"

#include <string>

#include "engine/store/Prefs.h"

namespace shell {

namespace {
std::string CopyKey(const char* key) {
    return std::string(kDayStartKey) + "." + key;
}
}  // namespace

int DayStartDay() {
    return eng::Prefs::GetInt(kDayStartKey);
}

bool BeginOrReplayDay(int day) {
    using eng::Prefs;
    // A day of 0 means no copies, so it must not count as a match even when the stored number is 0
    // too.
    if (day > 0 && DayStartDay() == day) {
        for (const char* k : kDayKeys) {
            const std::string copy = CopyKey(k);
            if (Prefs::HasKey(copy))
                Prefs::SetInt(k, Prefs::GetInt(copy));
            else
                Prefs::DeleteKey(k);  // absent when the day began: absent again
        }
        return true;
    }
    Prefs::SetInt(kDayStartKey, day);
    for (const char* k : kDayKeys) {
        const std::string copy = CopyKey(k);
        // A key that is absent now must also lose its copy from an earlier day, or a replay would
        // bring that old value back.
        if (Prefs::HasKey(k))
            Prefs::SetInt(copy, Prefs::GetInt(k));
        else
            Prefs::DeleteKey(copy);
    }
    return false;
}

}  // namespace shell
