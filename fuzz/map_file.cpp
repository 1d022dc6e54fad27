// Any bytes as a map file and as the grid file: load and draw the map with stations on it, zoom, show
// the labels, the features and both grid overlays. (The borders are drawn from the map list, which the
// map list target reads.)
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzStation.h"
#include "map/Map.h"

namespace {
tavr::fuzz::FuzzStation& station() {
    static tavr::fuzz::FuzzStation r(
        [](tavr::PlatformOptions& o) {
            std::ofstream(o.root + "/MAPLIST.tav") << "39\n77\n64\n0\n* BEGIN *\nA.MAP, 39, 77, 400\n";
        },
        [](tavr::Station& s) {
            s.st.positList[1].assign("N0CALL-9  151200 z151200/3859.11N/07629.11W\\090/010/045/905");
            s.st.positCount = 1;
        });
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavr::fuzz::FuzzStation& r = station();
    tavr::Station& s = r.reset();
    tavr::fuzz::writeFile(r.root() + "/MAPS/A.MAP", data, size);
    tavr::fuzz::writeFile(r.root() + "/CAPGRID.dat", data, size);
    try {
        tavr::readMapList(s);
        tavr::selectMap(s);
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
