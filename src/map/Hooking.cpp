// Hooking a station on the map or from the list screens, stepping through the stations, and the
// commands on a listed station.
#include <cmath>

#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

void eraseHookCircle(Station& s) {
    ProgramState& st = s.st;
    // Only a circle still on the screen is erased: after a clear it would punch a ring into the new one.
    if (st.hookCircleScreen == s.screen().screenNumber()) s.screen().circle(st.hookCircleX, st.hookCircleY, 20, 0);
    st.hookCircleScreen = 0;
}

// The station's circle at the cursor, its callsign, report and beacon in the bottom rows.
void showHook(Station& s, int i) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    const PositRecord& r = st.positList[i];
    LatLon pos;
    if (stationPosition(s, i, pos)) {
        st.cursorLat = pos.lat;
        st.cursorLon = pos.lon;
    } else {
        st.cursorLat = st.centreLat;
        st.cursorLon = st.centreLon;
    }
    drawCursor(s);
    const int colour = st.hooked ? 14 : r.at(44) == '_' ? 9 : 10;
    eraseHookCircle(s);
    fb.circle(st.cursorX, st.cursorY, 20, colour);
    st.hookCircleX = st.cursorX;
    st.hookCircleY = st.cursorY;
    st.hookCircleScreen = fb.screenNumber();
    fb.printAt(22, 1, (st.hooked ? "Hooked " : "Cursr@ ") + r.col(1, 9));
    fb.box(0, 21 * rh, 128, 22 * rh, colour);
    std::string report = r.from(18);
    report.resize(76, ' ');
    fb.printAt(23, 1, "Pos:" + report);
    findLatest(s, r.view(1, 10));
    if (st.curLatest >= 0) fb.printAt(24, 1, "Bcn:" + st.latestList[st.curLatest].col(18, 92));
    fb.box(0, 22 * rh, 639, 24 * rh - 1, colour);
    if (st.hooked) {
        fb.printAt(25, 1, "***|  Move cursor then INS to re-position  |  D to delete  |  U to UNHOOK  |***");
        boxTextRow(s, 25, 14);
    }
}

// The bottom row as a question or notice in a box of the colour.
void statusLine(Station& s, const std::string& text, int colour, int right = 639) {
    const int rh = s.st.rowHeight;
    s.screen().printAt(25, 1, text);
    s.screen().box(0, 24 * rh, right, 25 * rh - 1, colour);
}

void centreOn(Station& s, int i) {
    LatLon pos;
    if (!stationPosition(s, i, pos)) return;
    s.st.centreLat = pos.lat;
    s.st.centreLon = pos.lon;
}

// The list marker is the cursor, moved over the list rows; a row is rowHeight pixels.
void setListMarker(Station& s, float y) {
    ProgramState& st = s.st;
    st.cursorLat = st.centreLat - (y - st.ymid) / st.stepDiv;
    drawCursor(s);
}

// The Track and Alarm marks: entry i takes the mark, or lets it go when it had it; true when it took it.
bool markEntry(int& marked, int i) {
    marked = marked == i ? -1 : i;
    return marked == i;
}

// The list page redrawn with the marker left on its row.
void redrawKeepingMarker(Station& s, void (*show)(Station&)) {
    const float y = s.st.cursorY;
    show(s);
    setListMarker(s, y);
}

}  // namespace

void hookNearest(Station& s) {
    ProgramState& st = s.st;
    const float capture = st.range * 0.0008f;
    st.curPosit = -1;
    // The first station in the capture square, not the nearest one.
    for (int i = 0; i <= st.positCount && i < kPositEntries; ++i) {
        LatLon pos;
        if (stationPosition(s, i, pos) && std::fabs(pos.lat - st.cursorLat) < capture &&
            std::fabs(pos.lon - st.cursorLon) < capture) {
            st.curPosit = i;
            break;
        }
    }
    if (st.curPosit >= 0) {
        hook(s, st.curPosit);
        return;
    }
    st.curPosit = 0;
    s.screen().printAt(22, 1, "Nothing found...");
    unhook(s);
}

void hook(Station& s, int i) {
    s.st.hooked = true;
    s.st.hookedPosit = i;
    showHook(s, i);
}

void showStation(Station& s, int i) {
    s.st.hooked = false;
    s.st.hookedPosit = -1;
    showHook(s, i);
}

void unhook(Station& s) {
    const int rh = s.st.rowHeight;
    s.screen().box(0, 21 * rh, 128, 22 * rh, 10);
    s.st.hooked = false;
    eraseHookCircle(s);
    s.screen().printAt(25, 1, kBlankRow);
}

