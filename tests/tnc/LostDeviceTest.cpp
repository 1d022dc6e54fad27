// A device that goes away and comes back (a restarted software modem, a serial server switched off): the
// operator sees which port is lost for as long as it is, nothing due is taken as sent meanwhile, and the TNC
// is given the station's settings again when it is back. --tnc-log keeps the transcript of every kind of TNC.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/Ax25.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using namespace std::chrono_literals;

// The main loop of a started station until its clock reads that many seconds after the start.
void runUntil(test::TestStation& t, double start, double seconds) {
    while (t.pf.clock().now() < start + seconds)
        if (!mainLoopPass(t.s)) t.pf.clock().wait(0.05);
}

// The transcript's lines from the time stamp on ("12:00:20.00"), by their text after the stamp.
std::vector<std::string> logFrom(const std::string& log, const std::string& stamp) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);)
        if (l.substr(0, 11) >= stamp) lines.push_back(l.substr(12));
    return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

// The started test station with COM1: on a TCP device played by the test (kind "tcp" or "kiss-tcp"),
// keeping its transcript in tnc.log.
struct StationOnServer {
    test::LoopbackServer server;
    test::TestStation t;
    double start;
    explicit StationOnServer(const std::string& kind) : t(options(kind, server)), start(t.pf.clock().now()) {
        t.configure();
        startUp(t.s);
        EXPECT_TRUE(server.accept(1s));
    }
    static test::TestOptions options(const std::string& kind, const test::LoopbackServer& server) {
        test::TestOptions o;
        o.com1 = kind + ":" + server.hostPort();
        o.tncLog = "tnc.log";
        return o;
    }
};

TEST(LostDevice, AKissModemAwayFromTenToTwentySecondsIsNamedAndGivenItsSettingsAgain) {
    StationOnServer station("kiss-tcp");
    test::LoopbackServer& modem = station.server;
    test::TestStation& t = station.t;
    const double start = station.start;
    runUntil(t, start, 10);
    EXPECT_EQ(t.at(24, 1, 6), "| TNC ");

    // The modem is stopped: its connection closes and nothing listens.
    const int port = modem.port();
    modem.drop();
    modem.stop();
    std::this_thread::sleep_for(50ms);
    runUntil(t, start, 15);
    EXPECT_EQ(t.at(1, 60, 21), " COM1 lost           ");
    EXPECT_EQ(t.at(24, 1, 18), "| COM1 lost | XMT ");
    // A prompt drawn over the panel does not take the notice from the top row: every periodic pass
    // writes it again.
    t.s.screen().printAt(1, 60, std::string(21, ' '));
    runUntil(t, start, 20);
    EXPECT_EQ(t.at(1, 60, 10), " COM1 lost");

    // Back at 20 s: the station connects again within its two seconds between attempts.
    modem.listen(port);
    bool back = false;
    for (auto end = std::chrono::steady_clock::now() + 5s; !back && std::chrono::steady_clock::now() < end;) {
        mainLoopPass(t.s);
        back = modem.accept(10ms);
    }
    ASSERT_TRUE(back);
    const double backAt = t.pf.clock().now() - start;
    mainLoopPass(t.s);
    EXPECT_EQ(t.at(1, 60, 10), " COM1 back");
    EXPECT_EQ(t.at(24, 1, 6), "| TNC ");

    const std::vector<std::string> after = logFrom(t.dir.read("tnc.log"), "12:00:20.00");
    for (const char* command : {"cmd SCR 0", "cmd MON ON", "cmd Echo off", "cmd UN TAVR via RELAY", "cmd MYA RELAY", "cmd conv"})
        EXPECT_TRUE(has(after, command)) << command;
    // Nothing was sent while the modem was away, and what fell due meanwhile was not counted as sent:
    // the own position goes out at the first turn after it is back, on the period it had.
    EXPECT_EQ(countStarting(logFrom(t.dir.read("tnc.log"), "12:00:10.00"), "pkt"), countStarting(after, "pkt"));
    runUntil(t, start, backAt + 6);
    const std::vector<std::string> sent = logFrom(t.dir.read("tnc.log"), "12:00:20.00");
    EXPECT_GE(countStarting(sent, "pkt N0CALL>TAVR,RELAY:z151200/3858.12N/07702.34W"), 1) << t.dir.read("tnc.log");
}

