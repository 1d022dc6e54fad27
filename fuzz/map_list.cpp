// Any bytes as the map list: read it, choose and show the map, move and zoom the cursor, show the borders.
#include <fstream>
#include <string>

#include "FuzzStation.h"
#include "map/Map.h"
#include "platform/Script.h"

namespace {
tavr::fuzz::FuzzStation& station() {
    static tavr::fuzz::FuzzStation r([](tavr::PlatformOptions& o) {
        std::ofstream(o.root + "/MAPS/A.MAP") << "0\n0\n1\n0\n0\n0\n0\nempty\n0,-1,15\n";
    });
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::fuzz::FuzzStation& r = station();
    tavr::Station& s = r.reset();
    tavr::fuzz::writeFile(r.root() + "/MAPLIST.tav", data, size);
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
