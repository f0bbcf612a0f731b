/*
 * Works out where a slider position leads, what the ride costs and how both are worded. A position
 * means nothing without the stop the bus stands at, so callers must pass the same pair to
 * StationAt, Fare and CanTravel for the answers to agree.
 */
#include "world/BusRoute.h"

#include <algorithm>

#include "shell/Words.h"

namespace bus {

Stop StationAt(Stop at, int position) {
    position = std::clamp(position, 0, 2);
    // From the highway the position is the stop's own number. From either end 0 is staying, 1 the
    // highway and 2 the other end, so 2 at the border means home.
    if (at == Stop::Highway) return static_cast<Stop>(position);
    if (position == 1) return Stop::Highway;
    const Stop farEnd = at == Stop::Home ? Stop::Border : Stop::Home;
    return position == 0 ? at : farEnd;
}

int Fare(int day, Stop at, int position) {
    position = std::clamp(position, 0, 2);
    if (day == 1 && at == Stop::Highway) return position == 1 ? 0 : 4;
    // Half way (position 1) and the far end (position 2) by the day.
    struct Day {
        int half, whole;
    };
    static constexpr Day kDays[] = {{4, 9}, {5, 11}, {6, 13}, {7, 15}, {8, 16}, {9, 18}, {10, 20}};
    // Day 3 gives 6 and 13; any day outside 1 to 7 gives 11 and 22.
    const Day d = day >= 1 && day <= 7 ? kDays[day - 1] : Day{11, 22};
    return position == 0 ? 0 : position == 1 ? d.half : d.whole;
}

bool CanTravel(Stop at, int position) {
    return StationAt(at, position) != at;
}

const char* StationWord(Stop s) {
    switch (s) {
        case Stop::Home:
            return "place.home";
        case Stop::Highway:
            return "place.highway";
        case Stop::Border:
            break;
    }
    return "place.border";
}

std::string FareText(int fare) {
    return shell::WithFigure(shell::WordOrEnglish("bus.fare"), fare);
}

}  // namespace bus
