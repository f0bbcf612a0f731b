// The bus's slider and fares: which stop each position names from where the
// bus stands, what the ride costs on each day, when travel can be pressed,
// and the fare as the panel shows it in the player's language.

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "shell/Language.h"
#include "shell/Words.h"
#include "world/BusRoute.h"

using bus::Stop;

namespace {

struct RideCase {
    int day;
    Stop at;
    int position;
    int fare;
    const char* station;  // the stop's name in English
    bool travel;
};

}  // namespace

TEST(BusRoute, FaresStationsAndTravelByDayStopAndSlider) {
    eng::Prefs::Install(eng::Store::InMemory());
    shell::WriteLanguageKeys(shell::LanguageIndex::English);
    const RideCase cases[] = {
        // The first day from home: the highway 4, the border 9, staying free.
        {1, Stop::Home, 1, 4, "Highway", true},
        {1, Stop::Home, 2, 9, "Border", true},
        {1, Stop::Home, 0, 0, "Home", false},
        // ... from the border the far end is home.
        {1, Stop::Border, 2, 9, "Home", true},
        {1, Stop::Border, 0, 0, "Border", false},
        // ... from the highway either end is 4, staying is no ride.
        {1, Stop::Highway, 0, 4, "Home", true},
        {1, Stop::Highway, 2, 4, "Border", true},
        {1, Stop::Highway, 1, 0, "Highway", false},
        // From the second day the fare is the day's, wherever the bus stands.
        {2, Stop::Home, 1, 5, "Highway", true},
        {3, Stop::Highway, 0, 0, "Home", true},
        {3, Stop::Highway, 2, 13, "Border", true},
        {6, Stop::Border, 2, 18, "Home", true},
        {7, Stop::Home, 1, 10, "Highway", true},
        {8, Stop::Home, 1, 11, "Highway", true},
        {8, Stop::Border, 2, 22, "Home", true},
        {12, Stop::Home, 2, 22, "Border", true},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "day " << c.day << ", from " << static_cast<int>(c.at)
                                          << ", position " << c.position);
        EXPECT_EQ(bus::Fare(c.day, c.at, c.position), c.fare);
        EXPECT_EQ(shell::WordOrEnglish(bus::StationWord(bus::StationAt(c.at, c.position))),
                  c.station);
        EXPECT_EQ(bus::CanTravel(c.at, c.position), c.travel);
    }
    eng::Prefs::Close();
}

TEST(BusRoute, TheFareAndThePlacesReadInThePlayersLanguage) {
    eng::Prefs::Install(eng::Store::InMemory());
    struct Case {
        shell::LanguageIndex language;
        const char* fare;  // of 9
        const char* border;
        const char* home;
    } cases[] = {
        {shell::LanguageIndex::English, "9 Grevne", "Border", "Home"},
        {shell::LanguageIndex::SimplifiedChinese, "9元", "边境", "家"},
        {shell::LanguageIndex::Russian, "9 гревен", "Граница", "Дом"},
        {shell::LanguageIndex::German, "9 Grevne", "Grenze", "Zuhause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fare);
        shell::WriteLanguageKeys(c.language);
        EXPECT_EQ(bus::FareText(9), c.fare);
        EXPECT_EQ(shell::WordOrEnglish(bus::StationWord(Stop::Border)), c.border);
        EXPECT_EQ(shell::WordOrEnglish(bus::StationWord(Stop::Home)), c.home);
    }
    eng::Prefs::Close();
}
