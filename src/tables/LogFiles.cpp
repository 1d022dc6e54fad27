#include "tables/Tables.h"

namespace tavr {

// Filled in with the track history and beacon log.
void flushTrack(Station&) {}
void flushBeaconLog(Station&) {}
void replayTracks(Station&) {}

}  // namespace tavr
