#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "geo/Geo.h"
#include "help/Help.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

// The speed of a report that begins its comment with course and speed (CCC/SSS).
double ownSpeed(const PositRecord& own) { return own.at(48) == '/' ? leadingDecimal(own.view(49, 51)) : 0; }

}  // namespace

bool ownPositionKnown(const ProgramState& st) { return st.positList[0].view(26, 32) != "0000.00"; }

bool renewOwnStamp(Station& s) {
    ProgramState& st = s.st;
    PositRecord& own = st.positList[0];
    if (st.gpsMode || st.singlePortMode || st.gridInBeacon) return false;
    // The stamp of a weather report, or of a course and speed given by hand, says from when receivers
    // dead-reckon: it stays.
    const bool automatic = withoutTrailingBlanks(own.view(45, 80)).ends_with("(auto)");
    if (!automatic && (own.at(44) == '_' || ownSpeed(own) != 0)) return false;
    own.setCol(11, 16, st.dtg);
    own.setCol(18, 24, st.zoneStamp);
    return true;
}

std::string positionReport(const Station& s) {
    const PositRecord& own = s.st.positList[0];
    if (s.st.gridInBeacon) return own.col(18, 25) + std::string(withoutTrailingBlanks(own.view(45, 80)));
    return std::string(withoutTrailingBlanks(own.view(18, 80)));
}

std::string tncBeaconCommand(const Station& s, const std::string& report) {
    if (s.st.dateFormatSwitch) return "BT /" + report.substr(std::min<size_t>(1, report.size()));
    return "BT " + report.substr(0, 26) + "/TAVR off. TNC only";
}

std::string beaconText(const Station& s) { return std::string(withoutTrailingBlanks(s.st.latestList[0].view(18))); }

void showBeaconText(Station& s) {
    const LatestRecord& beacon = s.st.latestList[0];
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.printAt(24, 1, " Beacon Text is: " + beacon.col(18, 80));
    fb.printAt(25, 1, beacon.col(81, 120) + std::string(26, ' '));
    fb.box(0, 23 * rh, 639, 25 * rh - 1, 10);
}

bool editBeaconText(Station& s) {
    ProgramState& st = s.st;
    showBeaconText(s);
    openPrompt(s);
    s.screen().print("Enter new Beacon Text... ");
    const std::string text = readLine(s);
    closePrompt(s);
    if (text.empty()) return false;
    LatestRecord& beacon = st.latestList[0];
    beacon.setCol(10, 17, " " + st.dtg + " ");
    // In grid-square mode the grid prefix stays in front of the text.
    if (beacon.at(25) == '/') beacon.setCol(18, 25, st.zoneStamp + "/");
    beacon.setCol(26, 120, text);
    if (st.gridInBeacon) st.positList[0].setCol(45, 80, text);
    showBeaconText(s);
    st.beaconPeriod = 8;
    st.nextBeaconTime = s.now();
    st.curLatest = 0;
    showLatestLine(s, false);
    return true;
}

void toggleGridInBeacon(Station& s) {
    ProgramState& st = s.st;
    // Without a position the square would be that of 0 N 0 E, sent to everybody as where the station is.
    if (!st.gridInBeacon && !ownPositionKnown(st)) {
        fileProblem(s, "Alt-G: the own position is not set yet (INS at the cursor or Ctrl-F sets it)");
        return;
    }
    toggleSwitch(s, st.gridInBeacon);
    if (st.gridInBeacon) {
        st.curPosit = 0;
        st.beaconsOnly = false;
    }
    LatestRecord& beacon = st.latestList[0];
    PositRecord& own = st.positList[0];
    if (st.gridInBeacon) {
        LatLon pos;
        latLonFromRecord(own.view(), pos);
        const std::string prefix = (st.dateFormatSwitch ? "@" : "[") + positionToGrid(pos.lat, pos.lon) + "]";
        beacon.setCol(18, 25, prefix);
        own.setCol(18, 25, prefix);
        own.setCol(45, 80, beacon.view(26, 120));
        // A renewed grid-square stamp is shown as G shows a locator, the one now sent.
        gridOverlay(s, pos.lat, pos.lon);
    } else {
        beacon.setCol(18, 25, st.zoneStamp + "/");
        own.setCol(18, 25, st.zoneStamp + "/");
    }
    drawControlPanel(s);
}

}  // namespace tavr
