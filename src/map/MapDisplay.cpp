#include "map/Map.h"

namespace tavr {

// Filled in with the map display; until then the map screen is the empty screen.
void readMapList(Station&) {}
void drawMap(Station& s) { s.st.viewMode = "MAP"; }
void centreOnCurrentStation(Station&) {}
void plotStation(Station&) {}

// Filled in with the map list and map selection.
void selectMap(Station&) {}

}  // namespace tavr
