// The configuration file and the first-run questions.
#pragma once
#include "core/Station.h"

namespace tavr {

// "\CFIG403." and the extension the command tail chooses after its first "/" ("TAV" without one).
std::string configFileNameFor(const std::string& commandTail);
// Reads the configuration file; leaves lastError at 53 when there is none.
void readConfiguration(Station& s);
void firstRunQuestions(Station& s);

}  // namespace tavr
