// Start-up, the clock texts and the ways the station ends.
#pragma once
#include <string>

#include "core/Station.h"

namespace tavr {

// The text of the station's first row on the air: callsign, dtg, zone stamp, "/TAVR ", version, " on line.".
std::string onLineRecord(const ProgramState& st);
// Renews dtg, the zone stamp and the day, hour and minute from the clock.
void renewClockTexts(Station& s);
// Everything from the empty screen to the first pass of the main loop.
void startUp(Station& s);
// Starts the station and runs it until it ends; returns the exit status.
int runStation(Station& s);

}  // namespace tavr
