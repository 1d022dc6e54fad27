// Monitored lines: the monitor line and its tags, header parsing and the accepted destinations, the
// sender's entry, objects, VIEW mode, the connect notice and lines of any bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/MainLoop.h"
#include "support/ReceivingStation.h"
#include "support/SilentPort.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::ReceivingStation;
using test::TestOptions;

constexpr const char* kOverviewLine = "N0CALL>TAVR,RELAY*:@201530/3858.12N/07702.34W>mobile";

void runFor(test::TestStation& t, double seconds) {
    const double end = t.pf.clock().now() + seconds;
    while (t.pf.clock().now() < end)
        if (!mainLoopPass(t.s)) t.pf.clock().idle();
}

// The road of one received position report: the TNC prints the report as heard directly and then as
// repeated by RELAY, and the main loop reads both.
TEST(Reception, APositionReportIsFiledInBothListsAndTaggedOnTheMonitorLine) {
    TestOptions o;
    o.tncScenario = std::string("@1 N0CALL>TAVR,RELAY:@201530/3858.12N/07702.34W>mobile\n@3 ") + kOverviewLine + "\n";
    ReceivingStation r(o);
    r.st.periodicTime = r.t.s.now();

    runFor(r.t, 2);
    // Heard for the first time: the comment is a beacon text the station had not sent before.
    EXPECT_EQ(r.t.row(25), padded("New:N0CALL>TAVR,RELAY:@201530/3858.12N/07702.34W>mobile", 80));
    EXPECT_EQ(r.st.allCount, 1);

    runFor(r.t, 2);
    EXPECT_EQ(r.t.row(25), padded(std::string("Pos:") + kOverviewLine, 80));
    EXPECT_EQ(r.st.positCount, 1);
    EXPECT_EQ(r.st.positList[1].str(), padded("N0CALL    151200 @201530/3858.12N/07702.34W>mobile", 80));
    EXPECT_EQ(r.st.latestCount, 1);
    EXPECT_EQ(r.st.latestList[1].str(), padded("N0CALL    151200 @201530/mobile", 120));
    EXPECT_EQ(r.st.digiHeaders[1].str(), padded("N0CALL>TAVR,RELAY*:", 50));
    EXPECT_EQ(r.st.whenHeard[r.st.hourSlot][1], 2);
    EXPECT_EQ(r.st.allCount, 1);    // the repeat is no new text
    EXPECT_EQ(r.st.trackCount, 1);  // nor a move
}

// 9 characters waiting are left for a later pass of the main loop; 10 are read.
TEST(Reception, TheMainLoopReadsOnceMoreThanNineCharactersWait) {
    ReceivingStation r;
    r.st.beaconsOnly = false;
    r.st.periodicTime = r.t.s.now();
    // No ":" far enough in: the whole line is the information field.
    r.t.tnc().inject("N0C>T:ab\r");  // 9 characters with the carriage return
    mainLoopPass(r.t.s);
    EXPECT_EQ(charsWaiting(r.t.s, kTncChannel), 9);
    EXPECT_EQ(r.st.latestCount, 0);
    r.t.tnc().inject("\n");
    mainLoopPass(r.t.s);
    EXPECT_EQ(charsWaiting(r.t.s, kTncChannel), 0);
    EXPECT_EQ(r.latest("N0C"), padded("N0C       151200 N0C>T:ab", 120));
}

// A flood of lines is read a part at a time: the key waiting is handled on the first pass, and every line
// is filed on the passes that follow.
TEST(Reception, AFloodOfLinesLeavesTheKeysTheirTurnAndLosesNothing) {
    ReceivingStation r;
    r.st.beaconsOnly = false;
    r.st.periodicTime = r.t.s.now();
    std::string flood;
    for (int i = 0; i < 3000; ++i) flood += "NET" + std::to_string(i % 3) + ">TAVR:Net tonight at " + std::to_string(i) + "\r\n";
    r.t.tnc().inject(flood);
    r.t.script("key alt-V");  // VIEW mode: the screen says so at once
    mainLoopPass(r.t.s);
    EXPECT_EQ(r.t.row(25).substr(0, 17), "****  VIEW IS ON ");
    EXPECT_TRUE(tncLineWaiting(r.t.s));
    for (int pass = 0; pass < 200 && tncLineWaiting(r.t.s); ++pass) mainLoopPass(r.t.s);
    EXPECT_FALSE(tncLineWaiting(r.t.s));
    int heard = 0;
    for (int i = 1; i <= r.st.latestCount; ++i) heard += r.st.whenHeard[r.st.hourSlot][i];
    EXPECT_EQ(heard, 3000);
    EXPECT_EQ(r.latest("NET2"), padded("NET2      151200 Net tonight at 2999", 120));
}

