// Any bytes as the map list: read it, choose and show the map, move and zoom the cursor, show the borders.
#include <fstream>
#include <string>

#include "FuzzStation.h"
#include "core/Station.h"
#include "map/Map.h"
#include "platform/Script.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
const std::string& stationDir() {
    static const std::string dir = [] {
        std::string d = tavr::fuzz::makeStationDir();
        std::ofstream(d + "/MAPS/A.MAP") << "0\n0\n1\n0\n0\n0\n0\nempty\n0,-1,15\n";
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::fuzz::writeFile(stationDir() + "/MAPLIST.tav", data, size);
    tavr::PlatformOptions options;
    options.root = stationDir();
    tavr::HeadlessPlatform platform(options);
    tavr::Station s(platform);
    try {
        tavr::readMapList(s);
        tavr::selectMap(s);
        tavr::toggleMapBorders(s);
        tavr::moveCursor(s, 20, -20);
        tavr::zoomMap(s, 8);
        tavr::halveBorderThreshold(s);
        tavr::rangeRings(s);
        tavr::showMapUnder(s);
        tavr::restoreListView(s);
    } catch (const tavr::StationExit&) {
        // A list without any usable map ends the program: the right outcome for such a file.
    }
    return 0;
}
