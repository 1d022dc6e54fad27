// Any bytes as a position record, a grid-square report, a time stamp and a beacon text, filed into fresh
// tables.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/Startup.h"
#include "geo/Geo.h"
#include "map/Map.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tables/Tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlatformOptions options;
    options.dataDir = TAVR_DATA_DIR;  // the shipped map list and maps, for the map that follows a station
    HeadlessPlatform platform(options);
    Station s(platform);
    renewClockTexts(s);
    readMapList(s);
    s.st.viewMode = "MAP";
    s.st.trackedPosit = 1;
    s.st.range = 64;

    LatLon p;
    latLonFromRecord(text, p);
    const LatLonText t = formatLatLon(p.lat, p.lon);
    if (t.lat.at(8) != 'N' && t.lat.at(8) != 'S') __builtin_trap();
    if (positionToGrid(p.lat, p.lon).size() != 6) __builtin_trap();
    GridPosition g;
    gridToPosition(text, text.substr(0, 9), g);
    if (g.pair.at(1) != '/' || g.pair.at(10) != '/') __builtin_trap();
    const float age = reportAgeHours(s, text);
    if (!(age >= 0 && age <= 48)) __builtin_trap();

    const size_t colon = text.find(':');
    noteSender(s, text.substr(0, 10), text, colon == std::string_view::npos ? 0 : static_cast<int>(colon) + 1);
    positionReport(s, PositRecord(text), text.substr(0, 8), text.substr(std::min<size_t>(size, 27)));
    beaconUpdate(s, text.substr(0, 2), text);
    return 0;
}
