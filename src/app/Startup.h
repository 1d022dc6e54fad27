// Start-up and the run of the station until it ends.
#pragma once
#include <string>

#include "core/Station.h"

namespace tavr {

// The text of the station's first row on the air: callsign, dtg, zone stamp, "/TAVR ", version, " on line.".
std::string onLineRecord(const ProgramState& st);
// Everything from the empty screen to the first pass of the main loop.
void startUp(Station& s);
// Starts the station and runs it until it ends; returns the exit status.
int runStation(Station& s);

}  // namespace tavr
