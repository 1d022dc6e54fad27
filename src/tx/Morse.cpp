#include "tx/Tx.h"

namespace tavr {

// Filled in with queries, pings and Morse announcements.
void announceInMorse(Station&, const LatestRecord&) {}

}  // namespace tavr
