// The station's command-mode exchanges with the TNC (the beacon's, initialisation, the path, the WIDE
// alias, the terminal) keep every line heard meanwhile, wait no longer than the TNC takes to answer, leave
// no prompt in front of the next packet, and nothing leaves the TNC before it has the station's callsign.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/Dispatcher.h"
#include "app/MainLoop.h"
#include "support/ReceivingStation.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::ReceivingStation;
using test::TestOptions;

// A station call and where it says it is, heard as the TNC shows it.
struct Heard {
    std::string call, pair, comment;
    std::string line() const { return call + ">TAVR,RELAY*:!" + pair.substr(1) + comment; }
    // The PositList record the report is filed as.
    std::string record() const { return padded(call, 10) + "151200 !******" + pair + comment; }
};

std::vector<Heard> stations(const char* prefix, int n, int degrees, const char* comment) {
    std::vector<Heard> out;
    char pair[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(pair, sizeof pair, "/%02d%02d.%02dN/07702.34W-", degrees, i, i);
        out.push_back({prefix + std::string(i < 10 ? "0" : "") + std::to_string(i), pair, comment});
    }
    return out;
}

// The lines of a transcript of the simulated TNC, without their times.
std::vector<std::string> events(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l.substr(12));
    return out;
}

// A station whose TNC prints a heard line every 50 milliseconds from just after its initialisation on,
// keeping a transcript.
struct ExchangeStation {
    static constexpr int kHeard = 40;
    ExchangeStation() : r(scenario()) {}
    static TestOptions scenario() {
        std::ostringstream lines;
        for (int i = 0; i < kHeard; ++i) lines << "@" << 0.45 + 0.05 * i << " " << line(i) << "\n";
        TestOptions o;
        o.tncScenario = lines.str();
        o.tncLog = "tnc.log";
        return o;
    }
    static std::string call(int i) { return "NET" + std::to_string(10 + i); }
    static std::string line(int i) { return call(i) + ">TAVR,RELAY*:Net tonight at " + std::to_string(i); }
    // The main loop until every line has come.
    void receive() {
        const double end = r.t.pf.clock().now() + 2.5;
        while (r.t.pf.clock().now() < end)
            if (!mainLoopPass(r.t.s)) r.t.pf.clock().idle();
    }
    // Lines the TNC printed after the station's last control-C, up to its next "conv".
    int heardInCommandMode() {
        const std::vector<std::string> log = events(r.t.dir.read("tnc.log"));
        const auto last = std::find(log.rbegin(), log.rend(), "^C");
        int inside = 0;
        for (auto i = last.base(); i != log.end() && *i != "cmd conv" && *i != "cmd CONV"; ++i)
            inside += i->starts_with("hrd ");
        return inside;
    }
    ReceivingStation r;
};

