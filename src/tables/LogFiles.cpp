#include "tables/Tables.h"

namespace tavr {

// Filled in with the track history and beacon log.
void flushTrack(Station&, bool) {}
void flushBeaconLog(Station&, bool) {}
void replayTracks(Station&) {}

}  // namespace tavr
