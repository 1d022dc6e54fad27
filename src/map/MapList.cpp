// The map list, the choice of the map for the view, the redraw of the whole map screen and the map
// borders.
#include <algorithm>
#include <cmath>

#include "core/DataFile.h"
#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "map/MapFile.h"
#include "platform/Script.h"

namespace tavr {

namespace {

// The largest power of two not above the range, within the ranges the map can show.
float powerOfTwoRange(float range) { return std::exp2(std::floor(std::log2(std::clamp(range, 0.125f, 8192.0f)))); }

// The bounds are strict and tested from the largest down, so a range on a bound falls in the lower
// band: 64 gives 14, 65 gives 12, and 8 or less gives 15.
int borderColour(float range) {
    if (range > 256) return 13;
    if (range > 128) return 11;
    if (range > 64) return 12;
    if (range > 32) return 14;
    if (range > 16) return 10;
    if (range > 8) return 9;
    return 15;
}

void drawFirstRunHint(Station& s) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.printAt(3, 51, "Move cursor to your  QTH with");
    fb.printAt(4, 51, "(shift)arrows, NumLok off and");
    fb.printAt(5, 51, "(ctrl) PgDn.  Then press INS.");
    fb.box(396, 2 * rh, 639, 5 * rh, 10);
    fb.printAt(20, 67, "ALT-M to show");
    fb.printAt(21, 67, "map  boarders");
    fb.box(524, 19 * rh, 639, 21 * rh, 15);
    fb.printAt(25, 1, "*****  Hit H for Help...                    ");
    fb.box(0, 24 * rh, 200, 25 * rh - 1, 14);
}

// Returns -1 when no slot holds the name: showMap then loads the map, and shownMapSlot falls back
// to slot 0. An empty name never matches, so an unused slot is not taken for a map.
int cachedSlot(const ProgramState& st, const std::string& name) {
    for (int i = 0; i < kMapSlots; ++i)
        if (!st.mapCache[i].name.empty() && st.mapCache[i].name == name) return i;
    return -1;
}

void goToView(Station& s, double lat, double lon, float range) {
    s.st.centreLat = lat;
    s.st.centreLon = lon;
    s.st.range = range;
    selectMap(s);
}

}  // namespace

float boundedMapNumber(float v) { return std::clamp(v, -1e6f, 1e6f); }

void readMapList(Station& s) {
    ProgramState& st = s.st;
    InputFile f(s, st.mapListFileName, true);
    if (!f.ok()) {
        startPage(s, View::Other);
        endStart(s, "Can't run without " + st.mapListFileName + " file!");
    }
    const MapListReading list = parseMapList(f.text());
    st.mapListProblem = list.problems.empty() ? "" : list.problems.front();
    st.listLat = boundedMapNumber(list.lat);
    st.listLon = boundedMapNumber(list.lon);
    st.listRange = boundedMapNumber(list.range);
    // Entries are stored from index 1, so mapCount is also the index of the last one.
    st.mapCount = 0;
    for (const MapListEntry& e : list.entries)
        st.mapList[++st.mapCount] = {e.name, boundedMapNumber(e.lat), boundedMapNumber(e.lon), boundedMapNumber(e.range)};
    // The parser keeps at most 140 entries, so the warning appears shortly before the list is
    // full; the entries already read stay in use.
    if (st.mapCount >= 138) {
        Framebuffer& fb = s.screen();
        startPage(s, View::Other);
        fb.printAt(12, 25, "Too many MAPS in MAPLIST.map file");
        fb.printAt(14, 16, "Remove mapnames for maps you dont need from the file.");
        s.pf.clock().wait(4);
    }
    st.centreLat = st.cursorLat = st.listLat;
    st.centreLon = st.cursorLon = st.listLon;
    // Rounded down to a power of two, so a list range of 100 starts the view at 64. listRange
    // keeps the 100, which restoreListView uses.
    st.range = powerOfTwoRange(st.listRange);
}

// Picks the last map in the list that holds the whole view, which is the smallest because the list
// runs from largest to smallest. If none fits, map 1 is used and alternateMap keeps its old value.
void selectMap(Station& s) {
    ProgramState& st = s.st;
    st.currentMap = 1;
    // Must follow the new centre and precede the loop, which uses it to shorten the east-west
    // distances.
    st.cosLat = std::cos(st.centreLat / 57.296f);
    for (int i = 1; i <= st.mapCount; ++i) {
        const MapListEntry& e = st.mapList[i];
        // A degree counts as 60 miles. With the centre half a degree north of the map's, a view
        // range of 32 gives 30 + 32 = 62 and fits a map of range 64. A view as large as the map
        // never fits.
        if (std::fabs(st.centreLon - e.lon) * 60 * st.cosLat + st.range < e.range &&
            std::fabs(st.centreLat - e.lat) * 60 + st.range < e.range) {
            // Remembers the next larger fitting map for showMapUnder: if maps 1, 3 and 5 fit, the
            // current map ends as 5 and the alternate as 3.
            st.alternateMap = st.currentMap;
            st.currentMap = i;
        }
    }
    showMap(s);
}

