// Stations for the tests of the station tables, list screens and data files.
#pragma once
#include <string>

#include "app/Dispatcher.h"
#include "core/ClockTexts.h"
#include "geo/Geo.h"
#include "support/TestStation.h"
#include "tables/Tables.h"

namespace tavr::test {

inline const char* const kOwnRecord = "N0CALL    201500 !******/3858.00N/07702.00W-Home";

// A station on 2026-06-20 at 15:30 (dtg 201530) with the own station in entry 0 of both lists and the
// beacon log switched off, so that a full list is only trimmed.
struct Tables : TestStation {
    explicit Tables(const std::string& clock = "2026-06-20 15:30:00") : TestStation(options(clock)) {
        renewClockTexts(s);
        st.positList[0].assign(kOwnRecord);
        st.latestList[0].assign("N0CALL    201500 @201500/TAVR 4.05 on line.");
        st.logEnabled = false;
    }
    static TestOptions options(const std::string& clock) {
        TestOptions o;
        o.clock = clock;
        return o;
    }
    void setClock(const std::string& clock) {
        double t = 0;
        parseClockText(clock, t);
        pf.setNow(t);
        renewClockTexts(s);
    }
    // Keys dispatched as the operator presses them, until the queued script is used up.
    void press(const std::string& lines) {
        script(lines);
        while (!pf.script().empty()) dispatchKey(s);
    }
    // The 640 x 200 screen, with its row height and row scale.
    void useCgaScreen() {
        s.screen().setMode(ScreenMode::Cga);
        st.screenKind = "CGA";
        st.rowHeight = 8;
        st.rowScale = 4.0f / 7.0f;
    }
    // A received station filed by name, without a position.
    void heard(const std::string& name) {
        findPosit(s, name);
        if (st.curPosit < 0) addPosit(s, name);
    }
    std::string posit(int i) const { return st.positList[i].trimmed(); }
    std::string latest(int i) const { return st.latestList[i].trimmed(); }
    std::string all(int i) const { return st.allBeacons[i].trimmed(); }
    int tonesAt(double hz) const {
        int n = 0;
        for (const auto& tone : pf.tones()) n += tone.hz == hz;
        return n;
    }

    ProgramState& st = s.st;
};

inline std::string name(int i) { return "STN" + std::to_string(i); }

// A report of a station at a position, as the decoders build it.
inline PositRecord report(const std::string& call, float lat, float lon, char symbol = '>', const std::string& dtg = "201530") {
    const LatLonText t = formatLatLon(lat, lon);
    PositRecord rec;
    rec.setCol(1, 9, call);
    rec.setCol(11, dtg);
    rec.setCol(18, "@" + dtg + "/" + t.lat.str() + "/" + t.lon.str());
    rec.set(44, symbol);
    return rec;
}

}  // namespace tavr::test
