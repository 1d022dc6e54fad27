#include "app/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "app/Dispatcher.h"
#include "core/ClockTexts.h"
#include "core/Screen.h"
#include "geo/Geo.h"
#include "gps/Gps.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "wxdf/WxDf.h"

namespace tavr {

void switchTncLine(Station& s) {
    ProgramState& st = s.st;
    const int v = readModemControl(s);
    st.modemControlValue = v;
    const float now = s.now();
    if ((v & 1) && elapsed(now, st.gpsReadTime) > st.auxReadInterval) {
        showNotice(s, " Toggling for NMEA...", 10);
        writeModemControl(s, v & 254);
        st.lineOffTime = now;
    }
    if (!(v & 1) && elapsed(now, st.lineOffTime) > 2) {
        writeModemControl(s, v | 3);
        st.gpsReadTime = now;
    }
}

void periodicPass(Station& s) {
    ProgramState& st = s.st;
    st.periodicTime = s.now();
    renewClockTexts(s);
    if (st.hour != st.whenHeard[st.hourSlot][0]) {
        hourTick(s);
        st.rainBaseTaken = false;  // the weather station's next reading starts the hour's rain
    }
    if (st.alarmActive) {
        for (int i = 0; i < 10; ++i) {
            s.pf.speaker().tone(2000, 1);
            plainDelay(s, 0.1f);
        }
        if (st.curPosit != st.alarmPosit) {
            st.curPosit = st.alarmPosit;
            centreOnCurrentStation(s);
            selectMap(s);
        }
    }
    if (st.screenSaverEnabled && elapsed(s.now(), st.lastKeyTime) > 300) {
        startPage(s, View::Other);
        s.screen().printAt(1, 1, "ScrnSaved...");
    }
    showToGo(s);
    transmitTurn(s);
    if (st.queryRepeats > 0 && st.transmitEnabled && !tncLost(st)) {
        sendingNotice(s);
        sendTncLine(s, "?TAVR?");
        --st.queryRepeats;
    }
    st.paceFactor = st.hfMode ? 2 : 1;
}

bool mainLoopPass(Station& s) {
    ProgramState& st = s.st;
    bool busy = false;
    st.lastError = 0;
    if (elapsed(s.now(), st.periodicTime) > 5) {
        periodicPass(s);
        busy = true;
    }
    watchChannels(s);  // after the ToGo box, so that a device's return shows until the next periodic pass
    // The fix waits by absolute difference like every other timer, so one pending at midnight is kept.
    if (st.pendingFixTime != 0 && elapsed(s.now(), st.pendingFixTime) > 1) commitPendingFix(s);
    if (st.tncAttached && (charsWaiting(s, kTncChannel) > 9 || tncLineWaiting(s)) && st.tncMode == "TNC") {
        readMonitoredPackets(s);
        busy = true;
    }
    if (dispatchKey(s)) busy = true;

    if (st.satnavMode) {
        if (charsWaiting(s, kAuxChannel) > 32) {
            satnavLine(s, readAuxLine(s));
            st.curPosit = 0;
            plotStation(s);
            busy = true;
        }
    } else if (st.gpsMode && st.auxActive) {
        if (charsWaiting(s, kAuxChannel) > 40 && elapsed(s.now(), st.gpsReadTime) > st.auxReadInterval) {
            gpsReader(s);
            periodicPass(s);
            busy = true;
        }
    } else if (st.hardwareSinglePortMode && st.auxActive) {
        switchTncLine(s);
    } else if ((st.wxStationMode || st.dfUnitMode) && st.auxActive) {
        if (charsWaiting(s, kAuxChannel) > 1 && elapsed(s.now(), st.auxReadTime) > st.auxReadInterval) {
            st.auxReadTime = s.now();
            if (st.wxStationMode) readWeatherStation(s);
            else readDopplerUnit(s);
            st.curPosit = 0;
            commitPosit(s, st.positList[0]);
            busy = true;
        }
    }
    return busy;
}

double nextTimerIn(Station& s) {
    const ProgramState& st = s.st;
    const float now = s.now();
    // What is left of limit seconds since a time; negative once more than that has passed.
    auto left = [&](float since, float limit) { return static_cast<double>(limit - elapsed(now, since)); };
    double next = std::max(0.0, left(st.periodicTime, 5));
    if (st.pendingFixTime != 0) next = std::min(next, std::max(0.0, left(st.pendingFixTime, 1)));
    if (st.readoutPending) next = std::min(next, std::max(0.0, left(st.lastKeyTime, 0.1f)));
    // A timer of the second port whose time has passed waits for characters, which wake the loop.
    auto notBefore = [&](double l) {
        if (l >= 0) next = std::min(next, l);
    };
    if (st.satnavMode) {
        // read whenever enough characters wait
    } else if (st.gpsMode && st.auxActive) {
        notBefore(left(st.gpsReadTime, st.auxReadInterval));
    } else if (st.hardwareSinglePortMode && st.auxActive) {
        notBefore(left(st.gpsReadTime, st.auxReadInterval));  // DTR is dropped
        notBefore(left(st.lineOffTime, 2));                   // and raised again
    } else if ((st.wxStationMode || st.dfUnitMode) && st.auxActive) {
        notBefore(left(st.auxReadTime, st.auxReadInterval));
    }
    // The timers count in the station's single-precision time of day: a wake a step of it later finds
    // the time passed, not equal to its limit.
    return next + static_cast<double>(std::nextafter(now, 2 * now + 1) - now);
}

}  // namespace tavr