// Draws currentMap without choosing it again. The map goes first, and the cursor, stations and
// borders are laid over it.
void showMap(Station& s) {
    ProgramState& st = s.st;
    const std::string name = st.mapList[st.currentMap].name;
    if (cachedSlot(st, name) < 0) loadMap(s);
    if (!st.mapsEverLoaded)
        endStart(s, "Can't find MAPS!  Did you use PKUNZIP -d when you installed TAVR???",
                       st.mapCount == 0 ? "(" + st.mapListFileName + " lists no map after a line * BEGIN *)"
                                        : "(MAPS\\" + FixedText<12>(name).trimmed() + " cannot be read)");
    // zoomMap multiplies the range without a limit and the list may give 0, by which setProjection
    // would divide, so the range is bounded before drawing.
    st.range = std::clamp(st.range, 0.125f, 8192.0f);
    drawMap(s, shownMapSlot(st));
    if (st.tncMode != "TNC") s.screen().printAt(1, 24, "POSITS retrieved at Default Positions");
    st.cursorLat = st.centreLat;
    st.cursorLon = st.centreLon;
    drawCursor(s);
    plotAllStations(s);
    if (st.hooked) hookNearest(s);
    if (st.ownPositionUnset) drawFirstRunHint(s);
    if (!st.showAllStations) drawJustBanner(s);
    drawBorders(s);
}

int shownMapSlot(const ProgramState& st) {
    // A map that could not be loaded is drawn from slot 0, the first map ever loaded.
    return std::max(cachedSlot(st, st.mapList[st.currentMap].name), 0);
}

void drawBorders(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    for (int i = 1; i <= st.mapCount; ++i) {
        const MapListEntry& e = st.mapList[i];
        const float px = projectX(s, e.lon), py = projectY(s, e.lat);
        // Centre crosses mark maps within a factor of two of the view, even with borders off: at
        // range 64, those between 32 and 128, both excluded.
        if (e.range * 2 > st.range && st.range > e.range / 2) {
            const int colour = e.range >= st.range ? 14 : 15;
            fb.line(px - 3, py, px + 3, py, colour);
            fb.line(px, py - 3, px, py + 3, colour);
        }
        if (!st.showBorders) continue;
        // The bounded value is stored, so repeated halving or doubling cannot run away. At range
        // 64 it stays within 0.25 and 32; below range 0.5, half the range wins over 0.25.
        st.borderThreshold = std::min(std::max(st.borderThreshold, 0.25f), st.range / 2);
        if (e.range <= st.borderThreshold) continue;
        // Miles over 60 are degrees of latitude, scaled as in projectY.
        const float h = e.range * st.kx * st.ys / 60;
        const float w = e.range * st.kx * 1.6f * st.cosLat / 60;
        fb.box(px - w, py - h, px + w, py + h, borderColour(e.range));
        if (e.range > st.range / 4) placeLabel(s, px + w, py + h, e.name, 1);
    }
    if (!st.showBorders) return;
    const int rh = st.rowHeight;
    fb.printAt(24, 1, " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than" +
                          numberText(st.borderThreshold));
    fb.printAt(25, 1, " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
    fb.box(0, 23 * rh, 639, 25 * rh - 1, 14);
}

// The text ends just left of x, rowsUp rows above y. A label that does not fit is dropped whole,
// not cut.
void placeLabel(Station& s, float x, float y, std::string_view text, int rowsUp) {
    // By text rows of the screen (8 pixels on the 640 x 200 one), so that a name stays beside its place.
    const float rh = static_cast<float>(s.st.rowHeight);
    const float len = static_cast<float>(text.size());
    if (!(y > 2 * rh && y < 349 * s.st.rowScale && x > len * 8 + 8 && x < 632)) return;
    const int row = static_cast<int>(std::nearbyint(y / rh - static_cast<float>(rowsUp)));
    // For x = 400 and five letters this is column 45, so the text fills columns 45 to 49 and ends
    // at pixel 392.
    const int col = static_cast<int>(std::nearbyint(x / 8 - len));
    // A name half under the readout or the scale bar would read as another ("isterstown").
    if (clearOfReadoutAndScale(s.st, row, col, text.size()) < text.size()) return;
    s.screen().printAt(row, col, text);
}

void drawWholeMap(Station& s) {
    s.st.showAllStations = true;
    s.st.showBorders = false;
    selectMap(s);
}

void restoreHomeView(Station& s) { goToView(s, s.st.homeLat, s.st.homeLon, s.st.homeRange); }

void restoreListView(Station& s) { goToView(s, s.st.listLat, s.st.listLon, s.st.listRange); }

// Calls showMap directly, because selectMap would choose by the view again and undo the swap. A
// second call swaps back.
void showMapUnder(Station& s) {
    s.st.showAllStations = true;
    std::swap(s.st.currentMap, s.st.alternateMap);
    showMap(s);
}

void toggleMapBorders(Station& s) {
    s.st.showBorders = !s.st.showBorders;
    drawBorders(s);
}

// A lower threshold only adds borders, so they can be drawn over the present screen.
void halveBorderThreshold(Station& s) {
    s.st.borderThreshold /= 2;
    drawBorders(s);
}

// A higher threshold takes borders away, which needs the whole map redrawn; selectMap reaches
// drawBorders through showMap.
void doubleBorderThreshold(Station& s) {
    s.st.borderThreshold *= 2;
    selectMap(s);
}

}  // namespace tavr
