// Positions: text forms, grid squares, report age, and the GPS, LORAN and satellite-navigation input.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// Commits the GPS fix that has been pending for more than a second.
void commitPendingFix(Station& s);
// Reads the GPS or LORAN receiver on the second port.
void readGps(Station& s);
// Takes one line of a satellite-navigation receiver.
void parseSatnavLine(Station& s, const std::string& line);
// The latitude and longitude of a PositRecord's position text (columns 26-43), degrees, west positive.
void latLonFromRecord(std::string_view record, float& lat, float& lon);
// The grid-square overlay and the cursor's locator, on the tracked station when there is one.
void gridOverlay(Station& s);

}  // namespace tavr
