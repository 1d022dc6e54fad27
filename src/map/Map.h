// The map display: map list and choice, map files and drawing, projection and cursor, the locator overlay,
// plotting, hooking.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Station.h"
#include "geo/Geo.h"

namespace tavr {

// --- Map list and map choice ----------------------------------------------------------------------------
// Numbers from the map list and the map files are kept within this size, so that no sum or product of
// them overflows.
float boundedMapNumber(float v);
// Reads the map list file at start-up: the entries and the first view. Ends the program without one.
void readMapList(Station& s);
// Chooses the most detailed map that covers the view (and the one under it), then shows it.
void selectMap(Station& s);
// Redraws the whole map screen with the current map.
void showMap(Station& s);
// Centre crosses of the maps near the present size and, while borders are shown, their outlines.
void drawBorders(Station& s);
// Prints text so that it ends just left of (x, y), rowsUp rows higher; nothing near the screen edges.
void placeLabel(Station& s, float x, float y, std::string_view text, int rowsUp);

// The map with the station filter lifted and the map borders off (space).
void drawWholeMap(Station& s);
// The map at the view at the end of start-up (End), and at the view the map list file gives ("1").
void restoreHomeView(Station& s);
void restoreListView(Station& s);
// The map that qualified before the one shown, and back (alt-U).
void showMapUnder(Station& s);
// The outlines of the larger maps on and off, drawn over the screen (alt-M).
void toggleMapBorders(Station& s);
// The size setting of the map-borders display, halved (drawn over the screen, F3) or doubled (redrawn, F4).
void halveBorderThreshold(Station& s);
void doubleBorderThreshold(Station& s);

// --- Map files ---------------------------------------------------------------------------------------------
// Loads the current map's file into a cache slot.
void loadMap(Station& s);
// The cache slot the current map is drawn from: its own, or slot 0 when it could not be loaded.
int shownMapSlot(const ProgramState& st);
// Clears the screen and draws the map held in a cache slot.
void drawMap(Station& s, int slot);
// The labels of the map in a cache slot that show at the present range.
void drawMapLabels(Station& s, int slot);
// The map features menu.
void selectMapFeatures(Station& s);
// The grid-square areas overlay.
void drawCapGrid(Station& s);
// Lines across the screen at every multiple of a number of degrees: vertical ones of longitude, horizontal
// ones of latitude. style(k) is the pattern of the line at k steps from 0 degrees (0: not drawn).
void drawDegreeLines(Station& s, double lonStep, double latStep, int colour,
                     const std::function<uint16_t(long long)>& style);

// --- Projection, cursor and zoom -------------------------------------------------------------------------
// A rectangle of the screen, in pixels, corners included.
struct ScreenArea {
    int x1, y1, x2, y2;
};
// What labels leave free: the box of the cursor readout, and the scale bar with its text.
ScreenArea readoutArea(const ProgramState& st);
ScreenArea scaleBarArea(const ProgramState& st);
// How many characters of a text of that length at row and col may be printed before it runs onto the
// readout or the scale bar: all of them when it meets neither, none when it starts on one.
size_t clearOfReadoutAndScale(const ProgramState& st, int row, int col, size_t length);
// Takes the scale of the present range and centre for the next drawing.
void setProjection(Station& s);
float projectX(const Station& s, float lon);
float projectY(const Station& s, float lat);
// Moves the cursor circle to the cursor position and refreshes the readout (or puts it off while keys
// follow each other quickly).
void drawCursor(Station& s);
// Moves the cursor by a step of screen pixels north and west (negative: south, east).
void moveCursor(Station& s, float north, float west);
// Puts the cursor on the position a pixel of the map screen shows.
void moveCursorTo(Station& s, int x, int y);
// Multiplies the range by factor around the cursor and redraws (1 only re-centres).
void zoomMap(Station& s, float factor);
// Range rings and the bearing and range of the cursor from the centre.
void rangeRings(Station& s);

// The grid-square overlay over the map, and the locator of a position (the cursor's, or the own
// station's when its grid-square stamp is renewed) in the box at the top left.
void gridOverlay(Station& s, double lat, double lon);

// --- Symbols and stations ----------------------------------------------------------------------------------
// The picture of a symbol code of a symbol table ("/" the primary one; "\\", or a letter or digit laid over
// it, the alternate one) at a pixel position. A symbol the station has no picture for is drawn with the
// nearest picture it has, or a plain marker; a blank code draws the centre dot alone.
void drawSymbol(Station& s, std::string_view code, float x, float y, int colour, char table = '/');
// The banner of the one-symbol and marked-stations displays.
void drawJustBanner(Station& s);
// The position of PositList entry i; false when it has none (latitude and longitude 0, or a latitude
// without its hemisphere).
bool stationPosition(const Station& s, int i, LatLon& pos);
void plotAllStations(Station& s);
// Draws the current PositList entry on the map.
void plotStation(Station& s);
// The course vector of entry i at its reported position, in a colour (0 erases it).
void drawCourseVector(Station& s, int i, int colour);
// Centres the map view on the current PositList entry.
void centreOnCurrentStation(Station& s);
// Asks for a station type and shows just that type.
void justOneSymbol(Station& s);
// The map in the marked-stations display ("#" or "*" in lastKey).
void showMarkedStations(Station& s);

// --- Hooking ----------------------------------------------------------------------------------------------
// Hooking: the station at the cursor, the next or previous PositList entry (step +1 or -1), unhooking.
void hookNearest(Station& s);
void cycleStation(Station& s, int step);
void unhook(Station& s);
// Hooks PositList entry i: the cursor on it, its circle and its report and beacon in the bottom rows.
void hook(Station& s, int i);
// The same display of entry i without hooking it.
void showStation(Station& s, int i);
// Centres the map on entry i (when it has a position), redraws it and shows the station.
void showOnMap(Station& s, int i);
// Centres the map on the tracked station and hooks it, when there is one.
void hookTrackedStation(Station& s);
// Puts the list marker, whose pixel row listRowIndex reads, on the first list row of a list screen.
void placeListMarker(Station& s);
// The command prompts for the entry under the list marker of the POSITS and LATEST list screens.
void positsListCommands(Station& s);
void latestListCommands(Station& s);

}  // namespace tavr
