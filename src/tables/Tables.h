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

// A LatestList entry given to another station (a new one heard, a backup, the weather service) starts
// without the header and hourly counts of the entry that stood there before.
void clearHeardHistory(Station& s, int i);

// Writes the track buffer to a track-history file (HSTS\TKddhhmm.HST) and reseeds it. The file is written
// while the beacon log is on, or once with force; when it cannot be written the buffer stays as it is.
void flushTrack(Station& s, bool force = false);
// Writes the AllBeaconsList to a beacon-log file (LOGS\BLddhhmm.LOG) and keeps its last 10 entries, on
// the same terms. A file of the same name (a second flush in the same minute) is added to, never lost.
void flushBeaconLog(Station& s, bool force = false);
// Replays a track-history file or the track buffer on the map; false when the file asked for cannot be
// read. The replay holds the main loop: its caller runs the periodic pass after it.
bool replayTracks(Station& s);

// The list screens. LATEST, POSITS, WHEN HEARD and DIGIPEATERS show a page of 17 entries from the first
// index of their table (listFirst, positFirst), brought back within the table on every draw; LATEST and
// POSITS are shown only with a TNC or within 10 minutes of a backup load.
void showLatest(Station& s);
void showPosits(Station& s);
void showWhenHeard(Station& s);
void showDigipeaters(Station& s);
// The AllBeaconsList (only the hooked station's entries while one is hooked), pausing every 18 entries.
void showAllBeacons(Station& s);
// The AllBeaconsList entries of the curLatest station, without pause.
void showAllFromStation(Station& s);
// The POSITS heading over every PositList entry of one symbol, without paging.
void showPositsOfSymbol(Station& s, char symbol);
// Shows the curLatest entry after it was heard: its row of the LATEST screen, or "Bcn:" and the record
// on row 24 elsewhere unless the text was a duplicate.
void showLatestLine(Station& s, bool duplicate);
// "Track Memory is ... % full." at row 25, column 54.
void showTrackMemory(Station& s);
// The table index of the list row at pixel row y on the page shown (POSITS, or the LatestList pages);
// -2 when no entry of the page is there.
int listRowIndex(const Station& s, float y);

// A name of a file in a directory: a name with a drive, or starting with "\" or ".", stands as it is.
std::string inDirectory(const std::string& name, const std::string& directory);
// The names of the files matching a pattern, several to a line in columns of 16, from the text cursor on.
void listFileNames(Station& s, const std::string& pattern);
// Backup files in BAKS. A save asks for the name (offering BKddhhmm.BK, or the FREQ/HF file last loaded)
// unless one is given, as the quit dialog gives BACKUP.BK; any other name than BACKUP.BK also writes the
// track history and the beacon log. A load lists the files and asks for one (FREQ or HF and the digits
// typed may be left out) unless one is given, then replaces the tables or, with append and lists that are
// not empty, adds the file's stations after them. A file that is not whole changes nothing, and row 24
// says why. A save names a file in BAKS: a name with a directory, or of one of the station's own files
// (its configuration, RESTORE.TNC, the map list, a map), is refused on row 24. True when it was written.
bool saveBackup(Station& s, const std::string& name = "");
void loadBackup(Station& s, bool append, const std::string& name = "");

// PositList entries from `from` on are written over by other stations (a backup loaded in place of the
// tables, a full list's last entry): the kept indexes naming them let go, and the hook and the alarm on
// them end.
void releasePositsFrom(Station& s, int from);

// Weather-service stations around the cursor from NWSposns.dat into both lists (Shift-F6), and their
// reports from NWSDATA.TXT, or a file asked for, into those entries (Alt-N).
void loadNwsPositions(Station& s);
void parseNwsReports(Station& s);

}  // namespace tavr
