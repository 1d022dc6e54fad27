// A configured station with the simulated TNC on COM1: and a replayed weather station or DF unit on COM2:,
// run on the virtual clock, for the weather and direction-finding tests.
#pragma once
#include <string>
#include <vector>

#include "app/Dispatcher.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/sim/SimTnc.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"
#include "tx/TxShared.h"

namespace tavr::test {

// What stands on the second port.
enum class SecondPort { None, WeatherStation, DopplerUnit };

// N0CALL at 3858.12N/07702.34W on UTC with a TAPR TNC (the test configuration); a weather station with a
// rain gauge in hundredths, read every 20 seconds, or a DF unit read every 10 seconds; own reports every
// 120 seconds.
inline std::string configurationWith(SecondPort port) {
    if (port == SecondPort::None) return kTestConfiguration;
    // The test configuration up to its second port.
    const std::string c = kTestConfiguration.substr(0, kTestConfiguration.find("NONE\r\n"));
    const bool weather = port == SecondPort::WeatherStation;
    return c + "COM2:\r\n 0 \r\n 0 \r\n2400\r\n" +
           (weather ? "-1 \r\n 0 \r\n 100 \r\n 20 \r\n" : " 0 \r\n-1 \r\n 0 \r\n 10 \r\n") +
           " 120 \r\n 0 \r\n 0 \r\n 0 \r\n";
}

class WxDfStation : public TestStation {
public:
    explicit WxDfStation(SecondPort port = SecondPort::None, const std::string& replay = "",
                         const std::string& clock = "2026-06-15 12:00:00")
        : TestStation(options(port, replay, clock)), st(s.st) {
        configure(configurationWith(port));
        startUp(s);
    }

    // The main loop for that many seconds of the virtual clock.
    void run(double seconds) {
        const double end = pf.clock().now() + seconds;
        while (pf.clock().now() < end)
            if (!mainLoopPass(s)) pf.clock().idle();
    }
    // The script keys run through the dispatcher (prompts read their answers from it).
    void press(const std::string& keys) {
        script(keys);
        while (!pf.script().empty()) dispatchKey(s);
    }
    // Bytes the receiver on COM2: sends now.
    void send(const std::string& bytes) { dynamic_cast<ReplayPort&>(*pf.device(2)).inject(bytes); }
    // The own record from a column on, trailing blanks removed.
    std::string own(int from = 1) { return std::string(withoutTrailingBlanks(st.positList[0].view(from))); }
    std::vector<std::string> packets() {
        std::vector<std::string> out;
        for (const auto& p : tnc().packets()) out.push_back(p.packet.text);
        return out;
    }

    ProgramState& st;

private:
    static TestOptions options(SecondPort port, const std::string& replay, const std::string& clock) {
        TestOptions o;
        o.tncScenario = "mycall N0CALL\n";
        o.tncLog = "tnc.log";
        o.clock = clock;
        if (port != SecondPort::None) o.auxReplay = replay;
        return o;
    }
};

}  // namespace tavr::test
