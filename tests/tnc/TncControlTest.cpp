/*
 * Drives the station's TNC routines against a simulated TNC on a simulated clock, so that pauses
 * and timeouts can be measured exactly without real waiting. Input reaches the station from timed
 * scenario lines or from inject(), and passes through the channel and the station's line buffer
 * before a test sees it. Output is checked as raw bytes, as lines, as packets put on the air and
 * as a transcript. The routines share the station state: the attached flag, the baud rate as text,
 * the line buffer, the pending command and the own record in positList[0]. Tests that expect a
 * beacon packet first initialise the TNC, since that sets its call and path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "support/SilentPort.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::TestOptions;
using test::SilentPort;
using test::TestStation;

// A station with its TNC attached on COM1: (the simulated TNC playing the scenario).
struct TncStation {
    // The scenario has to be in the options before the station is built, so it is merged in the
    // initialiser list; the rest is set on the finished station. The callsign is padded with
    // blanks because the own record is read by fixed columns, the call being columns 1 to 9.
    explicit TncStation(const std::string& scenario = "", const std::string& baud = "9600", TestOptions o = {})
        : t(withScenario(o, scenario)) {
        t.s.st.tncAttached = true;
        t.s.st.tncBaud = baud;
        t.s.st.tncPort = "COM1:";
        t.s.st.positList[0].assign("N0CALL-9  ");
        openChannel(t.s, kTncChannel, "COM1:", baud);
    }
    // Static because it runs while the member t is still being constructed. It takes the options
    // by value, so the caller's copy keeps its own scenario.
    static TestOptions withScenario(TestOptions o, const std::string& scenario) {
        o.tncScenario = scenario;
        return o;
    }
    double clock() { return t.pf.clock().now(); }
    SimTnc& tnc() { return t.tnc(); }
    // Leaves the TNC as the station runs it: initialised, nothing left unread.
    void initialised() {
        // The order matters: initialising makes the TNC echo and prompt, and the flush then
        // discards those replies so that a later wait for a prompt cannot be satisfied by an old
        // one.
        initTnc(t.s);
        flushTnc(t.s);
    }

    TestStation t;
};

// Pauses under 0.1 s are multiplied by 9600 divided by the baud rate: 0.02 s at 1200 baud becomes
// 0.02 * 8 = 0.16 s. From 0.1 s up the request is used as it is, so 0.0999 s waits 0.7992 s while
// 0.1 s waits just 0.1 s. plainDelay ignores the baud rate.
TEST(TncDelay, StretchesShortPausesForSlowLinks) {
    struct Case {
        const char* baud;
        float request, waited;
    };
    const Case cases[] = {
        {"9600", 0.02f, 0.02f}, {"4800", 0.02f, 0.04f}, {"2400", 0.02f, 0.08f}, {"1200", 0.02f, 0.16f},
        {"300", 0.02f, 0.02f},  // "300" sorts after "1200" as text
        {"1200", 0.0999f, 0.7992f}, {"1200", 0.1f, 0.1f}, {"2400", 0.2f, 0.2f},
    };
    for (const Case& c : cases) {
        TestStation t;
        t.s.st.tncBaud = c.baud;
        const double start = t.pf.clock().now();
        tncDelay(t.s, c.request);
        // The tolerance leaves room for one step of the station's single-precision clock, about 4
        // ms at noon.
        EXPECT_NEAR(t.pf.clock().now() - start, c.waited, 0.006) << c.baud << " " << c.request;
        const double plain = t.pf.clock().now();
        plainDelay(t.s, c.request);
        EXPECT_NEAR(t.pf.clock().now() - plain, c.request, 0.006) << "plain " << c.baud << " " << c.request;
    }
}

TEST(TncDelay, StartsAgainWhenTheClockPassesMidnight) {
    TestOptions o;
    o.clock = "2026-06-15 23:59:59";
    TestStation t(o);
    t.s.st.tncBaud = "9600";
    // Starts at 23:59:59.99, so a 0.02 s pause ends past midnight, where the station's seconds of
    // the day fall back to zero. The platform clock keeps counting, which is why both are checked:
    // 0.03 s into the new day, 0.04 s after the start.
    const double start = t.pf.clock().now() + 0.99;
    t.pf.setNow(start);
    tncDelay(t.s, 0.02f);
    // The first look at the clock after midnight finds it at 00:00:00.01; the whole pause starts again there.
    EXPECT_NEAR(t.s.now(), 0.03, 0.006);
    EXPECT_NEAR(t.pf.clock().now() - start, 0.04, 0.006);
    // The same for plainDelay from 23:59:59.80: the first 0.5 s ends at 0.3 s after midnight, the
    // pause starts again and ends at 0.8 s, so 1.0 s passes in all.
    t.pf.setNow(start - 0.19);
    plainDelay(t.s, 0.5f);
    EXPECT_NEAR(t.s.now(), 0.8, 0.01);
    EXPECT_NEAR(t.pf.clock().now() - (start - 0.19), 1.0, 0.01);
}

TEST(ReadTncLine, TakesOneLineAtATimeWithoutTheLineFeedAfterIt) {
    TncStation ts;
    // Two complete lines and one without its carriage return, all waiting at once: the first read
    // takes everything off the port and later reads must be served from the line buffer.
    ts.tnc().inject("N0CALL>TAVR:one\r\nNOCALL>TAVR:two\r\nN0CALL-9>TAVR:thr");
    const double start = ts.clock();
    EXPECT_EQ(readTncLine(ts.t.s, 1), "N0CALL>TAVR:one");
    // The line feed stays at the head of the buffer; the next read drops it as a leading control
    // character.
    EXPECT_EQ(ts.t.s.st.tncLineBuffer.view(), "\nNOCALL>TAVR:two\r\nN0CALL-9>TAVR:thr");
    EXPECT_EQ(readTncLine(ts.t.s, 1), "NOCALL>TAVR:two");
    EXPECT_LT(ts.clock() - start, 0.05);  // complete lines come at once
    // A line without its carriage return is whatever came within the limit.
    EXPECT_EQ(readTncLine(ts.t.s, 1), "N0CALL-9>TAVR:thr");
    EXPECT_NEAR(ts.clock() - start, 1.0, 0.02);
    EXPECT_EQ(ts.t.s.st.tncLineBuffer.view(), "");
    // With nothing buffered and nothing arriving, the read uses its whole limit and returns an
    // empty string, which brings the total to 2 s.
    EXPECT_EQ(readTncLine(ts.t.s, 1), "");
    EXPECT_NEAR(ts.clock() - start, 2.0, 0.02);
}

TEST(ReadTncLine, WaitsForALineStillOnItsWay) {
    // The rest of the line arrives 0.5 s after the start. The read has to keep the part it already
    // holds, append the new text and return at the carriage return, not at the end of its 1 s
    // limit.
    TncStation ts("@0.5 N0CALL>TAVR:late\n");
    const double start = ts.clock();
    ts.tnc().inject("N0CALL>TA");
    EXPECT_EQ(readTncLine(ts.t.s, 1), "N0CALL>TAN0CALL>TAVR:late");
    EXPECT_NEAR(ts.clock() - start, 0.5, 0.02);
}

TEST(ReadTncLine, TakesControlCharactersOffTheFrontOnly) {
    struct Case {
        const char* sent;
        const char* line;
    };
    // Stripping stops at the first character that is not a control character, so the \x02 inside
    // the text and a leading blank both survive. A line made of control characters alone comes
    // back empty.
    const Case cases[] = {
        {"\n\x07\x01N0CALL>TAVR:a\x02z\r", "N0CALL>TAVR:a\x02z"},
        {"\n\n\n\r", ""},
        {" N0CALL>TAVR:x\r", " N0CALL>TAVR:x"},
        {"\xb0\xf8N0CALL\r", "\xb0\xf8N0CALL"},  // bytes of the upper half are characters, not control
        {"cmd:N0CALL>TAVR:x\r", "cmd:N0CALL>TAVR:x"},
    };
    for (const Case& c : cases) {
        TncStation ts;
        ts.tnc().inject(c.sent);
        EXPECT_EQ(readTncLine(ts.t.s, 1), c.line) << c.sent;
    }
}

// A TNC that is not attached can never complete a line, so what is buffered is handed over and the
// buffer emptied. The clock is compared for exact equality: not even a short pause is allowed.
TEST(ReadTncLine, ReturnsAtOnceWithoutATnc) {
    TestStation t;
    t.s.st.tncLineBuffer.append("left over");
    const double start = t.pf.clock().now();
    EXPECT_EQ(readTncLine(t.s, 1), "left over");
    EXPECT_EQ(readTncLine(t.s, 1), "");
    EXPECT_EQ(t.pf.clock().now(), start);
}

// Both places have to be emptied. If the buffered part survived, the next line would come back as
// "N0CALL>TAN0CALL>TAVR:new".
TEST(FlushTnc, DiscardsWhatTheTncSentAndThePartialLine) {
    TncStation ts;
    ts.t.s.st.tncLineBuffer.append("N0CALL>TA");
    ts.tnc().inject("cmd:cmd:N0CALL>TAVR:old\r");
    flushTnc(ts.t.s);
    EXPECT_EQ(ts.t.s.st.tncLineBuffer.view(), "");
    EXPECT_EQ(charsWaiting(ts.t.s, kTncChannel), 0);
    ts.tnc().inject("N0CALL>TAVR:new\r");
    EXPECT_EQ(readTncLine(ts.t.s, 1), "N0CALL>TAVR:new");
}

// Everything goes through the TNC channel, and with no TNC attached nothing at all is written or read.
TEST(TncPrimitives, TouchNothingWithoutATnc) {
    TncStation ts;
    // The port stays open with input waiting, so it is the attached flag alone that holds the
    // routines back. The 8 characters still waiting at the end are "waiting" and its carriage
    // return.
    ts.t.s.st.tncAttached = false;
    ts.t.s.st.tncLineBuffer.append("kept");
    ts.tnc().inject("waiting\r");
    initTnc(ts.t.s);
    flushTnc(ts.t.s);
    tncCommandTransaction(ts.t.s, "N0CALL-9 beacon");
    sendTncLine(ts.t.s, "?TAVR?");
    EXPECT_EQ(ts.tnc().rawWritten(), "");
    EXPECT_EQ(ts.t.s.st.tncLineBuffer.view(), "kept");  // a part of a line waits for the rest
    EXPECT_EQ(ts.tnc().waiting(), 8);
}

// Control characters inside the text are removed before the carriage return is added. Otherwise
// text taken from a received packet could end the line early or put the TNC in command mode with a
// control-C, and what follows would be run as a command.
TEST(SendTncLine, EndsTheLineWithACarriageReturnAloneAndKeepsItOneLine) {
    TncStation ts;
    sendTncLine(ts.t.s, "N0CALL   :ack3");
    // The literals are split because a hex escape takes in as many hex digits as follow: "\x03D"
    // and "\x1bCALL" would swallow the D, and the C and A.
    sendTncLine(ts.t.s, "\x03" "D\r\nN0\x1b" "CALL:ack1");  // a callsign heard on the air cannot end the line
    sendTncLine(ts.t.s, "N0CALLX\x7f");  // nor take back a character with the TNC's delete
    tncCommand(ts.t.s, "conv");
    EXPECT_EQ(ts.tnc().rawWritten(), "N0CALL   :ack3\rDN0CALL:ack1\rN0CALLX\rconv\r");
}

struct InitCase {
    bool aea, hf;
    const char* path;
    std::vector<std::string> lines;
};

// Builds an expected command list in sending order: the family's opening, the commands shared by
// all cases, the path, the band's closing commands, and last "conv", which takes the TNC out of
// command mode.
std::vector<std::string> withCommon(std::vector<std::string> head, const char* path, std::vector<std::string> tail) {
    head.push_back("MYCALL N0CALL-9");
    for (const char* c : {"Echo off", "FLow off", "PACLen 128", "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0"})
        head.push_back(c);
    head.push_back(std::string("UN TAVR via ") + path);
    for (auto& t : tail) head.push_back(t);
    head.push_back("conv");
    return head;
}

// The TNC family decides the head of the list and the band decides its tail, so the four
// combinations cover both choices independently.
const InitCase kInitCases[] = {
    {false, false, "RELAY",
     withCommon({"^C", "SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON"}, "RELAY", {"MYA RELAY"})},
    {false, true, "NONE",
     withCommon({"^C", "SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON"}, "NONE",
                {"MAX 1", "AX25 off", "TXD 50", "MYA echo"})},
    {true, false, "GATE,RELAY",
     withCommon({"^C", "^C", "^C", "ALFP off", "ACRD 0", "ALFD off", "MON 1"}, "GATE,RELAY", {"MYA RELAY"})},
    {true, true, "NONE",
     withCommon({"^C", "^C", "^C", "ALFP off", "ACRD 0", "ALFD off", "MON 1"}, "NONE",
                {"MAX 1", "AX25 off", "TXD 50", "MYA echo"})},
};

TEST(InitTnc, SendsTheCommandsOfItsFamilyAndBandInOrder) {
    for (const InitCase& c : kInitCases) {
        SCOPED_TRACE(std::string(c.aea ? "AEA " : "TAPR ") + (c.hf ? "HF" : "VHF"));
        TestOptions o;
        o.tncLog = "tnc.log";
        TncStation ts("", "9600", o);
        // Family, band and path are changed after the channel is open and before initTnc, which
        // picks its commands from them.
        ts.t.s.st.tncIsAea = c.aea;
        ts.t.s.st.hfMode = c.hf;
        ts.t.s.st.unprotoPath = c.path;
        initTnc(ts.t.s);

        EXPECT_EQ(ts.tnc().writtenLines(), c.lines);
        // Byte for byte: control-C alone, every command ended by a carriage return and nothing else.
        std::string bytes;
        // writtenLines() shows a control-C as "^C"; on the wire it is the single byte 3 with no
        // carriage return.
        for (const std::string& l : c.lines) bytes += l == "^C" ? std::string("\x03") : l + "\r";
        EXPECT_EQ(ts.tnc().rawWritten(), bytes);

        // The transcript shows the same, and the TNC took every command.
        std::istringstream log(ts.t.dir.read("tnc.log"));
        std::vector<std::string> logged;
        for (std::string l; std::getline(log, l);) {
            // The entry starts after a 12-character time stamp. A shorter line has to stop the
            // test here, because substr(12) would throw on it.
            ASSERT_GT(l.size(), 12u);
            EXPECT_EQ(l[2], ':');
            EXPECT_EQ(l[8], '.');
            const std::string entry = l.substr(12);
            logged.push_back(entry.rfind("cmd ", 0) == 0 ? entry.substr(4) : entry);
        }
        EXPECT_EQ(logged, c.lines);
        EXPECT_FALSE(ts.tnc().interpreter().commandMode());

        // A pause after every command; the AEA TNC gets 1.2 s after its extra control-Cs.
        const auto& w = ts.tnc().written();
        for (size_t i = 1; i < w.size(); ++i) {
            const double gap = w[i].time - w[i - 1].time;
            // For the AEA TNC, writes 0 to 2 are the three control-Cs: a normal pause follows the
            // first, none the second, and 1.2 s the third, before write 3. The remaining gaps are
            // the ordinary 0.02 s.
            const double least = c.aea && i == 2 ? 0 : c.aea && i == 3 ? 1.2 : 0.02;
            EXPECT_GE(gap, least - 0.005) << w[i].text;
            EXPECT_LT(gap, least + 0.01) << w[i].text;
        }
        // Initialising leaves the notice area of the top row blank, unlike a command transaction,
        // which announces itself there.
        EXPECT_EQ(ts.t.at(1, 60, 21), std::string(21, ' '));
    }
}

// The commands of the transcript, as the station wrote them.
std::vector<std::string> loggedCommands(const std::string& log) {
    // The transcript can hold other entries besides commands; only control-C and entries marked
    // "cmd " are kept, with the mark removed.
    std::istringstream in(log);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        const std::string entry = l.substr(12);
        if (entry == "^C") out.push_back(entry);
        if (entry.rfind("cmd ", 0) == 0) out.push_back(entry.substr(4));
    }
    return out;
}

TEST(InitTnc, StartUpAndTheTabKeyInitialiseTheTncAlike) {
    TestOptions o;
    o.tncScenario = "";
    o.tncLog = "tnc.log";
    TestStation t(o);
    t.configure();  // a TAPR TNC on COM1: at 9600 baud, VHF, path RELAY
    startUp(t.s);
    // The configured station has the defaults of the first case, so its list is reused with only
    // the callsign changed to the configured one.
    std::vector<std::string> once = kInitCases[0].lines;
    std::replace(once.begin(), once.end(), std::string("MYCALL N0CALL-9"), std::string("MYCALL N0CALL"));
    EXPECT_EQ(loggedCommands(t.dir.read("tnc.log")), once);
    // The echoes and prompts of the TNC's power-up state were discarded.
    EXPECT_EQ(charsWaiting(t.s, kTncChannel), 0);
    EXPECT_FALSE(t.tnc().interpreter().commandMode());

    // Ctrl-I is the code of the Tab key. The transcript keeps growing over the run, so a second
    // initialisation must appear as the same list appended to the first.
    t.script("key ctrl-I");
    while (t.pf.script().hasKeys() || !t.pf.script().empty()) mainLoopPass(t.s);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(loggedCommands(t.dir.read("tnc.log")), twice);
}

TEST(InitTnc, StretchesItsPausesOnASlowLink) {
    TncStation ts("", "1200");
    const double start = ts.clock();
    initTnc(ts.t.s);
    // 17 commands after the control-C, 0.16 s after each of them and after the control-C (each pause may
    // run over by a step of the single-precision clock, about 4 ms at noon).
    EXPECT_GE(ts.clock() - start, 18 * 0.16 - 0.01);
    EXPECT_LT(ts.clock() - start, 18 * (0.16 + 0.005));
}

TEST(InitTnc, TellsWhetherTheNewerReportFormatsAreInUse) {
    struct Case {
        const char* clock;
        bool newer;
    };
    // The month counts from August on even in 1993, so December 1993 is "newer" but March 1993 is
    // not; from 1995 on January counts too. The dates after 2000 guard against comparing years by
    // their last two digits, since 24 is less than 94.
    const Case cases[] = {
        {"1994-07-31 12:00:00", false}, {"1994-08-01 12:00:00", true}, {"1995-01-10 12:00:00", true},
        {"1993-12-01 12:00:00", true},  {"1993-03-01 12:00:00", false}, {"2026-06-15 12:00:00", true},
        {"2024-01-10 12:00:00", true},  {"2031-03-01 12:00:00", true},
    };
    for (const Case& c : cases) {
        TestOptions o;
        o.clock = c.clock;
        TestStation t(o);
        // Starts from the opposite value, so the test passes only if initTnc really sets the
        // switch. No TNC is attached, so the switch must be set even then.
        t.s.st.dateFormatSwitch = !c.newer;
        initTnc(t.s);
        EXPECT_EQ(t.s.st.dateFormatSwitch, c.newer) << c.clock;
    }
}

// The alias counts only when it begins exactly at column 45, in either case. Its four letters
// become four dots, which keeps the record's length and the columns behind them.
TEST(InitTnc, TakesTheWideAliasOutOfTheOwnRecord) {
    struct Case {
        const char* at45;
        const char* after;
    };
    const Case cases[] = {
        {"WIDE area TAVR digi (manually set) ", ".... area TAVR digi (manually set) "},
        {"wide", "...."},
        {"WIDX", "WIDX"},
        {" WIDE", " WIDE"},
    };
    for (const Case& c : cases) {
        TncStation ts;
        ts.t.s.st.positList[0].setCol(45, c.at45);
        initTnc(ts.t.s);
        // col() takes its first and last column inclusive: for "...." that is 45 to 48.
        EXPECT_EQ(ts.t.s.st.positList[0].col(45, 44 + static_cast<int>(std::string(c.after).size())), c.after);
        EXPECT_EQ(ts.t.s.st.positList[0].col(1, 9), "N0CALL-9 ");
    }
}

TEST(TncCommandTransaction, SendsTheBeaconAfterTheCommandsInCommandMode) {
    TncStation ts;
    ts.initialised();
    // A command left pending is sent inside the next transaction, between "D" and "conv", while
    // the TNC is still in command mode.
    ts.t.s.st.pendingTncCommand = "BT !3858.12N/07702.34W>TAVR off. TNC only";
    // Remembers how many writes initialisation made, so that only the transaction's own lines are
    // compared.
    const size_t before = ts.tnc().written().size();
    const double start = ts.clock();
    tncCommandTransaction(ts.t.s, "N0CALL-9 on the air");
    // Each wait ends with the TNC's prompt: the pauses and the notice are all the time it takes.
    EXPECT_LT(ts.clock() - start, 0.02 + 0.2 + 0.02 + 0.1 + 0.05);
    const std::vector<std::string> all = ts.tnc().writtenLines();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<std::string>{"^C", "MYCALL N0CALL-9", "D", "BT !3858.12N/07702.34W>TAVR off. TNC only",
                                        "conv", "N0CALL-9 on the air"}));
    // Must be cleared once sent, or the next transaction would send it again.
    EXPECT_EQ(ts.t.s.st.pendingTncCommand, "");
    EXPECT_EQ(ts.t.at(1, 60, 21), " Sending to TNC      ");
    // Just one packet: the lines before "conv" are commands, and only the beacon text after it
    // goes on the air. Destination and path come from the "UN TAVR via RELAY" of initialisation.
    ASSERT_EQ(ts.tnc().packets().size(), 1u);
    const TncPacket& p = ts.tnc().packets()[0].packet;
    EXPECT_EQ(p.from, "N0CALL-9");
    EXPECT_EQ(p.to, "TAVR");
    EXPECT_EQ(p.via, std::vector<std::string>{"RELAY"});
    EXPECT_EQ(p.text, "N0CALL-9 on the air");
    EXPECT_FALSE(ts.tnc().interpreter().commandMode());
}

// Whatever else the TNC prints before its prompt (a line of noise from the radio), the prompt is what
// tells that it answered.
TEST(TncCommandTransaction, TheTncAnswersWithItsPromptWhateverCameBeforeIt) {
    TncStation ts;
    ts.initialised();
    // Injected after the flush in initialised(), so it is still unread when the transaction starts
    // looking for the prompt.
    ts.tnc().inject("\x7f\x01 noise from the radio\r");
    tncCommandTransaction(ts.t.s, "N0CALL-9 on the air");
    EXPECT_EQ(ts.t.at(1, 60, 21), " Sending to TNC      ");
    ASSERT_EQ(ts.tnc().packets().size(), 1u);
}

TEST(TncCommandTransaction, GoesOnWhenTheTncDoesNotAnswer) {
    TestStation t;
    std::string written;
    // Replaces the station's port directly; the station owns it, while what it writes is collected
    // in the local string.
    t.s.tnc = std::make_unique<SilentPort>(written);
    t.s.st.tncAttached = true;
    t.s.st.tncBaud = "9600";
    t.s.st.positList[0].assign("N0CALL-9");
    const double start = t.pf.clock().now();
    tncCommandTransaction(t.s, "N0CALL-9 on the air");
    EXPECT_EQ(t.at(1, 60, 20), " *TNC not respondng*");
    // With no prompt after the control-C, a bare carriage return is sent to ask for one. The
    // transaction then carries on through all its steps, so the beacon is still written to a TNC
    // that stays silent.
    EXPECT_EQ(written, "\x03\rMYCALL N0CALL-9\rD\rconv\rN0CALL-9 on the air\r");
    // Four replies waited for, a second each, besides the pauses.
    EXPECT_NEAR(t.pf.clock().now() - start, 4 + 0.2 + 0.02 * 3 + 0.1, 0.1);
}

TEST(TncCommandTransaction, TakesAPromptThatComesWithoutALineEnd) {
    TestStation t;
    std::string written;
    // Answers a control-C with a bare "cmd:" and nothing else. The prompt ends in no carriage
    // return, so it must be recognised in the unfinished text.
    struct PromptingPort : SilentPort {
        using SilentPort::SilentPort;
        int32_t waiting() override { return static_cast<int32_t>(out.size()); }
        // Hands over everything at once and leaves the buffer empty, so the prompt can be read
        // only once.
        std::string read(int32_t) override { return std::exchange(out, ""); }
        void write(std::string_view text) override {
            SilentPort::write(text);
            if (text == "\x03") out += "cmd:";
        }
        std::string out;
    };
    t.s.tnc = std::make_unique<PromptingPort>(written);
    t.s.st.tncAttached = true;
    // The own record was never filled, so "MYCALL " goes out with nothing behind it.
    tncCommandTransaction(t.s, "beacon");
    EXPECT_EQ(t.at(1, 60, 21), " Sending to TNC      ");
    EXPECT_EQ(written, "\x03MYCALL \rD\rconv\rbeacon\r");  // no second carriage return was needed
}

// Eight rows of 49 characters, shown in rows 10 to 17 from column 17.
const char* const kGateLines[] = {
    " You have GATE included in your VHF path!  Every ", " BCN, POS, OBJ, MSG, ACK, etc, that your station ",
    " sends is being forced out onto HF via the local ", " GATEway.  HF is four times slower and a few VHF ",
    " stations with GATE set, will tie up the HF TAVR ", " net nationwide!  GATE was designed for HF boats ",
    " and mobiles to relay their  movements back home ", " onto VHF.  The net will choke if VHFers use it. ",
};

TEST(SendingNotice, ShowsTheNoticeAndWarnsOfAGateOnVhf) {
    struct Case {
        const char* path;
        bool hf, quiet;
        ScreenMode mode;
        bool warning;
    };
    // The warning needs GATE in capitals anywhere in the path, and VHF. Quiet mode silences the
    // tones but still shows the warning.
    const Case cases[] = {
        {"GATE,RELAY", false, false, ScreenMode::Ega, true}, {"GATE,RELAY", true, false, ScreenMode::Ega, false},
        {"RELAY", false, false, ScreenMode::Ega, false},     {"RELAY,GATE", false, true, ScreenMode::Ega, true},
        {"GATE", false, false, ScreenMode::Cga, true},       {"gate", false, false, ScreenMode::Ega, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.hf ? " HF" : " VHF") + (c.quiet ? " quiet" : ""));
        TestOptions o;
        o.best = c.mode;
        TestStation t(o);
        t.pf.display().setMode(c.mode);
        // The smaller screen has rows 8 pixels high and scales heights by 4/7, which takes the box
        // from 119 and 245 to 119 * 4 / 7 = 68 and 245 * 4 / 7 = 140.
        if (c.mode == ScreenMode::Cga) {
            t.s.st.rowHeight = 8;
            t.s.st.rowScale = 4.0f / 7.0f;
        }
        t.s.st.unprotoPath = c.path;
        t.s.st.hfMode = c.hf;
        t.s.st.quietMode = c.quiet;
        const double start = t.pf.clock().now();
        sendingNotice(t.s);

        EXPECT_EQ(t.at(1, 60, 21), " Sending to TNC      ");
        EXPECT_EQ(t.s.screen().pixel(404, 0), 14);
        EXPECT_GE(t.pf.clock().now() - start, 0.2);
        std::vector<std::pair<double, double>> tones;
        for (const auto& tone : t.pf.tones()) tones.emplace_back(tone.hz, tone.ticks);
        std::vector<std::pair<double, double>> expected;
        if (!c.quiet) expected.emplace_back(3000, 1);
        // The warning adds two equal low tones after the notice's single high one; the order is
        // part of the comparison.
        if (!c.quiet && c.warning) expected.insert(expected.end(), 2, {800, 4.55});
        EXPECT_EQ(tones, expected);
        for (int r = 10; r <= 17; ++r)
            EXPECT_EQ(t.at(r, 17, 49), c.warning ? kGateLines[r - 10] : std::string(49, ' ')) << r;
        // The red box behind the warning, its height scaled on the smaller screen.
        const int top = c.mode == ScreenMode::Cga ? 68 : 119, bottom = c.mode == ScreenMode::Cga ? 140 : 245;
        EXPECT_EQ(t.s.screen().pixel(121, top), c.warning ? 12 : 0);
        EXPECT_EQ(t.s.screen().pixel(525, bottom), c.warning ? 12 : 0);
        // Just below the box the screen must still be black, so a box drawn too tall fails as
        // well.
        EXPECT_EQ(t.s.screen().pixel(121, bottom + 3), 0);
    }
}

}  // namespace
}  // namespace tavr
