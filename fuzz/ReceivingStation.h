// The station of the reception fuzz targets: the simulated TNC on COM1: and a receiver on COM2:, made once
// per run and given fresh tables and settings for every input.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzStation.h"
#include "app/Startup.h"
#include "core/ClockTexts.h"
#include "platform/sim/SimTnc.h"
#include "tnc/Tnc.h"

namespace tavr::fuzz {

class ReceivingStation : public FuzzStation {
public:
    ReceivingStation() : FuzzStation(withDevices) {
        renewClockTexts(s);
        ProgramState& st = s.st;
        st.tncAttached = true;
        st.tncBaud = "9600";
        st.quietMode = true;
        st.transmitEnabled = false;  // the periodic pass of the GPS reader sends nothing
        st.positList[0].assign("NOCALL    151200 z151200/3858.00N/07630.00W-Home");
        st.latestList[0].assign(onLineRecord(st));
        if (!openChannel(s, kAuxChannel, "COM2:", "4800")) std::abort();
        openTnc();
        keep();
    }

    // Fresh tables and settings for the next input; the TNC and the receiver have nothing left to say, and
    // a terminal opened by a connect notice is left at once.
    void reset() {
        FuzzStation::reset();
        if (tnc().written().size() > 10000) openTnc();  // it keeps what the station sent (acknowledgements)
        platform.script().addKey("\x1b");
        for (const int channel : {kTncChannel, kAuxChannel}) readChars(s, channel, charsWaiting(s, channel));
    }
    SimTnc& tnc() { return *platform.simTnc(1); }
    ReplayPort& receiver() { return *dynamic_cast<ReplayPort*>(platform.device(2).get()); }

    // The tables keep within their sizes, whatever was heard.
    void checkTables() const {
        const ProgramState& st = s.st;
        if (st.positCount > kPositCapacity || st.latestCount >= kLatestCapacity || st.allCount >= kAllBeaconsEntries ||
            st.trackCount >= kTrackEntries - 1 || st.curPosit > kPositCapacity || st.curLatest >= kLatestCapacity)
            __builtin_trap();
    }

private:
    // The TNC as the station runs it: initialised, in converse mode without echo.
    void openTnc() {
        if (!openChannel(s, kTncChannel, "COM1:", "9600")) std::abort();
        initTnc(s);
        flushTnc(s);
    }
    static void withDevices(PlatformOptions& o) {
        const std::string silent = o.root + "/silent.txt";
        std::ofstream{silent};
        o.com1 = "sim-tnc:" + silent;
        o.com2 = "replay:" + silent;
    }
};

// The one station of the run.
inline ReceivingStation& station() {
    static ReceivingStation r;
    return r;
}

}  // namespace tavr::fuzz