struct TagCase {
    const char* name;
    std::vector<const char*> before;  // lines heard first
    const char* line;
    const char* tag;
};

TEST(Reception, EveryLineEndsWithTheTagOfWhatBecameOfIt) {
    const std::string longLine = "N0CALL>TAVR:" + std::string(117, 'x');  // 129 characters
    const TagCase cases[] = {
        {"a new station's first position", {}, kOverviewLine, "New:"},
        {"a position heard again", {kOverviewLine}, kOverviewLine, "Pos:"},
        {"a position of a station known by its beacon", {"N0CALL>TAVR:Net at 8"}, kOverviewLine, "Add:"},
        {"a new beacon text", {}, "N0CALL>TAVR:Net tonight at 8", "New:"},
        {"a beacon heard again", {"N0CALL>TAVR:Net tonight at 8"}, "N0CALL>TAVR:Net tonight at 8", "BCN:"},
        {"a 9-character sender", {}, "N0CALL-15>TAVR,RELAY*:text", "New:"},
        {"a sender of 2 characters", {}, "AB>TAVR,RELAY*:some text", "No>:"},
        {"a sender of 10 characters", {}, "N0CALL-150>TAVR:some text", "No>:"},
        {"no \">\" at all", {}, "just some text on the line", "No>:"},
        {"the own echo", {}, "N0CALL-1>TAVR,RELAY*:Home station", "My:"},
        {"the own echo, digipeated", {}, "N0CALL-1*>TAVR:Home station", "My:"},
        {"no \":\" before the last 3 characters", {}, "N0CALL>TAVR,RELAY:ab", "Hdr?"},
        {"a destination not wanted", {}, "N0CALL>TEST:hello there", "To?:"},
        {"129 characters", {}, longLine.c_str(), "Long"},
        {"a message", {}, "N0CALL>TAVR:N0CALL-1 :hi there{1", "Msg:"},
        {"a general query", {}, "N0CALL>TAVR:?TAVR?", "TAV:"},
        {"a ping", {}, "N0CALL>TAVR:Ping! (test pkt via RELAY)", "TAV:"},
        {"a VTG sentence on the TNC's line", {}, "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", "LN2:"},
        {"an NMEA packet", {"N0CALL-5>GPS:$GPRMC,201530,A,3858.12,N,07702.34,W,012,270,150626,,*00"},
         "N0CALL-5>GPS:$GPRMC,201531,A,3858.13,N,07702.35,W,012,270,150626,,*00", "RMC:"},
        {"a LORAN fix in a packet", {"N0CALL-5>GPS:$LCGLL,3858.12,N,07702.34,W"}, "N0CALL-5>GPS:$LCGLL,3858.12,N,07702.34,W",
         "LOR:"},
    };
    for (const TagCase& c : cases) {
        ReceivingStation r;
        for (const char* line : c.before) r.hear(line);
        r.hear(c.line);
        EXPECT_EQ(r.tag(), c.tag) << c.name;
        if (std::string(c.tag) == "Long") {
            EXPECT_EQ(r.t.at(25, 5, 76), std::string(76, ' ')) << "a long line is not shown";
            EXPECT_EQ(r.st.latestCount, 0);
        } else {
            EXPECT_EQ(r.t.at(25, 5, 75), padded(std::string(c.line).substr(0, 75), 75)) << c.name;
        }
    }
}

TEST(Reception, AMessageHeardAgainIsCountedOnTheMonitorLine) {
    ReceivingStation r;
    const std::string message = "N0CALL>TAVR:N0CALL-1 :hi there{1";
    r.hear(message);
    r.hear(message);
    EXPECT_EQ(r.t.row(25), padded("DUPE[1] " + message, 80));
}

