// The station of the reception fuzz targets: made once per run, with the simulated TNC on COM1: and a
// receiver on COM2:, and given fresh tables and settings for every input.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Startup.h"
#include "core/Station.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sim/SimTnc.h"
#include "tnc/Tnc.h"

namespace tavr::fuzz {

class ReceivingStation {
public:
    ReceivingStation() : platform_(options()), s(platform_) {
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
        fresh_ = st;
    }

    // Fresh tables and settings for the next input; the TNC and the receiver have nothing left to say, and
    // a terminal opened by a connect notice is left at once.
    void reset() {
        s.st = fresh_;
        if (tnc().written().size() > 10000) openTnc();  // it keeps what the station sent (acknowledgements)
        if (!platform_.script().hasKeys()) platform_.script().addKey("\x1b");
        for (const int channel : {kTncChannel, kAuxChannel}) readChars(s, channel, charsWaiting(s, channel));
    }
    SimTnc& tnc() { return *platform_.simTnc(1); }
    ReplayPort& receiver() { return *dynamic_cast<ReplayPort*>(platform_.device(2).get()); }

    // The tables keep within their sizes, whatever was heard.
    void checkTables() const {
        const ProgramState& st = s.st;
        if (st.positCount > kPositCapacity || st.latestCount >= kLatestCapacity || st.allCount >= kAllBeaconsEntries ||
            st.trackCount >= kTrackEntries - 1 || st.curPosit > kPositCapacity || st.curLatest >= kLatestCapacity)
            __builtin_trap();
    }

    HeadlessPlatform platform_;
    Station s;

private:
    // The TNC as the station runs it: initialised, in converse mode without echo.
    void openTnc() {
        if (!openChannel(s, kTncChannel, "COM1:", "9600")) std::abort();
        initTnc(s);
        flushTnc(s);
    }
    static PlatformOptions options() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-fuzz-XXXXXX").string();
        const std::string dir = ::mkdtemp(tmpl.data());
        std::ofstream(dir + "/silent.txt");
        PlatformOptions o;
        o.root = dir;
        o.com1 = "sim-tnc:" + dir + "/silent.txt";
        o.com2 = "replay:" + dir + "/silent.txt";
        return o;
    }

    ProgramState fresh_;
};

// The one station of the run.
inline ReceivingStation& station() {
    static ReceivingStation r;
    return r;
}

}  // namespace tavr::fuzz
