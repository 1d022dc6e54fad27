// The station tables: PositList, LatestList, AllBeaconsList, digipeater headers, when-heard counts and
// the track buffer, with the operations that keep them.
#pragma once
#include <string>

#include "core/Station.h"

namespace tavr {

// Opens a new when-heard slot when the clock hour changed.
void hourTick(Station& s);
// Stores the record buffer as the current PositList entry's report.
void commitPosit(Station& s);
// Removes the current PositList entry.
void deletePosit(Station& s);
// Appends a record to the AllBeaconsList.
void appendAll(Station& s, const LatestRecord& record);
// Sorts the lists by time of receipt, latest last.
void orderLists(Station& s);
// Removes the LatestList entries older than a day.
void killOldBeacons(Station& s);
// Empties every table.
void zeroLists(Station& s);

// The list screens.
void showLatest(Station& s);
void showPosits(Station& s);
void showWhenHeard(Station& s);
void showDigipeaters(Station& s);
void showAllBeacons(Station& s);

// Backup files: saved under a name asked for (or the one given), loaded to replace or append to the
// tables, from the file chosen at a prompt or the one given.
void saveBackup(Station& s, const std::string& name = "");
void loadBackup(Station& s, bool append, const std::string& name = "");
// Replays a track-history file on the map.
void replayTracks(Station& s);
// Weather-service stations onto the map, and their reports into the tables.
void loadNwsPositions(Station& s);
void parseNwsReports(Station& s);

}  // namespace tavr