void cycleStation(Station& s, int step) {
    ProgramState& st = s.st;
    int i = st.cycleIndex + step;
    if (i > st.positCount) i = step > 0 ? 0 : st.positCount;  // the list may have shrunk meanwhile
    if (i < 0) i = st.positCount;
    st.cycleIndex = st.curPosit = i;
    const std::string call = st.positList[i].col(1, 9);
    LatLon pos;
    if (!stationPosition(s, i, pos)) {
        s.screen().printAt(25, 1, " *** Next station, " + call + "has invalid position report.   *** ");
        return;
    }
    showStation(s, i);
    // On screen is a fixed share of the range around the centre, not the real screen edge.
    if (std::fabs(st.centreLon - pos.lon) <= st.range / 38 && std::fabs(st.centreLat - pos.lat) <= st.range / 55)
        return;
    statusLine(s, "*****|  THIS STATION " + call + "IS OFF SCREEN.  REDRAW MAP (CR=N or Y)?  |*****", 11);
    if (readOneKey(s) == "Y") showOnMap(s, i);
    else s.screen().printAt(25, 1, kBlankRow);
}

void showOnMap(Station& s, int i) {
    centreOn(s, i);
    selectMap(s);
    showStation(s, i);
}

void centreOnCurrentStation(Station& s) { centreOn(s, s.st.curPosit); }

void hookTrackedStation(Station& s) {
    const int i = s.st.trackedPosit;
    if (i < 0 || i > s.st.positCount) return;
    centreOn(s, i);
    selectMap(s);
    hook(s, i);
}

void placeListMarker(Station& s) { setListMarker(s, 5.5f * static_cast<float>(s.st.rowHeight)); }

void positsListCommands(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int i = listRowIndex(s, st.cursorY);
    if (i < 0) return;
    st.curPosit = i;
    statusLine(s, " CMDS:  Alarm, Change, Delete, Kill, Move, QuitXmit, Show, Track, Uplink, #Mark", 11);
    const std::string key = readOneKey(s);
    char mark = ' ';
    switch (key.size() == 1 ? key[0] : 0) {
        case 'C':
        case 'M':
            selectMap(s);
            hook(s, i);
            return;
        case 'S':
            st.positList[i].set(34, '/');
            showOnMap(s, i);
            return;
        case 'Q': quitObject(s); break;
        case 'K': killObject(s); break;
        case 'U': uplinkObject(s); break;
        case '#':
            st.positMarks[i] = !st.positMarks[i];
            if (st.positMarks[i]) mark = '#';
            break;
        case 'T':
            if (markEntry(st.trackedPosit, i)) mark = 'T';
            break;
        case 'A':
            if (markEntry(st.alarmPosit, i)) mark = 'A';
            else st.alarmActive = false;
            break;
        case 'D':
            if (i == 0) break;
            deletePosit(s);
            redrawKeepingMarker(s, showPosits);
            return;
        default: break;
    }
    fb.printAt(25, 1, kBlankRow);
    // The entry's row again with its new mark, and the marker on to the next row.
    const int row = i - st.positFirst + 6;
    fb.printAt(row, 10, mark + st.positList[i].col(11, 80));
    setListMarker(s, st.cursorY + static_cast<float>(st.rowHeight));
}

void latestListCommands(Station& s) {
    ProgramState& st = s.st;
    const int i = listRowIndex(s, st.cursorY);
    if (i < 0) return;
    st.curLatest = i;
    statusLine(s, "*****|   HOOKED COMMANDS:   Show,  All beacons,  Create posit,  Delete   |*****", 11, 638);
    const std::string key = readOneKey(s);
    const char k = key.size() == 1 ? key[0] : 0;
    if (k == 'D' && i != 0 && st.viewMode == View::Latest) {
        deleteLatest(s);
        redrawKeepingMarker(s, showLatest);
    }
    findPosit(s, st.latestList[st.curLatest].view(1, 10));
    if (k == 'S' && st.curPosit >= 0) {
        showOnMap(s, st.curPosit);
    } else if (k == 'A') {
        showAllFromStation(s);
        s.screen().printAt(25, 1, kBlankRow);
    } else if (k == 'C' && st.curPosit >= 0) {
        showOnMap(s, st.curPosit);
    } else if (k == 'C') {
        addPosit(s, st.latestList[st.curLatest].view(1, 10));
        selectMap(s);
        hook(s, st.curPosit);
    } else {
        s.screen().printAt(25, 1, kBlankRow);
    }
}

}  // namespace tavr