TEST(Reception, TheGpsOnTheTncLineIsReadInSinglePortMode) {
    ReceivingStation r;
    r.st.singlePortMode = true;
    r.hear("$GPGGA,201530,3858.12,N,07702.34,W,1,05,1.5,45.0,M,-33.9,M,,*47");
    EXPECT_EQ(r.tag(), "SPM:");
    EXPECT_NE(r.st.pendingFixTime, 0);
    EXPECT_EQ(r.st.pendingFix.view(1, 10), "N0CALL-1  ");
}

TEST(Reception, ShortLinesAreHandledButNotShown) {
    ReceivingStation r;
    r.t.s.screen().printAt(25, 1, "before");
    r.hear("N0C>TAVR:abc");  // 12 characters
    EXPECT_EQ(r.t.at(25, 1, 8), "before  ");
    EXPECT_EQ(r.latest("N0C"), padded("N0C       151200 abc", 120));
    r.hear("N0C>TAVR:abcd");  // 13
    EXPECT_EQ(r.t.row(25), padded("New:N0C>TAVR:abcd", 80));
}

TEST(Reception, PromptsInFrontOfTheLineAreTakenOff) {
    // Several when the TNC answered commands sent without waiting (initialisation, the WIDE alias).
    for (const char* prompt : {"cmd:", "pms:", "cmd:cmd:cmd:", "cmd:pms:cmd:"}) {
        ReceivingStation r;
        r.hear(std::string(prompt) + "N0CALL>TAVR:Net tonight at 8");
        EXPECT_EQ(r.latest("N0CALL"), padded("N0CALL    151200 Net tonight at 8", 120)) << prompt;
        EXPECT_EQ(r.t.row(25), padded("New:N0CALL>TAVR:Net tonight at 8", 80)) << prompt;
    }
}

struct DestinationCase {
    const char* line;
    bool beaconsOnly, aea, accepted;
};

TEST(Reception, OnlyBeaconDestinationsAreTakenWhileBeaconsOnlyIsOn) {
    const DestinationCase cases[] = {
        {"N0CALL>TEST:hello", true, false, false},
        {"N0CALL>BEACON:hello", true, false, true},
        {"N0CALL>TAVR,RELAY*:hello", true, false, true},
        {"N0CALL>GPSXYZ:hello", true, false, true},
        {"N0CALL>QST,WIDE:hello", true, false, true},
        {"N0CALL>TEST:hello", false, false, true},
        // AEA TNCs show the digipeaters first: the destination is after the last ">" of the header.
        {"N0CALL>RELAY>TAVR:hello", true, true, true},
        {"N0CALL>RELAY>TEST:hello", true, true, false},
        {"N0CALL>RELAY>TAVR:hello", true, false, false},
        {"N0CALL>RELAY>WIDE>TAVR:a>b", true, true, true},
        // A ">" in the information field is not part of the path.
        {"N0CALL>TAVR:>RE status", true, true, true},
    };
    for (const DestinationCase& c : cases) {
        ReceivingStation r;
        r.st.beaconsOnly = c.beaconsOnly;
        r.st.tncIsAea = c.aea;
        r.hear(c.line);
        EXPECT_EQ(r.st.latestCount, c.accepted ? 1 : 0) << c.line << (c.aea ? " (AEA)" : "");
        EXPECT_EQ(r.tag() == "To?:", !c.accepted) << c.line;
    }
}

TEST(Reception, TheSenderIsFiledWithItsHeaderAndHourlyCount) {
    ReceivingStation r;
    r.st.hourSlot = 3;
    r.hear("N0CALL-9>TAVR,N0CALL-2*,WIDE:Mobile on I-95");
    r.hear("N0CALL-9>TAVR,RELAY*:Mobile on I-95");
    EXPECT_EQ(r.st.latestCount, 1);
    EXPECT_EQ(r.st.digiHeaders[1].str(), padded("N0CALL-9>TAVR,RELAY*:", 50));
    EXPECT_EQ(r.st.whenHeard[3][1], 2);
    // A header is kept to 50 characters.
    r.hear("N0CALL-9>TAVR,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12*:x y z");
    EXPECT_EQ(r.st.digiHeaders[1].str(), "N0CALL-9>TAVR,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D");
}

