// The station tables: PositList, LatestList, AllBeaconsList, digipeater headers, when-heard counts and
// the track buffer, with the operations that keep them.
#pragma once
#include "core/Station.h"

namespace tavr {

// Opens a new when-heard slot when the clock hour changed.
void hourTick(Station& s);
// Stores the record buffer as the current PositList entry's report.
void commitPosit(Station& s);

}  // namespace tavr
