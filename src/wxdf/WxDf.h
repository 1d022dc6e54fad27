// Weather reports and direction finding.
#pragma once
#include "core/Station.h"

namespace tavr {

void readWeatherStation(Station& s);
void readDopplerUnit(Station& s);
// The weather report for the own station typed in, shown and plotted.
void enterWeatherReport(Station& s);
// The weather line of a PositList entry on row 1.
void showWeatherLine(Station& s, int slot);
// The weather line of the next weather station, hooked on the map.
void nextWeatherStation(Station& s);
// A DF beam heading for the own station.
void ownBeamHeading(Station& s);
// Cancels a temporary beam heading entered more than 3 hours ago.
void cancelTemporaryHeading(Station& s);

}  // namespace tavr