TEST(Reception, DgpsCorrectionsAreForwardedToTheGpsWhenAsked) {
    const std::string info = "DGPS correction block .. 0123";  // info(20) is not "."
    for (const bool forward : {false, true}) {
        ReceivingStation r;
        std::string toGps;
        r.t.s.aux = std::make_unique<test::SilentPort>(toGps);
        r.st.gpsMode = true;
        r.st.dgpsForward = forward;
        r.hear("N0CALL-3>DGPS:" + info);
        EXPECT_EQ(r.t.at(1, 60, 20), " DGPS ACTIVE ON FREQ");
        EXPECT_EQ(toGps, forward ? info : "");
        EXPECT_EQ(r.tag(), "To?:");  // not a destination of beacons, and no "." at info(20)
    }
    ReceivingStation r;
    r.hear("N0CALL-3>DGPS:0123456789012345678.corrections");  // info(20) is "."
    EXPECT_EQ(r.st.latestCount, 1);
}

TEST(Reception, AnObjectIsFiledUnderItsNameWithItsOriginator) {
    ReceivingStation r;
    r.hear("N0CALL>TAVR,RELAY*:OBJ1     *201530/3858.12N/07702.34W>Net control");
    // Under its own name, with "<ALL>" (the last three characters of N0CALL) at positions 59-63 of the
    // rewritten information field, which are columns 76-80 of the record.
    std::string rec = padded("OBJ1      151200 *201530/3858.12N/07702.34W>Net control", 80);
    rec.replace(75, 5, "<ALL>");
    EXPECT_EQ(r.posit("OBJ1"), rec);
    // The sender keeps the LatestList entry, its header and its count; it was new, so the report's comment
    // became its text.
    EXPECT_EQ(r.st.latestCount, 1);
    EXPECT_EQ(r.st.digiHeaders[1].str(), padded("N0CALL>TAVR,RELAY*:", 50));
    std::string latest = padded("N0CALL    151200 *201530/Net control", 120);
    latest.replace(56, 5, "<ALL>");
    EXPECT_EQ(r.latest("N0CALL"), latest);
    EXPECT_EQ(r.tag(), "New:");

    // Killed, by a station with a short call: the name keeps its blanks, the originator its two letters.
    r.hear("AB*>TAVR:OBJ1     -201540/3858.12N/07702.34W>gone");
    std::string killed = padded("OBJ1      151200 -201540/3858.12N/07702.34W>gone", 80);
    killed.replace(75, 4, "<AB>");
    EXPECT_EQ(r.posit("OBJ1"), killed);
}

TEST(Reception, AnObjectNamedAsTheOwnStationIsNotFiled) {
    ReceivingStation r;
    r.hear("N0CALL>TAVR:N0CALL-1 *201530/3858.12N/07702.34W>fake");
    EXPECT_EQ(r.tag(), "My:");
    EXPECT_EQ(r.st.positList[0].str(), padded(ReceivingStation::kOwnRecord, 80));
    EXPECT_EQ(r.st.positCount, 0);
}

TEST(Reception, ViewModeShowsEveryRawLineAndLeavesTheMonitorLine) {
    ReceivingStation r;
    viewPackets(r.t.s);
    const std::string banner = "****  VIEW IS ON  ***  TAVR PROCESSING CONTINUES  ***  CANCEL WITH ANY KEY  ****";
    EXPECT_EQ(r.t.row(25), banner);
    EXPECT_EQ(r.t.s.screen().pixel(0, 24 * 14), 12);
    r.hear("cmd:N0CALL>TEST:not wanted");
    EXPECT_EQ(r.t.row(24), padded("cmd:N0CALL>TEST:not wanted", 80));
    EXPECT_EQ(r.t.s.screen().pixel(0, 22 * 14), 0);
    r.hear(kOverviewLine);
    EXPECT_EQ(r.t.s.screen().pixel(0, 22 * 14), 14);  // a position was filed
    EXPECT_EQ(r.t.row(25), banner);
    EXPECT_EQ(r.st.positCount, 1);
}

