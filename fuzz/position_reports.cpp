// Any bytes as a position record, a grid-square report, a time stamp and a beacon text, filed into fresh
// tables of a station whose map follows the reporting station.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "FuzzStation.h"
#include "core/ClockTexts.h"
#include "geo/Geo.h"
#include "map/Map.h"
#include "tables/Tables.h"

namespace {

// Three small maps for the whole world, the east of the United States and the home area, so that a station
// anywhere has a map to follow it onto.
void writeMaps(tavr::PlatformOptions& o) {
    std::ofstream(o.root + "/MAPLIST.tav")
        << "38.5\n77\n64\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 12000\nEAST.MAP, 39, 77, 400\nHOME.MAP, 38.5, 77, 16\n";
    const char* const maps[][2] = {
        {"WORLD", " 0\n 0\n 5\n0\n0\n0\n0\nworld\n0,0,11\n-900,-400\n900,400\n0,-1,15\nEquator,0,0,20000\n"},
        {"EAST", " 39\n 77\n 100\n0\n0\n0\n0\neast\n0,0,6\n-700,-300\n700,300\n0,-1,15\nCapital,38.9,77,500\n"},
        {"HOME", " 38.5\n 77\n 4000\n0\n0\n0\n0\nhome\n0,0,12\n-900,-900\n900,900\n0,-1,15\nHome,38.5,77,32\n"}};
    for (const auto& [name, text] : maps) std::ofstream(o.root + "/MAPS/" + name + ".MAP") << text;
}

tavr::fuzz::FuzzStation& station() {
    static tavr::fuzz::FuzzStation r(writeMaps, [](tavr::Station& s) {
        tavr::renewClockTexts(s);
        tavr::readMapList(s);
        s.st.viewMode = tavr::View::Map;
        s.st.trackedPosit = 1;
        s.st.range = 64;
    });
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Station& s = station().reset();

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
