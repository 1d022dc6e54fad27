#include "map/Map.h"

namespace tavr {

// Filled in with the map display; until then the map screen is the empty screen.
void readMapList(Station&) {}
void drawMap(Station& s) { s.st.viewMode = "MAP"; }
void centreOnCurrentStation(Station&) {}
void plotStation(Station&) {}

// Filled in with the map display.
void selectMap(Station& s) { s.st.viewMode = "MAP"; }
void drawCursor(Station& s) { s.st.readoutPending = false; }
void plotAllStations(Station&) {}
void moveCursor(Station&, float, float) {}
void zoomMap(Station&, float) {}
void rangeRings(Station&) {}
void drawWholeMap(Station&) {}
void restoreListView(Station&) {}
void showMapUnder(Station&) {}
void toggleMapBorders(Station&) {}
void halveBorderThreshold(Station&) {}
void doubleBorderThreshold(Station&) {}
void selectMapFeatures(Station&) {}
void drawCapGrid(Station&) {}
void justOneSymbol(Station&) {}
void showMarkedStations(Station&) {}

// Filled in with hooking.
void hookNearest(Station&) {}
void cycleStation(Station&, int) {}
void unhook(Station& s) { s.st.hooked = false; }
void positsListCommands(Station&) {}
void latestListCommands(Station&) {}

}  // namespace tavr
