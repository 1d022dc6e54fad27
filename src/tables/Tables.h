// The station tables: PositList, LatestList, AllBeaconsList, digipeater headers, when-heard counts and
// the track buffer, with the operations that keep them.
//
// Entry 0 of the PositList and the LatestList is the own station. Received stations take entries 1..79
// and 1..59; when a list is full the oldest entry (entry 1) gives way. Keys are the first 9 characters
// of the callsign, compared exactly (letter case counts).
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// Sets curPosit to the PositList entry of the callsign (blank padded to 9), or -1.
void findPosit(Station& s, std::string_view callsign);
// Appends a PositList entry for the callsign that has no position yet and makes it curPosit.
void addPosit(Station& s, std::string_view callsign);
// Removes the curPosit entry (never the own station) and releases the hooked station.
void deletePosit(Station& s);

// Sets curLatest to the LatestList entry of the callsign, or -1.
void findLatest(Station& s, std::string_view callsign);
// Appends a LatestList entry reading "NEW" and makes it curLatest.
void addLatest(Station& s, std::string_view callsign);
// Removes the curLatest entry (never the own station) with its header and hourly counts.
void deleteLatest(Station& s);

// Stores rec as the curPosit entry. A move beyond the position filter (or any commit with moved set)
// goes into the track buffer and raises the alarm of an alarm station; on the map the station is
// plotted again and a tracked station kept in view.
void commitPosit(Station& s, const PositRecord& rec, bool moved = false);

// A position report heard from a station: files rec in the PositList under its callsign and gives a
// station heard for the first time the report as its beacon text (prefix, the report's time stamp, then
// comment); a LATEST text ending with the comment gets the receipt time. The station's LatestList entry
// is curLatest.
void positionReport(Station& s, const PositRecord& rec, std::string_view prefix, std::string_view comment);
// Files the sender of a monitored line (key: callsign padded to 9 and a blank) in the LatestList with
// the line's header (up to colonPos) and one more packet in this hour's count; sets curLatest.
void noteSender(Station& s, std::string_view key, std::string_view line, int colonPos);
// A beacon text heard from the curLatest station. A text the station already had only refreshes its
// time; a packet to an "ID" destination does not replace a different text.
void beaconUpdate(Station& s, std::string_view destination, std::string_view text);

// Appends a record to the AllBeaconsList; the 49th entry writes the beacon log and keeps the last 10.
void appendAll(Station& s, const LatestRecord& rec);
// Keeps the last 10 AllBeaconsList entries as entries 1..10.
void keepLastBeacons(Station& s);
// Starts the track buffer again from every station's last known position.
void reseedTrack(Station& s);

// Sorts both lists by receipt time, latest last ("O").
void orderLists(Station& s);
// Orders the lists, then removes the LatestList entries heard more than a day ago (Alt-K).
void killOldBeacons(Station& s);
// Empties every table but the own station's entries (Alt-Z).
void zeroLists(Station& s);
// Opens a new when-heard slot when the clock hour changed; the oldest of 23 hours falls off.
void hourTick(Station& s);

// Writes the track buffer to a track-history file and reseeds it.
void flushTrack(Station& s);
// Writes the AllBeaconsList to a beacon-log file and keeps its last 10 entries.
void flushBeaconLog(Station& s);
// Shows the curLatest entry after it was heard: its row of the LATEST screen, or "Bcn:" and the record
// on row 24 elsewhere unless the text was a duplicate.
void showLatestLine(Station& s, bool duplicate);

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
