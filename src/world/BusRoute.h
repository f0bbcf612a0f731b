#pragma once
// The bus's three stops, its station slider and its fares. The slider's
// three positions name stops by where the bus stands: from home and from
// the border position 0 is the stop he is at and 2 the far end, from the
// highway 0 is home, 1 the highway and 2 the border. The fares go by the
// day: on the first day the highway is half way at either end, from the
// second day on a ride costs the same from wherever the bus stands.

#include <string>

namespace bus {

enum class Stop { Home = 0, Highway = 1, Border = 2 };

// The stop slider position `position` (0 to 2) names, the bus standing at `at`.
Stop StationAt(Stop at, int position);
// What the ride to it costs on day `day` (the desk's section).
int Fare(int day, Stop at, int position);
// The travel button can be pressed: the slider points at another stop.
bool CanTravel(Stop at, int position);
// The word of the stop's name ("place.home", "place.highway", "place.border").
const char* StationWord(Stop s);
// The fare as the panel shows it, in the chosen language ("9 Grevne", "9元").
std::string FareText(int fare);

}  // namespace bus
