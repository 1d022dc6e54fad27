// Map lists and map files for map tests, and the screens the map is tested on.
#pragma once
#include <string>
#include <vector>

#include "support/TestStation.h"

namespace tavr::test {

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

}  // namespace tavr::test
