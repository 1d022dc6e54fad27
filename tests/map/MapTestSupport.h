// Map lists and map files for map tests, and the screens the map is tested on.
#pragma once
#include <string>
#include <vector>

#include "app/Dispatcher.h"
#include "map/Map.h"
#include "support/TestStation.h"

namespace tavr::test {

// A station without the shipped map list and maps.
inline TestOptions noShippedData() {
    TestOptions o;
    o.dataDir = "";
    return o;
}

// A map file with no lines and no labels: enough for the station to load it.
inline const char* const kEmptyMapFile = "0\n0\n1\n0\n0\n0\n0\nempty\n0,-1,15\n";

// A map list with the view of its first three lines and one entry line per text of entries ("NAME, lat, lon,
// range"); every named map that is not switched off gets an empty map file in MAPS.
inline void writeMapList(TestStation& t, const std::string& view, const std::vector<std::string>& entries) {
    std::string list = view + "0\n* BEGIN *\n";
    for (const std::string& e : entries) {
        list += e + "\n";
        const std::string name = e.substr(0, e.find(','));
        if (name[0] != '*') t.dir.write("MAPS/" + name, kEmptyMapFile);
    }
    t.dir.write("MAPLIST.tav", list);
}

// A map file of reference point (38.5 N, 77 W) with S points per degree: the header, then the body (records,
// one a line, and labels) as given.
inline std::string testMap(float S, const std::string& body) {
    return " 38.5\n 77\n " + std::to_string(S) + "\n 100\n 0\n 0\n 0\ntest\n" + body;
}

// The station showing TEST.MAP (the only map of its list, a square of 1000 miles around its reference
// point) centred on the reference point at a range.
inline void showTestMap(TestStation& t, const std::string& mapText, float range = 16) {
    t.dir.write("MAPLIST.tav", "38.5\n77\n16\n0\n* BEGIN *\nTEST.MAP, 38.5, 77, 1000\n");
    t.dir.write("MAPS/TEST.MAP", mapText);
    readMapList(t.s);
    t.s.st.range = range;
    selectMap(t.s);
}

// Queues the script lines and runs the key dispatcher until they are used up.
inline void press(TestStation& t, const std::string& script) {
    t.script(script);
    while (!t.pf.script().empty()) dispatchKey(t.s);
}

// The station as start-up leaves it on the 640 x 200 screen.
inline void useCgaScreen(TestStation& t) {
    t.pf.display().setMode(ScreenMode::Cga);
    ProgramState& st = t.s.st;
    st.screenKind = "CGA";
    st.ymid = 100;
    st.ys = 0.5f;
    st.rowScale = 4.0f / 7.0f;
    st.rowHeight = 8;
}

// Pixels of the screen that are not black.
inline int litPixels(const Framebuffer& fb) {
    int n = 0;
    for (uint8_t p : fb.pixels()) n += p != 0;
    return n;
}

// Pixels of a colour within a rectangle (corners included).
inline int colourCount(const Framebuffer& fb, int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += fb.pixel(x, y) == colour;
    return n;
}

}  // namespace tavr::test
