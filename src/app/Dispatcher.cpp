#include "app/Dispatcher.h"

#include <algorithm>
#include <array>

#include "app/ConfigDialogs.h"
#include "app/MainLoop.h"
#include "core/Config.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "geo/Geo.h"
#include "help/Help.h"
#include "map/Map.h"
#include "platform/Keys.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "wxdf/WxDf.h"

namespace tavr {

namespace {

using Action = void (*)(Station&);

// One row of a key table: the key's code (the character, or the scan code of an extended key) and what
// it does.
struct KeyCommand {
    int code;
    Action run;
};

constexpr int ctrl(char letter) { return letter - 'A' + 1; }

// The list named by lastKey, or the map for any other key.
void showListOfLastKey(Station& s) {
    const std::string& k = s.st.lastKey;
    if (k == "L") showLatest(s);
    else if (k == "D") showDigipeaters(s);
    else if (k == "W") showWhenHeard(s);
    else if (k == "P") showPosits(s);
    else selectMap(s);
}

// The paging keys page a list screen and zoom the map. The first shown entry never goes below the first
// entry of the table, so paging back on the first page shows that page again.
void pageOrZoom(Station& s, int step, float factor) {
    ProgramState& st = s.st;
    if (latestListPage(st.viewMode)) {
        st.listFirst = std::max(0, st.listFirst + step);
        st.lastKey = st.viewMode == View::Latest ? "L" : st.viewMode == View::WhenHeard ? "W" : "D";
        showListOfLastKey(s);
    } else if (st.viewMode == View::Posits) {
        st.positFirst = std::max(0, st.positFirst + step);
        st.lastKey = "P";
        showListOfLastKey(s);
    } else {
        zoomMap(s, factor);
    }
}

// Enter hooks the station at the map cursor; on a list screen the entry under the list marker.
void hookAtCursor(Station& s) {
    const View view = s.st.viewMode;
    if (view == View::Posits) positsListCommands(s);
    else if (latestListPage(view)) latestListCommands(s);
    else hookNearest(s);
}

void deleteOrDigipeaters(Station& s) {
    ProgramState& st = s.st;
    if (st.hooked && st.hookedPosit != 0) {
        st.curPosit = st.hookedPosit;
        deletePosit(s);
        st.hooked = false;
        selectMap(s);
    } else {
        showDigipeaters(s);
        st.panelDirty = true;
    }
}

void unhookKey(Station& s) {
    s.screen().printAt(22, 1, "Cursr@");
    unhook(s);
    s.st.alarmActive = false;
}

// HF has no RELAY digipeaters and VHF no NONE path: the default path follows the band.
void hfVhfSwitch(Station& s) {
    ProgramState& st = s.st;
    st.hfMode = !st.hfMode;
    if (st.hfMode && st.unprotoPath.rfind("RELAY", 0) == 0) st.unprotoPath = "NONE";
    if (!st.hfMode && st.unprotoPath.rfind("NONE", 0) == 0) st.unprotoPath = "RELAY";
    initTnc(s);
    st.panelDirty = true;
}

// Insert places the hooked station (the own station while it has no position yet) at the cursor.
void placeAtCursor(Station& s) {
    ProgramState& st = s.st;
    if (!st.hooked && !st.ownPositionUnset) return;
    drawCursor(s);
    st.curPosit = st.hookedPosit;
    if (st.curPosit >= 0) editStation(s);
}

// Up and down scroll the on-screen help while it is open, else they move the cursor.
void upOrDown(Station& s, int helpStep, float north) {
    if (s.st.onScreenHelpIndex != 0) {
        s.st.onScreenHelpIndex += helpStep;
        showOnScreenHelp(s);
    } else {
        moveCursor(s, north, 0);
    }
}

void singlePortMode(Station& s, bool hardware) {
    ProgramState& st = s.st;
    if (hardware) st.hardwareSinglePortMode = true;
    st.singlePortMode = true;
    st.auxActive = false;
    st.panelDirty = true;
}

void beepSwitch(Station& s) {
    s.st.quietMode = !s.st.quietMode;
    s.screen().printAt(4, 1, s.st.quietMode ? " Beeps are  OFF " : " Beeps are   ON ");
    s.bell();
}

// The operator's shell: the screen goes to text mode while it runs and comes back, empty, in the
// graphics mode the station started in.
void dosShell(Station& s) {
    ProgramState& st = s.st;
    openPrompt(s);
    s.screen().print("Hit ENTER for DOS Shell (EXIT to return) or type DOS cmd");
    const std::string command = readLine(s);
    Display& display = s.pf.display();
    display.setMode(ScreenMode::Text);
    s.pf.shell().run(command);
    display.setMode(st.screenKind == "EGA" ? ScreenMode::Ega : st.monoFallback ? ScreenMode::Mono : ScreenMode::Cga);
    startPage(s, View::Other);
    showToGo(s);
}

// Tried first for every extended key: on a list screen they page, on the map they zoom.
const std::array kPagingKeys = std::to_array<KeyCommand>({
    {keys::kPgUp, [](Station& s) { pageOrZoom(s, -16, 2); }},
    {keys::kPgDn, [](Station& s) { pageOrZoom(s, 16, 0.5f); }},
    {keys::kCtrlPgUp, [](Station& s) { pageOrZoom(s, 0, 8); }},
    {'V', [](Station& s) { pageOrZoom(s, 0, 0.125f); }},  // ctrl-PgDn, upper-cased
    {keys::kHome, [](Station& s) { pageOrZoom(s, 0, 1); }},
});

const std::array kCharacterKeys = std::to_array<KeyCommand>({
    {'\r', hookAtCursor},
    {'A', [](Station& s) { if (s.st.tncMode == "TNC") showAllBeacons(s); }},
    {'B', showBeaconText},
    {'C', drawControlPanel},
    {'D', deleteOrDigipeaters},
    {'E', eraseOutgoing},
    {'F', showLatest},
    {'G', [](Station& s) {
         hookTrackedStation(s);
         gridOverlay(s, s.st.cursorLat, s.st.cursorLon);
     }},
    {'H', nextHelpPage},
    {'?', nextHelpPage},
    {'I', showInfoPage},
    {'J', justOneSymbol},
    {'K', killIncoming},
    {'L', showLatest},
    {'M', [](Station& s) { showMessages(s); s.st.lastKey.clear(); }},
    {'N', showNonStandardTncPage},
    {'O', [](Station& s) { orderLists(s); s.st.lastKey = "L"; showLatest(s); }},
    {'P', showPosits},
    {'Q', quitDialog},
    {'R', readMail},
    {'S', sendMessage},
    {'T', transmitTurn},
    {'U', unhookKey},
    {'W', showWhenHeard},
    {'X', [](Station& s) {
         toggleSwitch(s, s.st.dfDisplay);
         if (s.st.dfDisplay) plotAllStations(s);
     }},
    {'Z', drawCapGrid},
    {' ', drawWholeMap},
    {'#', showMarkedStations},
    {'*', showMarkedStations},
    {'+', [](Station& s) { cycleStation(s, 1); }},
    {'-', [](Station& s) { cycleStation(s, -1); }},
    {'6', [](Station& s) { moveCursor(s, 0, -20); }},
    {'4', [](Station& s) { moveCursor(s, 0, 20); }},
    {'8', [](Station& s) { moveCursor(s, 20, 0); }},
    {'2', [](Station& s) { moveCursor(s, -20, 0); }},
    {'1', restoreListView},
    {ctrl('A'), [](Station& s) { loadBackup(s, true); }},
    {ctrl('B'), [](Station& s) { ownBeamHeading(s); drawCursor(s); }},
    {ctrl('C'), toggleMorse},
    {ctrl('D'), [](Station& s) { toggleSwitch(s, s.st.deadReckoning); plotAllStations(s); }},
    {ctrl('F'), fixOwnPosition},
    {ctrl('G'), [](Station& s) { toggleSwitch(s, s.st.logEnabled); }},
    {ctrl('H'), hfVhfSwitch},
    {ctrl('I'), initTnc},
    {ctrl('L'), [](Station& s) { loadBackup(s, false); }},
    {ctrl('N'), toggleNetControl},
    {ctrl('O'), [](Station& s) { toggleSwitch(s, s.st.beaconsOnly); }},
    {ctrl('P'), pingPath},
    {ctrl('Q'), queryNet},
    {ctrl('R'), rangeRings},
    {ctrl('S'), [](Station& s) { saveBackup(s); }},
    {ctrl('T'), auxTerminal},
    {ctrl('U'), [](Station& s) {
         if (s.st.tncMode == "TNC" || s.st.tncMode == "ModemOff") toggleSwitch(s, s.st.uplinkEnabled);
     }},
    {ctrl('V'), changePath},
    {ctrl('W'), queryWeather},
    {ctrl('X'), [](Station& s) { toggleSwitch(s, s.st.transmitEnabled); }},
});

const std::array kExtendedKeys = std::to_array<KeyCommand>({
    {keys::kIns, placeAtCursor},
    {keys::kRight, [](Station& s) { moveCursor(s, 0, -5); }},
    {keys::kLeft, [](Station& s) { moveCursor(s, 0, 5); }},
    {keys::kUp, [](Station& s) { upOrDown(s, -3, 5); }},
    {keys::kDown, [](Station& s) { upOrDown(s, 3, -5); }},
    {keys::kEnd, restoreHomeView},
    {30, [](Station& s) {  // alt-A
         if (s.st.viewMode != View::Map) return;
         s.st.lastKey = "ADD";
         addObject(s, false);
     }},
    {48, [](Station& s) {  // alt-B
         if (editBeaconText(s)) appendAll(s, s.st.latestList[0]);
     }},
    {46, saveOrDeleteConfiguration},  // alt-C
    {32, dosShell},  // alt-D
    {18, enterWeatherReport},  // alt-E
    {33, selectMapFeatures},  // alt-F
    {34, toggleGridInBeacon},  // alt-G
    {23, [](Station& s) { addObject(s, true); }},  // alt-I
    {37, [](Station& s) { killOldBeacons(s); showLatest(s); }},  // alt-K
    {38, [](Station& s) {  // alt-L
         s.st.lastKey = std::string(1, static_cast<char>(ctrl('L')));
         loadBackup(s, false, "BACKUP.BK");
     }},
    {50, toggleMapBorders},  // alt-M
    {49, parseNwsReports},  // alt-N
    {25, [](Station& s) {  // alt-P
         s.st.fineFilter = !s.st.fineFilter;
         showPosits(s);
     }},
    {19, [](Station& s) {  // alt-R
         if (replayTracks(s)) periodicPass(s);
     }},
    {31, askAuxTimings},  // alt-S
    {22, showMapUnder},  // alt-U
    {47, viewPackets},  // alt-V
    {17, nextWeatherStation},  // alt-W
    {44, [](Station& s) { zeroLists(s); showLatest(s); }},  // alt-Z
    {keys::kF1, [](Station& s) {
         s.st.onScreenHelpIndex = 1;
         showOnScreenHelp(s);
     }},
    {keys::kF1 + 2, halveBorderThreshold},  // F3
    {keys::kF1 + 3, doubleBorderThreshold},  // F4
    {keys::kShiftF1, setWideAlias},
    {keys::kShiftF1 + 1, [](Station& s) { singlePortMode(s, false); }},  // shift-F2
    {keys::kShiftF1 + 3, beepSwitch},  // shift-F4
    {keys::kShiftF1 + 4, [](Station& s) {
         s.st.screenSaverEnabled = !s.st.screenSaverEnabled;
     }},
    {keys::kShiftF1 + 5, loadNwsPositions},  // shift-F6
    {keys::kShiftF1 + 6, [](Station& s) { singlePortMode(s, true); }},  // shift-F7
    {keys::kShiftF1 + 9, [](Station& s) { s.st.dgpsForward = true; }},  // shift-F10
});

// The window's mouse: on the map a click puts the cursor where it points, and a double click then hooks
// the station there as Enter does. The wheel turned away zooms in as PgDn does, and towards zooms out as
// PgUp; on a list screen it pages, away towards the top. The key it stands for goes in key; false when it
// does nothing.
bool mouseCommand(Station& s, const MouseEvent& m, std::string& key) {
    using Kind = MouseEvent::Kind;
    const bool onMap = s.st.viewMode == View::Map;
    if (m.kind == Kind::WheelAway || m.kind == Kind::WheelTowards) {
        key = keys::extended((m.kind == Kind::WheelAway) == onMap ? keys::kPgDn : keys::kPgUp);
        return true;
    }
    if (!onMap) return false;
    moveCursorTo(s, m.x, m.y);
    if (m.kind == Kind::DoubleClick) key = "\r";
    return true;
}

template <size_t N>
const KeyCommand* find(const std::array<KeyCommand, N>& table, int code) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const KeyCommand& k) { return k.code == code; });
    return it == table.end() ? nullptr : &*it;
}