// The second port's device (the gpsd daemon here) is named the same way, and the TNC's transmissions go on.
TEST(LostDevice, TheSecondPortsDeviceIsNamedTooAndTheTncGoesOn) {
    test::LoopbackServer daemon;
    test::TestOptions o;
    o.tncScenario = "";
    o.com2 = "gpsd:" + daemon.hostPort();
    test::TestStation t(o);
    t.configure();
    const double start = t.pf.clock().now();
    startUp(t.s);
    t.s.st.auxPort = "COM2:";
    ASSERT_TRUE(openChannel(t.s, kAuxChannel, "COM2:", "4800"));
    ASSERT_TRUE(daemon.accept(1s));
    daemon.drop();
    daemon.stop();
    std::this_thread::sleep_for(50ms);
    charsWaiting(t.s, kAuxChannel);  // a GPS station reads the port on every pass
    runUntil(t, start, 12);
    EXPECT_EQ(t.at(1, 60, 21), " COM2 lost           ");
    EXPECT_EQ(t.at(24, 1, 12), "| COM2 lost ");
    EXPECT_FALSE(t.tnc().packets().empty());  // the beacon and position went out all the same
}

TEST(TncLog, RecordsWhatASerialServerTncIsWrittenAndSends) {
    StationOnServer station("tcp");
    test::TestStation& t = station.t;
    const double start = station.start;
    station.server.send("cmd:\r\nN0CALL-5>TAVR,RELAY*:>on the air\r\n");
    std::this_thread::sleep_for(50ms);
    runUntil(t, start, 1);
    const std::vector<std::string> log = logFrom(t.dir.read("tnc.log"), "00:00:00.00");
    for (const char* line : {"^C", "out SCR 0", "out Echo off", "out UN TAVR via RELAY", "out conv", "in cmd:",
                             "in ^JN0CALL-5>TAVR,RELAY*:>on the air"})
        EXPECT_TRUE(has(log, line)) << line << "\n" << t.dir.read("tnc.log");
    EXPECT_EQ(t.dir.read("tnc.log").substr(0, 12), "12:00:00.00 ");
}

TEST(TncLog, RecordsTheDialogueAndTheFramesOfAKissTnc) {
    StationOnServer station("kiss-tcp");
    test::TestStation& t = station.t;
    const double start = station.start;
    station.server.send(kissFrame(encodeUiFrame(TncPacket{"N0CALL-5", "TAVR", {"RELAY"}, ">heard\x07"})));
    std::this_thread::sleep_for(50ms);
    runUntil(t, start, 12);  // the first beacon and position report
    const std::vector<std::string> log = logFrom(t.dir.read("tnc.log"), "00:00:00.00");
    for (const char* line : {"^C", "cmd SCR 0", "cmd conv", "hrd N0CALL-5>TAVR,RELAY:>heard^G"})
        EXPECT_TRUE(has(log, line)) << line << "\n" << t.dir.read("tnc.log");
    EXPECT_GE(countStarting(log, "pkt N0CALL>TAVR,RELAY:"), 2);
}

class LostDeviceRun : public test::ProgramRun {};

// The program run headless with a software modem that is not there, or a serial server whose name does
// not resolve (yet): the port is named lost on the top row and in the control panel, and the station runs on.
TEST_F(LostDeviceRun, AModemThatIsNotThereIsNamedOnScreen) {
    int port = 0;
    {
        test::LoopbackServer probe;  // a free port, closed again
        port = probe.port();
    }
    dir.write("station/CFIG403.TAV", test::kTestConfiguration);
    for (const std::string& spec : {"kiss-tcp:127.0.0.1:" + std::to_string(port), std::string("tcp:no-such-host.invalid:8001")}) {
        SCOPED_TRACE(spec);
        ASSERT_EQ(run("--headless --com1 " + spec), 0) << dir.read("log");
        std::istringstream rows(dir.read("out.txt"));
        std::vector<std::string> screen;
        for (std::string r; std::getline(rows, r);) screen.push_back(r);
        ASSERT_EQ(screen.size(), 25u);
        EXPECT_EQ(screen[0].substr(59, 10), " COM1 lost");
        EXPECT_EQ(screen[23].substr(0, 12), "| COM1 lost ");
    }
}

}  // namespace
}  // namespace tavr