TEST(Reception, TheMonitorLineStaysSilentWhileBordersAreShownOrAStationIsHooked) {
    for (const bool hooked : {false, true}) {
        ReceivingStation r;
        r.st.hooked = hooked;
        r.st.showBorders = !hooked;
        r.t.s.screen().printAt(25, 1, "kept");
        r.hear(kOverviewLine);
        EXPECT_EQ(r.t.row(25), padded("kept", 80));
        EXPECT_EQ(r.st.positCount, 1);
    }
}

TEST(Reception, AConnectRingsAndOpensTheTerminal) {
    ReceivingStation r;
    r.t.script("key Esc");  // the operator leaves the terminal at once
    r.hear("*** CONNECTED to N0CALL-5");
    std::vector<double> hz;
    for (const auto& tone : r.t.pf.tones()) hz.push_back(tone.hz);
    EXPECT_EQ(hz, (std::vector<double>{200, 700, 1500, 200, 700, 1500, 200, 700, 1500}));
    const std::vector<std::string> sent = r.t.tnc().writtenLines();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "K"), 1);  // the terminal took the connection

    // Only when the connect notice is the last line read.
    ReceivingStation later;
    later.hear("*** CONNECTED to N0CALL-5\nN0CALL>TAVR:hello there");
    for (const auto& tone : later.t.pf.tones()) EXPECT_NE(tone.hz, 200);
    const std::vector<std::string> none = later.t.tnc().writtenLines();
    EXPECT_EQ(std::count(none.begin(), none.end(), "K"), 0);
}

TEST(Reception, AnyBytesAreTakenAsTheyCome) {
    ReceivingStation r;
    // NUL, a line feed, the DOS end-of-file mark and a bell inside the text, and 8-bit characters: kept as
    // heard, and a file that stores the record still has it on one line.
    const char raw[] = "N0CALL>TAVR:a\0b\nc\x1a" "d\x07" "e \xe9t\xe9\r\n";
    r.t.tnc().inject(std::string(raw, sizeof raw - 1));
    readMonitoredPackets(r.t.s);
    const std::string text(raw + 12, sizeof raw - 15);
    EXPECT_EQ(r.latest("N0CALL"), padded("N0CALL    151200 " + text, 120));
    EXPECT_EQ(r.t.row(25), padded("New:N0CALL>TAVR:" + text, 80));
    std::filesystem::create_directory(r.t.dir.file("BAKS"));
    saveBackup(r.t.s, "HEARD");
    const std::string backup = r.t.dir.read("BAKS/HEARD.BK");
    EXPECT_NE(backup.find("\r\nN0CALL    151200 a b c d e \xe9t\xe9\r\n"), std::string::npos) << backup;

    // Thousands of characters without a carriage return, then a line: the long one is dropped.
    r.t.tnc().inject(std::string(5000, '>') + ":::\r\nN0CALL-9>TAVR:after\r\n");
    readMonitoredPackets(r.t.s);
    EXPECT_EQ(r.latest("N0CALL-9"), padded("N0CALL-9  151200 after", 120));

    // Empty lines and lone carriage returns; a line whose end has not come yet waits for it.
    r.t.tnc().inject("\r\r\n\r\nN0CALL-5>TAVR:cut");
    readMonitoredPackets(r.t.s);
    EXPECT_EQ(r.st.latestCount, 2);
    r.t.tnc().inject(" off\r\n");
    readMonitoredPackets(r.t.s);
    EXPECT_EQ(r.latest("N0CALL-5"), padded("N0CALL-5  151200 cut off", 120));

    // A line that never ends is taken as it stands after a second.
    const double start = r.t.pf.clock().now();
    r.t.tnc().inject("N0CALL-7>TAVR:no end");
    readMonitoredPackets(r.t.s);
    EXPECT_EQ(r.latest("N0CALL-7"), padded("N0CALL-7  151200 no end", 120));
    EXPECT_NEAR(r.t.pf.clock().now() - start, 1, 0.05);
    EXPECT_EQ(charsWaiting(r.t.s, kTncChannel), 0);
}

}  // namespace
}  // namespace tavr
