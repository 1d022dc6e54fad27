#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sim/SimTnc.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

// A simulated TNC on the headless clock, at 2026-06-15 12:00:00.
struct SimFixture {
    explicit SimFixture(const std::string& scenario, const std::string& log = "")
        : start(pf.clock().now()), tnc(scenario, pf.clock(), log.empty() ? nullptr : std::make_unique<TncLog>(log, pf.clock())) {}
    void at(double seconds) { pf.setNow(start + seconds); }
    std::string read() { return tnc.read(tnc.waiting()); }
    // Takes the TNC out of its power-up state into the one the station leaves it in.
    void setUp(const std::string& call = "N0CALL", const std::string& path = "RELAY") {
        tnc.write("\x03" "Echo off\rAUTOLF off\rHEA off\rMYCALL " + call + "\rUN TAVR via " + path + "\rconv\r");
        read();
    }

    HeadlessPlatform pf;
    double start;
    SimTnc tnc;
};

TEST(SimTnc, PrintsTimedLinesWithItsLineEnd) {
    SimFixture f("# two stations\n@1 N0CALL>TAVR:first\n@2.5 NOCALL>TAVR:second\n");
    EXPECT_EQ(f.read(), "");
    f.at(1);
    EXPECT_EQ(f.read(), "N0CALL>TAVR:first\r\n");  // a TNC just switched on adds line feeds
    f.tnc.write("AUTOLF off\r");
    f.read();
    f.at(2.5);
    EXPECT_EQ(f.read(), "NOCALL>TAVR:second\r");
}

TEST(SimTnc, StampsTheTimeItPrintsALineAt) {
    SimFixture f("loop 3600\n@90 N0CALL>TAVR:@$DTG/3858.12N/07702.34W>$DTG\n"
                 "reply 1 ?TAVR? => NOCALL>TAVR:*$DTG\n");
    f.setUp();
    f.at(90);
    EXPECT_EQ(f.read(), "N0CALL>TAVR:@151201/3858.12N/07702.34W>151201\r");
    f.at(3600 + 90);  // the loop plays the line again an hour later, with that hour's stamp
    EXPECT_EQ(f.read(), "N0CALL>TAVR:@151301/3858.12N/07702.34W>151301\r");
    f.tnc.write("?TAVR?\r");
    f.at(3600 + 91);
    EXPECT_EQ(f.read(), "NOCALL>TAVR:*151301\r");
}

