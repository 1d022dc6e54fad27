// The configuration file: its name, reading it at start and writing it, and the timings of the second
// port. The dialogs that save or delete it and the first-run questions are the application's
// (app/ConfigDialogs.h).
#pragma once
#include "core/Station.h"

namespace tavr {

// "\CFIG403." and the extension the command tail chooses after its first "/" ("TAV" without one).
std::string configFileNameFor(const std::string& commandTail);
// Reads the configuration file; leaves lastError at 53 when there is none, and non-zero with the
// settings untouched when it cannot be read whole.
void readConfiguration(Station& s);
// Writes the settings to configFileName, saying so on row 23 ("DONE!" or "FAILED!" after it).
void writeConfiguration(Station& s);
// The refresh period of the second port and the transmit period of its reports.
void askAuxTimings(Station& s);

}  // namespace tavr
