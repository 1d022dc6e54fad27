// Map files in the cache and the drawing of a map; the stations on it.
#include "core/DataFile.h"
#include "map/Map.h"

namespace tavr {

void loadMap(Station& s) {
    ProgramState& st = s.st;
    // The next unused slot, then the least used one (the first of equals).
    int slot = st.nextSlot;
    if (slot >= kMapSlots) {
        slot = 0;
        float least = 9999;
        for (int i = 0; i < kMapSlots; ++i) {
            if (st.mapCache[i].usage < least) {
                least = st.mapCache[i].usage;
                slot = i;
            }
        }
        for (MapSlot& m : st.mapCache) m.usage = 1;
    }
    const std::string name = st.mapList[st.currentMap].name;
    const int rh = st.rowHeight;
    s.screen().printAt(25, 1, "   ******   LOADING  NEW  MAP  (" + name + ")  INTO  ON-LINE  MEMORY   ******   ");
    s.screen().box(0, 24 * rh, 639, 25 * rh - 1, 11);
    // A name with a drive or a directory of its own is the path; any other lives in MAPS.
    const bool ownPath = (name.size() > 1 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '.'));
    InputFile f(s, ownPath ? name : "MAPS\\" + name, true);
    if (!f.ok()) {
        s.pf.clock().wait(1);
        return;
    }
    st.mapsEverLoaded = true;
    // Filled in with map files: the header, the lines and the labels are read into the slot.
    st.mapCache[slot].name = name;
    st.nextSlot = slot + 1;
}

void drawMap(Station& s, int slot) {
    s.screen().clear();
    setProjection(s);
    // Filled in with map files: the map's labels and lines, the scale bar and the status lines.
    s.st.mapCache[slot].usage += 1;
    drawBorders(s);
}

// Filled in with map files.
void selectMapFeatures(Station&) {}
void drawCapGrid(Station&) {}

// Filled in with station plotting.
void plotAllStations(Station&) {}
void plotStation(Station&) {}
void centreOnCurrentStation(Station&) {}
void justOneSymbol(Station&) {}
void showMarkedStations(Station&) {}

// Filled in with hooking.
void hookNearest(Station&) {}
void cycleStation(Station&, int) {}
void unhook(Station& s) { s.st.hooked = false; }
void placeListMarker(Station&) {}
void positsListCommands(Station&) {}
void latestListCommands(Station&) {}

}  // namespace tavr
