// A configured station started with the simulated TNC, run on the virtual clock, for the tests of what
// the station transmits.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Dispatcher.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"

namespace tavr::test {

struct SentPacket {
    double at;     // seconds after the station was started
    double clock;  // local clock seconds
    std::string text;
};

class TxStation : public TestStation {
public:
    // N0CALL at 3858.12N/07702.34W (the test configuration), on UTC, the TNC keeping the callsign N0CALL.
    explicit TxStation(const std::string& scenario = "", const std::string& clock = "2026-06-15 12:00:00",
                       const std::string& configuration = kTestConfiguration)
        : TestStation(options(scenario, clock)) {
        configure(configuration);
        startUp(s);
        started = pf.clock().now();
    }

    // The main loop for that many seconds, idling as the station does when a pass found nothing to do.
    void run(double seconds) {
        const double end = pf.clock().now() + seconds;
        while (pf.clock().now() < end)
            if (!mainLoopPass(s)) pf.clock().idle();
    }
    // A monitored line heard now, read by the station's reception as the TNC writes it.
    void hearLine(const std::string& line) {
        tnc().inject(line + "\r");
        readMonitoredPackets(s);
    }
    // Runs the queued script keys through the dispatcher (prompts read their answers from it).
    void press(const std::string& keys) {
        script(keys);
        while (!pf.script().empty()) dispatchKey(s);
    }

    // Outgoing messages as if entered earlier: slot i due in dueIn + step x (i - 1) seconds.
    void queueMessages(const std::vector<std::string>& slots, float dueIn, float step = 0, float period = 8) {
        ProgramState& st = s.st;
        st.outgoingCount = static_cast<int>(slots.size());
        for (int i = 1; i <= st.outgoingCount; ++i) {
            st.outgoing[i] = slots[static_cast<size_t>(i - 1)];
            st.messageNextTime[i] = s.now() + dueIn + step * static_cast<float>(i - 1);
            st.messagePeriod[i] = period;
        }
    }

    // The packets the TNC transmitted with this text, with their times.
    std::vector<SentPacket> sent(const std::string& text) {
        std::vector<SentPacket> out;
        for (const auto& p : tnc().packets())
            if (p.packet.text == text) out.push_back({p.time - started, p.time, p.packet.text});
        return out;
    }
    std::vector<std::string> packetTexts() {
        std::vector<std::string> out;
        for (const auto& p : tnc().packets()) out.push_back(p.packet.text);
        return out;
    }
    double elapsedSinceStart() { return pf.clock().now() - started; }

    double started = 0;

private:
    static TestOptions options(const std::string& scenario, const std::string& clock) {
        TestOptions o;
        o.tncScenario = "mycall N0CALL\n" + scenario;
        o.clock = clock;
        return o;
    }
};

// The time between successive sendings.
inline std::vector<double> gaps(const std::vector<SentPacket>& sent) {
    std::vector<double> out;
    for (size_t i = 1; i < sent.size(); ++i) out.push_back(sent[i].at - sent[i - 1].at);
    return out;
}

// Each sending at the first turn after its due time: at most one periodic pass after it, that is 5 seconds
// and the pass before (a beacon's command-mode exchange waits up to a second for each answer of the TNC).
inline void expectPeriods(const std::vector<double>& actual, const std::vector<double>& periods, const char* what) {
    ASSERT_GE(actual.size(), periods.size()) << what;
    for (size_t i = 0; i < periods.size(); ++i) {
        EXPECT_GT(actual[i], periods[i]) << what << " gap " << i;
        EXPECT_LE(actual[i], periods[i] + 9.5) << what << " gap " << i;
    }
}

}  // namespace tavr::test
