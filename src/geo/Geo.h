// Positions: text forms, grid squares, report age and geodesy. Pure: no screen, port or table access.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FixedText.h"
#include "core/Station.h"

namespace tavr {

// Decimal degrees, latitude north and longitude west positive (east is negative). Double precision, so
// that a position text read and written again reads as it did.
struct LatLon {
    double lat = 0;
    double lon = 0;
};

// DDMM.mmN and DDDMM.mmW.
struct LatLonText {
    FixedText<8> lat;
    FixedText<9> lon;
};

// A grid-square report read as a position.
struct GridPosition {
    FixedText<19> pair;        // "/" latitude "/" longitude, the digits lost to the square's size blanked
    std::string_view comment;  // the station's symbol character, then its comment
    int radius = 0;            // miles: 128 for a square, 8 for a subsquare
};

// The position in columns 26-43 of a record. A latitude without "N" or "S" in column 33 leaves
// pos.lat as it was; the longitude is west unless column 43 is "E".
void latLonFromRecord(std::string_view record, LatLon& pos);
// The position texts. Minutes are cut at two decimals, never rounded up into the next degree.
LatLonText formatLatLon(double lat, double lon);
// Minutes (0 to 60) as 5 characters: two digits of whole minutes, then "." and the fraction as the
// 7-digit number text shows it, cut: 15.123456 gives "15.12", 7.5 "07.5 ", 30 "30   ".
std::string minutesText(float minutes);

// A grid-square report ("[FM18]..." or "[FM18lv]...", the first character the report type) from a
// station, spread a little by its callsign (9 characters) so that stations of one square do not cover
// each other. With no "]" after the locator only the pair is set, from the square's corner.
void gridToPosition(std::string_view report, std::string_view callsign, GridPosition& out);
// The 6-character locator of a position.
std::string positionToGrid(double lat, double lon);

// Hours since a report stamped with a ZoneStamp ("z" or "Z" for UTC, anything else local time), taken
// as being from the previous month when it lies ahead of the clock; 0 to 48.
float reportAgeHours(const Station& s, std::string_view zoneStamp);

// Latitude and longitude texts from whole hundredths of a minute (north and west positive), the two
// decimals always written: 297000 and 436500 give "4930.00N" and "07245.00W". The caller keeps them within
// 90 and 180 degrees.
LatLonText hundredthsText(int64_t lat, int64_t lon);
// The DTG that a record keeps of a report's own time stamp (7 characters): "DDHHMMz" in UTC, "HHMMSSh" in
// UTC on the day of receipt (the day before when that would put it more than an hour ahead of the clock),
// or "DDHHMM/" in local time, which stays as it is. With local the UTC stamps are turned into local time.
// False when the text is none of these.
bool stampDtg(const Station& s, std::string_view stamp, bool local, FixedText<6>& dtg);

}  // namespace tavr
