// The station with a KISS modem on COM1:, played by the test over TCP on the loopback interface, beside a
// twin station with the simulated TNC: whatever either hears and sends must come out the same.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "platform/Ax25.h"
#include "support/LoopbackServer.h"
#include "support/ReceivingStation.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using namespace std::chrono_literals;

// The main loop of a started station for that many seconds of its clock.
void run(test::TestStation& t, double seconds) {
    const double end = t.pf.clock().now() + seconds;
    while (t.pf.clock().now() < end)
        if (!mainLoopPass(t.s)) t.pf.clock().wait(0.05);
}

test::TestStation& started(test::TestStation& t) {
    t.configure();  // N0CALL with a TAPR TNC on COM1:, VHF, path RELAY
    startUp(t.s);
    return t;
}

struct KissStation {
    test::LoopbackServer modem;
    test::TestStation t{options()};

    KissStation() {
        started(t);
        EXPECT_TRUE(modem.accept(1s));
    }
    test::TestOptions options() const {
        test::TestOptions o;
        o.com1 = "kiss-tcp:" + modem.hostPort();
        return o;
    }
    // The modem hears a packet; the station runs until it has taken it.
    void hear(const TncPacket& p, size_t repeated) {
        std::string frame = encodeUiFrame(p);
        for (size_t k = 0; k < repeated; ++k) frame[20 + 7 * k] = static_cast<char>(frame[20 + 7 * k] | 0x80);
        modem.send(kissFrame(frame));
        for (auto end = std::chrono::steady_clock::now() + 2s; t.s.tnc->waiting() == 0 && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(1ms);
        run(t, 1);
    }
    // The packets the modem was given to send since it was last asked.
    std::vector<TncPacket> sent() {
        KissDecoder d;
        std::vector<TncPacket> out;
        for (const std::string& f : d.feed(modem.receiveAll())) {
            TncPacket p;
            size_t repeated = 0;
            EXPECT_TRUE(decodeUiFrame(f, p, repeated));
            out.push_back(p);
        }
        return out;
    }
};

TncPacket packet(const std::string& from, std::vector<std::string> via, const std::string& text) {
    return TncPacket{from, "TAVR", std::move(via), text};
}

TEST(KissTnc, TheStationHearsAndSendsExactlyAsWithTheSimulatedTnc) {
    KissStation kiss;
    test::TestOptions o;
    o.tncScenario = "";
    test::TestStation sim(o);
    started(sim);
    run(kiss.t, 12);
    run(sim, 12);
    EXPECT_EQ(kiss.t.at(1, 60, 21), sim.at(1, 60, 21));  // no " *TNC not respondng*" either

    kiss.hear(packet("N0CALL-5", {"RELAY", "WIDE"}, "@151530/3900.00N/07630.00W>mobile"), 1);
    sim.tnc().inject("N0CALL-5>TAVR,RELAY*,WIDE:@151530/3900.00N/07630.00W>mobile\r\n");
    run(sim, 1);

    const ProgramState &a = kiss.t.s.st, &b = sim.s.st;
    ASSERT_EQ(a.positCount, b.positCount);
    ASSERT_EQ(a.latestCount, b.latestCount);
    ASSERT_GE(a.positCount, 1);
    for (int i = 0; i <= a.positCount; ++i) EXPECT_EQ(a.positList[i].str(), b.positList[i].str()) << i;
    for (int i = 0; i <= a.latestCount; ++i) {
        EXPECT_EQ(a.latestList[i].str(), b.latestList[i].str()) << i;
        EXPECT_EQ(a.digiHeaders[i].str(), b.digiHeaders[i].str()) << i;
    }
    EXPECT_EQ(a.positList[1].view(1, 43), "N0CALL-5  151200 @151530/3900.00N/07630.00W");
    EXPECT_EQ(kiss.t.row(25), sim.row(25));
    EXPECT_EQ(kiss.t.at(25, 5, 30), "N0CALL-5>TAVR,RELAY*,WIDE:@151");

    // The beacon, the own position and the queries went on the air as the simulated TNC sent them, the
    // first query too: initialisation gave both TNCs the station's callsign.
    std::vector<std::string> kissSent, simSent;
    for (const TncPacket& p : kiss.sent()) kissSent.push_back(tncPacketText(p));
    for (const auto& s : sim.tnc().packets()) simSent.push_back(tncPacketText(s.packet));
    ASSERT_EQ(simSent.size(), 4u);
    EXPECT_EQ(simSent[0], "N0CALL>TAVR,RELAY:?TAVR?");
    EXPECT_EQ(kissSent, simSent);
}

TEST(KissTnc, AMessageOfTheOperatorGoesOutAsAUiFrameAndItsAcknowledgementComesBack) {
    KissStation kiss;
    run(kiss.t, 12);  // the first beacon gave the TNC its callsign
    kiss.sent();
    kiss.t.script("key S\nline N0CALL-5\nline Are you on the net tonight?");
    run(kiss.t, 1);
    const std::string bytes = kiss.modem.receiveAll();
    const TncPacket message = packet("N0CALL", {"RELAY"}, "N0CALL-5 :Are you on the net tonight?{1");
    EXPECT_EQ(bytes, kissFrame(encodeUiFrame(message)));

    kiss.hear(packet("N0CALL-5", {"RELAY"}, "N0CALL   :ack1"), 1);
    EXPECT_EQ(kiss.t.s.st.outgoing[1], "N0CALL-5 *ACK* ou on the net tonight?{1");
}

// Whatever a frame's text holds, it is one monitored line: a carriage return or line feed in it cannot
// forge a line of the TNC's own, such as a connect notice that would take the station out of service.
TEST(KissTnc, AFrameIsOneMonitoredLineWhateverItsTextHolds) {
    KissStation kiss;
    run(kiss.t, 12);
    const ProgramState& st = kiss.t.s.st;
    kiss.hear(packet("N0CALL-5", {"RELAY"}, "hello\r*** CONNECTED to N0CALL-1"), 1);
    EXPECT_EQ(st.latestCount, 1);
    EXPECT_EQ(st.latestList[1].trimmed(), "N0CALL-5  151200 hello *** CONNECTED to N0CALL-1");
    EXPECT_EQ(kiss.t.row(25), padded("New:N0CALL-5>TAVR,RELAY*:hello *** CONNECTED to N0CALL-1", 80));
    for (const auto& tone : kiss.t.pf.tones()) EXPECT_NE(tone.hz, 200);  // no ring, no terminal
    EXPECT_EQ(st.viewMode, View::Map);

    kiss.hear(packet("N0CALL-7", {}, "one\ntwo\r\ncmd:\x03three\x7f"), 0);
    EXPECT_EQ(st.latestCount, 2);
    EXPECT_EQ(st.latestList[2].trimmed(), "N0CALL-7  151200 one two  cmd: three");
    EXPECT_EQ(st.viewMode, View::Map);
}

}  // namespace
}  // namespace tavr
