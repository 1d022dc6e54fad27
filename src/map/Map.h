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

// Chooses the map for the present centre and range and redraws the whole map screen.
void selectMap(Station& s);
// Moves and redraws the map cursor and refreshes its readout.
void drawCursor(Station& s);
void plotAllStations(Station& s);
// Moves the cursor by a step of screen pixels north and west (negative: south, east).
void moveCursor(Station& s, float north, float west);
// Multiplies the range by factor around the cursor and redraws (1 only re-centres).
void zoomMap(Station& s, float factor);
// Range rings and the bearing and range of the cursor from the centre.
void rangeRings(Station& s);
// The map with the station filter lifted and the map borders off.
void drawWholeMap(Station& s);
// The map at the view the map list file gives.
void restoreListView(Station& s);
// The map that qualified before the one shown.
void showMapUnder(Station& s);
void toggleMapBorders(Station& s);
// The size setting of the map-borders display, halved (drawn over the screen) or doubled (redrawn).
void halveBorderThreshold(Station& s);
void doubleBorderThreshold(Station& s);
// The map features menu.
void selectMapFeatures(Station& s);
// The grid-square areas overlay.
void drawCapGrid(Station& s);
// Asks for a station type and shows just that type.
void justOneSymbol(Station& s);
// The map in the marked-stations display ("#" or "*" in lastKey).
void showMarkedStations(Station& s);

// Hooking: the station at the cursor, the next or previous PositList entry (step +1 or -1), unhooking.
void hookNearest(Station& s);
void cycleStation(Station& s, int step);
void unhook(Station& s);
// The command prompts for the entry under the list marker of the POSITS and LATEST list screens.
void positsListCommands(Station& s);
void latestListCommands(Station& s);

}  // namespace tavr