// The command of an upper-cased key text.
const KeyCommand* commandOf(const std::string& key) {
    if (key.size() == 1) return find(kCharacterKeys, static_cast<unsigned char>(key[0]));
    if (key.size() != 2 || key[0] != '\0') return nullptr;
    const int scan = static_cast<unsigned char>(key[1]);
    if (const KeyCommand* paging = find(kPagingKeys, scan)) return paging;
    return find(kExtendedKeys, scan);
}

}  // namespace

bool dispatchKey(Station& s) {
    ProgramState& st = s.st;
    std::string raw = s.pf.keyboard().poll();
    const std::optional<MouseEvent> mouse = raw.empty() ? s.pf.keyboard().mouse() : std::nullopt;
    if (st.readoutPending && elapsed(s.now(), st.lastKeyTime) > 0.1f) drawCursor(s);
    if (raw.empty() && !(mouse && mouseCommand(s, *mouse, raw))) return false;

    const std::string key = upper(raw);
    if (!key.empty()) {
        st.allPacketsView = false;
        if (key == "L" || key == "P" || key == "F") st.backupLoadTime = 0;
        st.lastKey = key;
        if (const KeyCommand* c = commandOf(key)) c->run(s);
    }

    st.lastKeyTime = s.now();
    if (st.netControl) showNetControlCaution(s);
    if (st.viewMode != View::Map) {
        st.hooked = false;
        st.showAllStations = true;
    }
    if (st.panelDirty) drawControlPanel(s);
    if (key != keys::extended(keys::kUp) && key != keys::extended(keys::kDown) && key != keys::extended(keys::kF1))
        st.onScreenHelpIndex = 0;
    return true;
}

}  // namespace tavr
