#include "geo/Geo.h"

namespace tavr {

// Filled in with the GPS input.
void commitPendingFix(Station& s) { s.st.pendingFixTime = 0; }
void readGps(Station&) {}
void parseSatnavLine(Station&, const std::string&) {}

// Filled in with the position texts.
void latLonFromRecord(std::string_view, float& lat, float& lon) { lat = lon = 0; }

}  // namespace tavr
