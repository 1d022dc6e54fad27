// GPS and LORAN receivers, NMEA sentences heard in packets and on the TNC's line, and the lines of a
// satellite-navigation receiver, filed as PositRecords.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// One NMEA sentence (GGA, GLL, RMC or VTG from any talker) of a station; the sentence name follows the
// base position b ("$" at b + 1, the comma after the name at b + 7). callsign is the station's 10-character
// key: the own station's for the receivers, the sender's for packets. A GGA or GLL waits as the pendingFix
// for a VTG; an RMC is filed at once. Fields that are missing or empty leave the PositList unchanged.
void handleNmea(Station& s, std::string_view sentence, int b, std::string_view callsign);
// Files the pendingFix (the main loop calls it once the fix is more than a second old).
void commitPendingFix(Station& s);
// Reads the receiver on the second port until a fix is complete, 3 seconds pass or fewer than 40
// characters wait. The read holds the main loop, which runs the periodic pass after it.
void gpsReader(Station& s);
// The symbol of a station's fixes from its SSID ("-9" a car, "-7" an aircraft, ...), or the one its own
// beacon names as "{" symbol "}". Only the aircraft's fixes carry their altitude.
char symbolFromSsid(const Station& s, std::string_view callsign);
// One line of a satellite-navigation receiver into the own station's record.
void satnavLine(Station& s, std::string line);

}  // namespace tavr