TEST(CommandExchange, LinesHeardDuringAnExchangeAreReceivedAfterItInOrder) {
    struct Case {
        const char* name;
        void (*exchange)(Station&);
        const char* keys;
    };
    const Case cases[] = {
        {"the beacon", [](Station& s) { tncCommandTransaction(s, "N0CALL-1 beacon"); }, ""},
        {"initialisation", initTnc, ""},
        {"the WIDE alias", setWideAlias, "key y"},
        {"the path", changePath, "key Enter"},
        {"the terminal", [](Station& s) { tncTerminal(s); }, "key Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeStation e;
        e.r.st.periodicTime = e.r.t.s.now();  // no periodic pass, no transmission of its own
        e.r.t.script(c.keys);
        c.exchange(e.r.t.s);
        EXPECT_GT(e.heardInCommandMode(), 0);
        e.receive();
        for (int i = 0; i < ExchangeStation::kHeard; ++i)
            EXPECT_EQ(e.r.st.latestList[i + 1].str(),
                      padded(padded(ExchangeStation::call(i), 10) + "151200 Net tonight at " + std::to_string(i), 120));
        EXPECT_EQ(e.r.st.latestCount, ExchangeStation::kHeard);
    }
}

// The installed program, headless, with the simulated TNC; the script ends with the quit dialog, so that
// the station lists are in BACKUP.BK.
class HeadlessExchange : public ::testing::Test {
protected:
    int run(const std::string& scenario, const std::string& script) {
        dir.write("station/CFIG403.TAV", test::kTestConfiguration);
        std::filesystem::create_directories(dir.file("station/BAKS"));
        dir.write("scenario.txt", scenario);
        dir.write("script.txt", script + "key Q\nkey Q\nkey Enter\n");
        const std::string cmd = std::string(TAVR_BINARY) + " --headless --root " + dir.file("station") +
                                " --com1 sim-tnc:" + dir.file("scenario.txt") + " --tnc-log " + dir.file("tnc.log") +
                                " --script " + dir.file("script.txt") + " >" + dir.file("log") + " 2>&1";
        return std::system(cmd.c_str());
    }
    test::TempDir dir;
};

// From 5 to 9 seconds after the start, the first beacon's exchange included, and around the
// re-initialisation of the Tab key at 20 seconds, a station is heard every tenth of a second.
TEST_F(HeadlessExchange, EveryStationHeardDuringTheBeaconExchangeAndTheTabKeyIsFiled) {
    const std::vector<Heard> beacon = stations("TAC", 41, 38, "exchange");
    const std::vector<Heard> tab = stations("TAB", 23, 39, "after tab");
    std::ostringstream scenario;
    scenario << "mycall N0CALL\n";
    for (size_t i = 0; i < beacon.size(); ++i) scenario << "@" << 5 + 0.1 * i << " " << beacon[i].line() << "\n";
    for (size_t i = 0; i < tab.size(); ++i) scenario << "@" << 19.8 + 0.1 * i << " " << tab[i].line() << "\n";
    const int status = run(scenario.str(), "wait 20\nkey Tab\nwait 10\n");
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("log");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("log");

    // Both exchanges really had stations heard inside them, between the control-C and the "conv".
    const std::vector<std::string> log = events(dir.read("tnc.log"));
    auto heardInside = [&](const std::string& firstCommand) {
        int inside = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] != "^C") continue;
            size_t j = i + 1;
            while (j < log.size() && log[j].starts_with("hrd ")) ++j;
            if (j == log.size() || log[j] != "cmd " + firstCommand) continue;
            for (j = i + 1; j < log.size() && log[j] != "cmd conv"; ++j) inside += log[j].starts_with("hrd TA");
        }
        return inside;
    };
    EXPECT_GT(heardInside("MYCALL N0CALL"), 0);
    EXPECT_GT(heardInside("SCR 0"), 1);

    const std::string backup = dir.read("station/BAKS/BACKUP.BK");
    for (const std::vector<Heard>* group : {&beacon, &tab})
        for (const Heard& h : *group) EXPECT_NE(backup.find("\r\n" + h.record() + "\r\n"), std::string::npos) << h.call;
}

// The TNC powers up as NOCALL; a message heard at once is acknowledged and the general query goes out
// at the first periodic pass, both before the first beacon's exchange.
TEST_F(HeadlessExchange, NothingIsSentBeforeTheTncHasTheStationsCallsign) {
    const int status = run("@0.1 N0CALL-5>TAVR,RELAY*:N0CALL   :are you there{7\n", "wait 8\n");
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("log");
    const std::vector<std::string> log = events(dir.read("tnc.log"));
    size_t mycall = log.size(), packets = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "cmd MYCALL N0CALL" && mycall == log.size()) mycall = i;
        if (!log[i].starts_with("pkt ")) continue;
        ++packets;
        EXPECT_GT(i, mycall) << log[i];
        EXPECT_TRUE(log[i].starts_with("pkt N0CALL>TAVR,RELAY:")) << log[i];
    }
    EXPECT_GE(packets, 3u);  // the acknowledgement, the query and the beacon at least
    EXPECT_NE(std::find(log.begin(), log.end(), "pkt N0CALL>TAVR,RELAY:N0CALL-5 :ack7"), log.end());
}

}  // namespace
}  // namespace tavr
