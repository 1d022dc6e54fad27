// The map display: map list and choice, map files and drawing, projection and cursor, plotting, hooking.
#pragma once
#include "core/Station.h"

namespace tavr {

void readMapList(Station& s);
void drawMap(Station& s);
// Centres the map view on the current PositList entry.
void centreOnCurrentStation(Station& s);
// Draws the current PositList entry on the map.
void plotStation(Station& s);
// Chooses the map for the present centre and range and redraws the map screen.
void selectMap(Station& s);
// Releases the station hooked on the map.
void unhook(Station& s);

}  // namespace tavr
