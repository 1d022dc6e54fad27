// The clock texts of the program state: renewed at start, on every periodic pass and whenever a map is
// drawn or the UTC offset changes.
#pragma once
#include "core/Station.h"

namespace tavr {

// Renews dtg, the zone stamp and the day, hour and minute from the clock.
void renewClockTexts(Station& s);

}  // namespace tavr
