// Weather reports and direction finding.
#pragma once
#include "core/Station.h"

namespace tavr {

// The weather station on the second port: its last whole line becomes the own weather report.
void readWeatherStation(Station& s);
// The Doppler DF unit on the second port: the average of its bearing samples becomes the own bearing.
void readDopplerUnit(Station& s);
// The weather report for the own station typed in, shown and plotted.
void enterWeatherReport(Station& s);
// The weather line of a PositList entry on row 1.
void showWeatherLine(Station& s, int slot);
// The weather line of the next weather station, hooked on the map.
void nextWeatherStation(Station& s);
// A DF beam heading for the own station.
void ownBeamHeading(Station& s);
// The beam heading dialogue on a record being edited (the own record, or a DF object's): its bearing and
// quality go into the columns after its course and speed.
void enterBeamHeading(Station& s, PositRecord& rec);
// Cancels a temporary beam heading entered more than 3 hours ago.
void cancelTemporaryHeading(Station& s);

}  // namespace tavr
