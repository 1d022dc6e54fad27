// The polling loop: each pass looks at the periodic timer, a pending GPS fix, the TNC, the keyboard and
// the second port, and calls whatever is due.
#pragma once
#include "core/Station.h"

namespace tavr {

// One pass of the loop; true when it found something to do.
bool mainLoopPass(Station& s);
// The work done every 5 seconds: clock texts, hourly tick, alarm, screen saver, transmit turn, queries.
void periodicPass(Station& s);
// Hardware single-port mode: drops DTR to hand the line to the GPS, and raises it again.
void switchTncLine(Station& s);

}  // namespace tavr
