// The polling loop: each pass looks at the periodic timer, a pending GPS fix, the TNC, the keyboard and
// the second port, and calls whatever is due.
#pragma once
#include "core/Station.h"

namespace tavr {

// One pass of the loop; true when it found something to do.
bool mainLoopPass(Station& s);
// Seconds until one of the loop's timers comes due: the periodic pass, a pending GPS fix, the cursor
// readout after the keys paused, the next read of the second port, the next switch of the TNC line. The loop sleeps that long at most when it has nothing
// to do; reads that wait for characters as well are woken by their arrival.
double nextTimerIn(Station& s);
// The work done every 5 seconds: clock texts, hourly tick, alarm, screen saver, transmit turn, queries.
void periodicPass(Station& s);
// Hardware single-port mode: drops DTR to hand the line to the GPS, and raises it again.
void switchTncLine(Station& s);

}  // namespace tavr
