#include "app/Startup.h"

#include <cstdio>

#include "app/ConfigDialogs.h"
#include "app/MainLoop.h"
#include "core/ClockTexts.h"
#include "core/Config.h"
#include "core/ErrorHandler.h"
#include "core/Screen.h"
#include "help/Help.h"
#include "map/Map.h"
#include "platform/Script.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {

const char* const kSuspendedBanner =
    " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***";

void drawTitleScreen(Station& s) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.box(120, 4 * rh, 519, 12 * rh, 11);
    fb.printAt(6, 31, "T A V R   " + s.st.versionText);
    fb.printAt(8, 22, "Packet radio station, maps and messages");
    fb.printAt(10, 27, "Starting up, one moment...");
}

// The screen modes from best to least; a refused mode (error 5) falls through to the next.
void chooseScreenMode(Station& s) {
    ProgramState& st = s.st;
    Display& d = s.pf.display();
    st.screenKind = "EGA";
    st.ymid = 175;
    st.ys = 1;
    st.rowScale = 1;
    if (d.setMode(ScreenMode::Ega)) return;
    st.screenKind = "CGA";
    st.ymid = 100;
    st.ys = 0.5f;
    st.rowScale = 4.0f / 7.0f;
    if (d.setMode(ScreenMode::Cga)) return;
    st.monoFallback = true;
    d.setMode(ScreenMode::Mono);
}

// A port that is no serial line, or one asked to run at a rate no serial line runs at, would leave the
// station deaf on that channel for the whole run: the start stops and says so.
void openAtStart(Station& s, int channel, const std::string& port, const std::string& baud) {
    s.st.lastError = 0;
    if (!openChannel(s, channel, port, baud) && s.st.lastError == err::kBadFileName)
        endStart(s, "Can't open " + port + " as a serial line at " + baud + " baud!",
                 "(a serial port runs at 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200)");
}

}  // namespace

std::string onLineRecord(const ProgramState& st) {
    return st.myCall.str() + " " + st.dtg + " " + st.zoneStamp + "/TAVR " + st.versionText + " on line.";
}

void startUp(Station& s) {
    ProgramState& st = s.st;
    // 1. Empty tables at their fixed sizes and every default (the state starts that way), the empty screen.
    st = ProgramState{};
    s.pf.files().removeLeftovers();  // a write killed midway last time left its temporary file
    startPage(s, View::Other);
    // 2. Screen mode with its fallbacks.
    chooseScreenMode(s);
    // 3. Geometry, switches, clock texts, title and the banner of row 25.
    st.rowHeight = st.screenKind == "EGA" ? 14 : 8;
    renewClockTexts(s);
    drawTitleScreen(s);
    s.screen().printAt(25, 1, kSuspendedBanner);
    // 4. The first periods of object and message slot 1, help labels and the map list.
    st.objectPeriod[1] = 8;
    st.messagePeriod[1] = 8;
    buildHelpLabels(s);
    readMapList(s);
    // 5. The configuration file chosen on the command line.
    st.configFileName = configFileNameFor(s.commandTail);
    // 6. The box around row 25.
    const int rh = st.rowHeight;
    boxTextRow(s, 25, 11);
    // 7-8. The configuration, or the first-run questions when there is none (the error of reading it).
    st.lastError = 0;
    s.screen().locate(22, 3);
    readConfiguration(s);
    if (st.lastError != 0) {
        st.lastError = 0;
        firstRunQuestions(s);
    }
    if (!st.tncAttached) st.transmitEnabled = false;
    // 9-12. The map, the own beacon record and the home view.
    selectMap(s);
    s.screen().locate(25, 1);
    st.latestList[0].assign(onLineRecord(st));
    st.homeLat = st.centreLat;
    st.homeLon = st.centreLon;
    st.homeRange = st.range;
    // 13. The TNC.
    if (st.tncAttached) {
        if (st.tncPort.size() >= 4) st.modemControlPort = st.tncPort[3] == '1' ? 1020 : st.tncPort[3] == '2' ? 764 : 0;
        openAtStart(s, kTncChannel, st.tncPort, st.tncBaud);
        initTnc(s);
        st.queryRepeats = 2;
    }
    // 14. The second port.
    if (st.satnavMode) st.auxBaud = "600";
    if (st.gpsMode || st.wxStationMode || st.dfUnitMode || st.satnavMode) openAtStart(s, kAuxChannel, st.auxPort, st.auxBaud);
    // 15-17.
    st.nextBeaconTime = st.nextPositionTime = s.now() + 2;
    if (st.screenKind == "EGA") s.screen().setColours(15, 0);
    // 18. The first-run hint, or the control panel.
    if (st.ownPositionUnset) {
        s.screen().printAt(23, 1,
                           "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.tav file **"
                           "** Non-US stations should use text editor to center this map on your country **");
        s.screen().box(0, 22 * rh, 639, 24 * rh - 1, 14);
    } else {
        drawControlPanel(s);
    }
}

int runStation(Station& s) {
    try {
        startUp(s);
        s.st.currentFileName = "COMM";
        for (;;) {
            bool busy = false;
            try {
                busy = mainLoopPass(s);
            } catch (const std::exception&) {
                errorHandler(s, kInternalError);  // a fault of the program: the dump, then the end
            }
            if (!busy) s.pf.clock().idle(nextTimerIn(s));
        }
    } catch (const StationExit& e) {
        s.exitMessage = e.message;
        return e.status;
    }
}

}  // namespace tavr
