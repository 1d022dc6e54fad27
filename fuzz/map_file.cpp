// Any bytes as a map file and as the grid file: load and draw the map with stations on it, zoom, show
// the labels, the features, both grid overlays and the borders.
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzStation.h"
#include "core/Station.h"
#include "map/Map.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
const std::string& stationDir() {
    static const std::string dir = [] {
        std::string d = tavr::fuzz::makeStationDir();
        std::ofstream(d + "/MAPLIST.tav") << "39\n77\n64\n0\n* BEGIN *\nA.MAP, 39, 77, 400\n";
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::fuzz::writeFile(stationDir() + "/MAPS/A.MAP", data, size);
    tavr::fuzz::writeFile(stationDir() + "/CAPGRID.dat", data, size);
    tavr::PlatformOptions options;
    options.root = stationDir();
    tavr::HeadlessPlatform platform(options);
    tavr::Station s(platform);
    s.st.positList[1].assign("N0CALL-9  151200 z151200/3859.11N/07629.11W\\090/010/045/905");
    s.st.positCount = 1;
    try {
        tavr::readMapList(s);
        tavr::selectMap(s);
        tavr::toggleMapBorders(s);
        tavr::drawCapGrid(s);
        tavr::gridOverlay(s, s.st.cursorLat, s.st.cursorLon);
        tavr::zoomMap(s, 0.125f);
        tavr::drawCapGrid(s);
        s.st.features.dim = true;
        tavr::zoomMap(s, 64);
        tavr::drawMapLabels(s, tavr::shownMapSlot(s.st));
        tavr::hookNearest(s);
    } catch (const tavr::StationExit&) {
        // Not expected: the map list is sound and the map file is there.
        std::abort();
    }
    return 0;
}
