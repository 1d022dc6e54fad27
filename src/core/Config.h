// The configuration file and the first-run questions.
#pragma once
#include "core/Station.h"

namespace tavr {

// "\CFIG403." and the extension the command tail chooses after its first "/" ("TAV" without one).
std::string configFileNameFor(const std::string& commandTail);
// Reads the configuration file; leaves lastError at 53 when there is none, and non-zero with the
// settings untouched when it cannot be read whole.
void readConfiguration(Station& s);
// Writes the settings under the file name the operator chooses.
void saveConfiguration(Station& s);
// The alt-C dialog: save the configuration or delete its file.
void saveOrDeleteConfiguration(Station& s);
// The refresh period of the second port and the transmit period of its reports.
void askAuxTimings(Station& s);
// The questions a station without a configuration file starts with.
void firstRunQuestions(Station& s);

}  // namespace tavr