// The XOR of an NMEA sentence's text between "$" and "*", as two hex digits.
std::string nmeaChecksum(const std::string& sentence) {
    unsigned sum = 0;
    for (size_t i = sentence.find('$') + 1; i < sentence.find('*'); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return hex;
}

TEST(SimTnc, FillsInTheTimeAndDateOfNmeaSentencesWithTheirChecksum) {
    SimFixture f("@5 N0CALL-9>GPS:$GPRMC,$HMS,A,3858.120,N,07702.340,W,026.1,280.4,$DMY,,*00\n"
                 "@6 N0CALL-9>GPS:$GPGGA,120000,3858.120,N,07702.340,W,1,07,1.2,35.0,M,-33.0,M,,*FF $HMS\n");
    f.setUp();
    f.at(5);
    const std::string rmc = f.read();
    EXPECT_EQ(rmc.substr(0, rmc.find('*')), "N0CALL-9>GPS:$GPRMC,120005,A,3858.120,N,07702.340,W,026.1,280.4,150626,,");
    EXPECT_EQ(rmc.substr(rmc.find('*')), "*" + nmeaChecksum(rmc) + "\r");
    EXPECT_NE(nmeaChecksum(rmc), "00");
    // A sentence with nothing filled in keeps the checksum it came with, right or wrong.
    f.at(6);
    EXPECT_EQ(f.read(), "N0CALL-9>GPS:$GPGGA,120000,3858.120,N,07702.340,W,1,07,1.2,35.0,M,-33.0,M,,*FF 120006\r");
}

TEST(ReplayPort, FillsInTheTimeFieldsOfTheLinesItSends) {
    HeadlessPlatform pf;
    const double start = pf.clock().now();
    ReplayPort gps("@61 $GPRMC,$HMS,A,3858.120,N,07702.340,W,000.0,000.0,$DMY,,*00\n@62 $DTG $$HMS\n", pf.clock());
    pf.setNow(start + 62);
    const std::string sent = gps.read(gps.waiting());
    const std::string rmc = sent.substr(0, sent.find("\r\n"));
    EXPECT_EQ(rmc, "$GPRMC,120102,A,3858.120,N,07702.340,W,000.0,000.0,150626,,*" + nmeaChecksum(rmc));
    EXPECT_EQ(sent.substr(rmc.size()), "\r\n151201 $120102\r\n");
}

TEST(SimTnc, StartsTheTimedLinesAgainWithALoop) {
    SimFixture f("loop 10\n@1 A>TAVR:one\n@5 B>TAVR:two\n");
    f.tnc.write("AUTOLF off\r");
    f.read();
    std::string heard;
    for (double t : {1.0, 5.0, 9.9, 11.0, 15.0, 21.0}) {
        f.at(t);
        heard += f.read();
    }
    EXPECT_EQ(heard, "A>TAVR:one\rB>TAVR:two\rA>TAVR:one\rB>TAVR:two\rA>TAVR:one\r");
}

// A station with nothing to do sleeps until the simulated TNC has its next line: a timed line, a reply or a
// packet heard back from the digipeater, whichever comes first; again and again with a loop.
TEST(SimTnc, SaysWhenItHasItsNextLine) {
    SimFixture f("loop 10\n@4 A>TAVR:one\n@6 B>TAVR:two\nreply 1 ?TAVR? => C>TAVR:three\ndigipeat 2.5\n");
    f.setUp();
    EXPECT_EQ(f.tnc.wake().descriptor, -1);
    EXPECT_DOUBLE_EQ(f.tnc.wake().seconds, 4);
    f.at(3.5);
    f.tnc.write("?TAVR?\r");
    EXPECT_DOUBLE_EQ(f.tnc.wake().seconds, 0.5);
    f.at(4.2);
    EXPECT_NEAR(f.tnc.wake().seconds, 0.3, 1e-6);  // the reply
    EXPECT_EQ(f.read(), "A>TAVR:one\r");  // the wake took the timed line in, for the station to read
    f.at(4.5);  // the reply is printed
    EXPECT_NEAR(f.tnc.wake().seconds, 1.5, 1e-6);  // the digipeated copy at 6, with the line at 6
    f.at(9);
    EXPECT_DOUBLE_EQ(f.tnc.wake().seconds, 5);  // the first line of the next round
    EXPECT_EQ(f.read(), "C>TAVR:three\rB>TAVR:two\rN0CALL>TAVR,RELAY*:?TAVR?\r");
}

TEST(ReplayPort, SaysWhenItHasItsNextLineAndThenNothingMore) {
    HeadlessPlatform pf;
    const double start = pf.clock().now();
    ReplayPort gps("@2 $GPGGA,one\n@3 $GPGGA,two\n", pf.clock());
    EXPECT_DOUBLE_EQ(gps.wake().seconds, 2);
    pf.setNow(start + 3);
    EXPECT_EQ(gps.wake().seconds, kForever);
    EXPECT_EQ(gps.read(100), "$GPGGA,one\r\n$GPGGA,two\r\n");
}

TEST(SimTnc, KeepsEveryLineWrittenAndEveryPacketSent) {
    SimFixture f("");
    f.setUp("N0CALL-9", "RELAY,WIDE");
    f.at(3);
    f.tnc.write("N0CALL-5 :hello{1\r");
    EXPECT_EQ(f.tnc.writtenLines(), (std::vector<std::string>{"^C", "Echo off", "AUTOLF off", "HEA off",
                                                              "MYCALL N0CALL-9", "UN TAVR via RELAY,WIDE", "conv",
                                                              "N0CALL-5 :hello{1"}));
    ASSERT_EQ(f.tnc.packets().size(), 1u);
    const SimTnc::Sent& sent = f.tnc.packets()[0];
    EXPECT_EQ(sent.time, f.start + 3);
    EXPECT_EQ(sent.packet.from, "N0CALL-9");
    EXPECT_EQ(sent.packet.via, (std::vector<std::string>{"RELAY", "WIDE"}));
    EXPECT_EQ(sent.packet.text, "N0CALL-5 :hello{1");
}

TEST(SimTnc, WritesATranscript) {
    test::TempDir dir;
    const std::string log = dir.file("tnc.log");
    SimFixture f("@0.5 N0CALL-5>TAVR,RELAY*:>on the air\nreply 1 ?TAVR? => N0CALL-5>TAVR:!3858.12N/07702.34W-\n",
                 log);
    f.tnc.write("\x03" "Echo off\rAUTOLF off\rXYZZY\r");
    f.at(0.5);
    f.tnc.write("MYCALL N0CALL\r\nconv\r");  // the line feed shows at the start of the next line
    f.read();
    f.at(1.25);
    f.tnc.write("?TAVR?\r");
    f.at(2.25);
    f.read();
    EXPECT_EQ(dir.read("tnc.log"),
              "12:00:00.00 ^C\n"
              "12:00:00.00 cmd Echo off\n"
              "12:00:00.00 cmd AUTOLF off\n"
              "12:00:00.00 cmd XYZZY\n"
              "12:00:00.00 ans ?EH\n"
              "12:00:00.50 hrd N0CALL-5>TAVR,RELAY*:>on the air\n"  // due before the station wrote again
              "12:00:00.50 cmd MYCALL N0CALL\n"
              "12:00:00.50 cmd ^Jconv\n"
              "12:00:01.25 pkt N0CALL>CQ:?TAVR?\n"
              "12:00:02.25 hrd N0CALL-5>TAVR:!3858.12N/07702.34W-\n");
}

TEST(SimTnc, LetsTheStationHearItsPacketsFromTheFirstDigipeater) {
    SimFixture f("digipeat 2\n");
    f.setUp("N0CALL", "RELAY,WIDE");
    f.tnc.write("hello\r");
    f.at(1.9);
    EXPECT_EQ(f.read(), "");
    f.at(2);
    EXPECT_EQ(f.read(), "N0CALL>TAVR,RELAY*,WIDE:hello\r");
    // Without a digipeater in the path nobody repeats it.
    f.tnc.write("\x03UN TAVR\rconv\rdirect\r");
    f.read();
    f.at(10);
    EXPECT_EQ(f.read(), "");
}

TEST(SimTnc, ReplyRulesFillInWhatThePatternMatched) {
    struct Case {
        const char* pattern;
        const char* reply;
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        // A station acknowledging the message line addressed to it.
        {"N0CALL-5 :*{*", "N0CALL-5>TAVR,RELAY*:$CALL9:ack$2", "N0CALL-5 :see you at 6{3",
         "N0CALL-5>TAVR,RELAY*:N0CALL   :ack3"},
        {"N0CALL-5 :*{*", "x", "N0CALL-6 :hello{3", std::nullopt},
        {"N0CALL-5 :*{*", "x", "N0CALL-5 :ack3", std::nullopt},
        // The longest run goes to the first "*": a "{" inside the text stays in $1.
        {"N0CALL-5 :*{*", "[$1] [$2]", "N0CALL-5 :a{b{4", "[a{b] [4]"},
        {"?TAVR?", "$CALL>TAVR:$$5 to $CALL", "?TAVR?", "N0CALL>TAVR:$5 to N0CALL"},
        {"?TAVR?", "x", "?TAVR? ", std::nullopt},
        {"*", "*** CONNECTED to N0CALL-5", "anything", "*** CONNECTED to N0CALL-5"},
        {"a*b*c", "$3|$9|$x", "abc", "||$x"},
    };
    for (const Case& c : cases) {
        const TncScenario::Rule rule{0, c.pattern, c.reply};
        EXPECT_EQ(ruleReply(rule, c.text, "N0CALL"), c.expected) << c.pattern << " / " << c.text;
    }
}

TEST(SimTnc, MatchesPatternsOfManyStarsAtOnce) {
    std::string pattern;
    for (int i = 0; i < 60; ++i) pattern += "*a";
    const TncScenario::Rule rule{0, pattern + "*b", "x"};
    EXPECT_EQ(ruleReply(rule, std::string(250, 'a'), "N0CALL"), std::nullopt);
    EXPECT_EQ(ruleReply(rule, std::string(250, 'a') + "b", "N0CALL"), "x");
}

TEST(SimTnc, AnswersWhatTheStationSendsByItsRules) {
    SimFixture f(
        "reply 3 N0CALL-5 :*{* => N0CALL-5>TAVR,RELAY*:$CALL9:ack$2\n"
        "reply 1 ?TAVR? => N0CALL-5>TAVR,RELAY*:!3858.12N/07702.34W-Home\n"
        "reply 2 *please connect* => *** CONNECTED to N0CALL-5\n");
    f.setUp();
    f.tnc.write("N0CALL-5 :hello{2\r?TAVR?\rsomething else\r");
    f.at(1);
    EXPECT_EQ(f.read(), "N0CALL-5>TAVR,RELAY*:!3858.12N/07702.34W-Home\r");
    f.at(2.9);
    EXPECT_EQ(f.read(), "");
    f.at(3);
    EXPECT_EQ(f.read(), "N0CALL-5>TAVR,RELAY*:N0CALL   :ack2\r");
    // A reported connection is a connection the TNC keeps until D ends it.
    f.tnc.write("N0CALL-5 please connect to me\r");
    f.at(5);
    EXPECT_EQ(f.read(), "*** CONNECTED to N0CALL-5\r");
    f.tnc.write("\x03" "D\r");
    EXPECT_EQ(f.read(), "\rcmd:*** DISCONNECTED\rcmd:");
}

TEST(SimTnc, NamesTheScenarioLineItCannotRead) {
    const char* const bad[] = {"reply x => y", "reply 2 no arrow", "reply 2  => empty pattern", "reply 2=> x",
                               "digipeat", "digipeat -1", "digipeat 2 seconds", "loop 0", "loop", "frobnicate",
                               "mycall ", "mycall N0CALL-99", "mycall TOOLONGCALL"};
    for (const char* line : bad) {
        std::string error;
        parseTncScenario(std::string("@1 N0CALL>TAVR:ok\n") + line + "\n", &error);
        EXPECT_NE(error.find(line), std::string::npos) << line << ": " << error;
    }
    std::string error;
    const TncScenario sc = parseTncScenario(
        "# fine\n@1 N0CALL>TAVR:x\nreply 0.5 * => y\ndigipeat 1.5\nloop 60\nmycall n0call-9\n\n", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(sc.lines.size(), 1u);
    ASSERT_EQ(sc.rules.size(), 1u);
    EXPECT_EQ(sc.rules[0].delay, 0.5);
    EXPECT_EQ(sc.digipeatDelay, 1.5);
    EXPECT_EQ(sc.loop, 60);
    EXPECT_EQ(sc.myCall, "N0CALL-9");
}

TEST(SimTnc, KeepsTheCallsignItWasGivenBefore) {
    SimFixture plain("");
    EXPECT_EQ(plain.tnc.interpreter().myCall(), "NOCALL");  // as it leaves the factory
    SimFixture kept("mycall N0CALL-9\n");
    EXPECT_EQ(kept.tnc.interpreter().myCall(), "N0CALL-9");
    EXPECT_EQ(kept.read(), "");
    kept.tnc.write("\x03" "conv\r?TAVR?\r");
    ASSERT_EQ(kept.tnc.packets().size(), 1u);
    EXPECT_EQ(kept.tnc.packets()[0].packet.from, "N0CALL-9");
}

}  // namespace
}  // namespace tavr
