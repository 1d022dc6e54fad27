// A station that hears monitored lines: the own station N0CALL-1 on the test clock (day 15, 12:00, so the
// update time of every record is "151200"), the simulated TNC on COM1: initialised as the station runs it,
// and nothing else attached.
#pragma once
#include <string>

#include "app/Startup.h"
#include "core/ClockTexts.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr::test {

struct ReceivingStation {
    static constexpr const char* kOwnRecord = "N0CALL-1  151200 z151200/3858.00N/07630.00W-Home";

    explicit ReceivingStation(TestOptions o = {}) : t(withTnc(o)), st(t.s.st) {
        renewClockTexts(t.s);
        st.tncAttached = true;
        st.tncBaud = "9600";
        st.tncPort = "COM1:";
        st.positList[0].assign(kOwnRecord);
        st.latestList[0].assign(onLineRecord(st));
        openChannel(t.s, kTncChannel, "COM1:", "9600");
        initTnc(t.s);
        flushTnc(t.s);
    }
    static TestOptions withTnc(TestOptions o) {
        if (!o.tncScenario) o.tncScenario = "";
        return o;
    }

    // The TNC prints the lines (each ended by a carriage return and a line feed) and the reader takes them.
    void hear(const std::string& lines) {
        std::string text;
        size_t from = 0;
        while (from < lines.size()) {
            const size_t end = lines.find('\n', from);
            text += lines.substr(from, end - from) + "\r\n";
            from = end == std::string::npos ? lines.size() : end + 1;
        }
        t.tnc().inject(text);
        readMonitoredPackets(t.s);
    }
    // The tag in front of the monitor line.
    std::string tag() { return FixedText<4>(t.at(25, 1, 4)).trimmed(); }
    // The PositList and LatestList records of a station (blank when it has none).
    std::string posit(const std::string& call) {
        for (int i = 0; i <= st.positCount; ++i)
            if (st.positList[i].view(1, 9) == FixedText<9>(call).view()) return st.positList[i].str();
        return std::string(80, ' ');
    }
    std::string latest(const std::string& call) {
        for (int i = 0; i <= st.latestCount; ++i)
            if (st.latestList[i].view(1, 9) == FixedText<9>(call).view()) return st.latestList[i].str();
        return std::string(120, ' ');
    }

    TestStation t;
    ProgramState& st;
};

}  // namespace tavr::test
