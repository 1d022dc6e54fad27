// Positions: text forms, grid squares, report age, and the GPS, LORAN and satellite-navigation input.
#pragma once
#include <string>

#include "core/Station.h"

namespace tavr {

// Commits the GPS fix that has been pending for more than a second.
void commitPendingFix(Station& s);
// Reads the GPS or LORAN receiver on the second port.
void readGps(Station& s);
// Takes one line of a satellite-navigation receiver.
void parseSatnavLine(Station& s, const std::string& line);

}  // namespace tavr
