#include "tables/Tables.h"

namespace tavr {

// Filled in with the station tables.
void hourTick(Station& s) { s.st.whenHeard[s.st.hourSlot][0] = static_cast<int16_t>(s.st.hour); }
void commitPosit(Station&) {}
void deletePosit(Station&) {}
void appendAll(Station&, const LatestRecord&) {}
void orderLists(Station&) {}
void killOldBeacons(Station&) {}
void zeroLists(Station&) {}

// Filled in with the list screens.
void showLatest(Station&) {}
void showPosits(Station&) {}
void showWhenHeard(Station&) {}
void showDigipeaters(Station&) {}
void showAllBeacons(Station&) {}

// Filled in with the backup files.
void saveBackup(Station&, const std::string&) {}
void loadBackup(Station&, bool, const std::string&) {}

// Filled in with the track history.
void replayTracks(Station&) {}

// Filled in with the weather-service data.
void loadNwsPositions(Station&) {}
void parseNwsReports(Station&) {}

}  // namespace tavr
