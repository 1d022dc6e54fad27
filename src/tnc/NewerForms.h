// The report forms that most stations on the air send besides the station's own: time stamps in UTC ("z",
// "h"), compressed positions, positions encoded in the destination, objects (";"), items (")") and
// third-party packets ("}"). Each report is decoded into the PositRecord the station's own forms give, so the
// tables, the map and the files take it as they take those. The plain form of a station that takes messages
// ("=") is read by the plain decoder itself.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// A report decoded from one of these forms, not yet filed.
struct NewerReport {
    PositRecord record;        // under the sender's key, or under the name of an object or item
    std::string_view prefix;   // its type and time stamp, in front of the comment as a new station's beacon text
    std::string_view comment;  // the comment as sent
    bool anyDestination = false;  // taken whatever its destination while only beacons are wanted
};

// The type characters (info(1)) whose forms are decoded before the station's own rules, which would take
// an item's position for the sender's or a compressed report for a beacon text.
bool newerFormFirst(char type);
// The information field of m as a report in one of the forms; false when it is in none. Any bytes may come:
// a field that does not hold together is no report.
bool decodeNewerForm(const Station& s, const MonitoredLine& m, NewerReport& out);
// A message as most stations send it, its addressee between two ":" (":N0CALL   :text{12"), one character
// further on than the station's own form.
bool colonFormMessage(const MonitoredLine& m);
// The monitored line that a third-party packet carries ("}" and FROM>TO,PATH:information); empty when m is
// none.
std::string_view thirdPartyLine(const MonitoredLine& m);
// While only beacons are wanted, the forms whose destinations name a program or, encoded, the latitude,
// rather than a kind of packet, are taken whatever the destination: compressed positions, encoded
// destinations, objects, items, third-party packets and messages with the addressee between two ":".
bool acceptedAnyDestination(const Station& s, const MonitoredLine& m);
// The originator an object's record carries from column 76: "<", the last three characters of the call, ">".
std::string originatorTag(std::string_view call);

}  // namespace tavr
