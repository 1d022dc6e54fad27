/*
 * Checks how the configuration file is named, read, written and protected from damage, and how the
 * timing questions for the second port turn typed answers into periods. Most file cases build a
 * station, put text into its directory, call prepare for the clock texts and the file name, then
 * run the reader or writer and look at the state, the file and the screen. That order matters,
 * because both directions take the name from the state, and reading stamps the current time into
 * the own record. Timing cases feed a script of typed lines instead and need no file.
 */
#include <gtest/gtest.h>

#include "core/ConfigTestSupport.h"

namespace tavr {
namespace {

using test::expectStart;
using test::fileLines;
using test::kTestConfiguration;
using test::prepare;
using test::settings;
using test::TestStation;

TEST(ConfigFile, NameFromTheCommandTail) {
    // The extension is the text after the slash, cut to three characters: /GPSMORE gives GPS and
    // /X stays X. Words before the slash are passed over, and a tail without a slash falls back to
    // TAV.
    const std::pair<const char*, const char*> cases[] = {
        {"/ABC", "\\CFIG403.ABC"}, {"", "\\CFIG403.TAV"}, {"/X", "\\CFIG403.X"},
        {"--root x /GPSMORE", "\\CFIG403.GPS"}, {"no switch", "\\CFIG403.TAV"},
    };
    for (const auto& [tail, name] : cases) EXPECT_EQ(configFileNameFor(tail), name) << tail;
}

TEST(ConfigFile, ReadsEveryLine) {
    TestStation t;
    t.configure();
    prepare(t);
    // The clock moves after prepare has made its texts, so they are renewed once more; otherwise
    // the record would be stamped with the old time.
    t.pf.setNow(HeadlessPlatform::defaultStart() + 3 * 3600 + 7 * 60);  // 15:07, so the dtg differs from the file's
    renewClockTexts(t.s);
    readConfiguration(t.s);
    ASSERT_EQ(t.s.st.lastError, 0);
    const ProgramState& st = t.s.st;
    // The receipt time of the own record becomes now; the rest of the line is kept as it stands.
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151507 z151200/3858.12N/07702.34W-Home station");
    // The callsign comes back padded with blanks to nine characters, the width it has at the head
    // of the record.
    EXPECT_EQ(st.myCall.str(), "N0CALL   ");
    EXPECT_EQ(st.tncPort, "COM1:");
    EXPECT_EQ(st.tncMode, "TNC");
    EXPECT_FALSE(st.tncIsAea);
    EXPECT_TRUE(st.tncAttached);
    EXPECT_EQ(st.tncBaud, "9600");
    // An exact match with 38.97 needs a field of double precision, since a float cannot hold the
    // same value.
    EXPECT_EQ(st.centreLat, 38.97);
    EXPECT_EQ(st.centreLon, 77.04);
    EXPECT_EQ(st.range, 64);
    EXPECT_EQ(st.unprotoPath, "RELAY");
    EXPECT_EQ(st.auxPort, "NONE");
    EXPECT_EQ(st.auxBaud, "");
    EXPECT_EQ(st.auxReadInterval, 30);
    EXPECT_EQ(st.fixedReportPeriod, 600);
    EXPECT_EQ(st.utcOffset, 0);
    EXPECT_EQ(st.zoneStamp, "z151507");
    EXPECT_FALSE(st.auxActive);
}

TEST(ConfigFile, SecondPortIsActiveWhenTheFileSetsADevice) {
    // Lines 15, 17, 20 and 21 turn the second port on; line 25 (written for information) does not.
    for (const auto& [line, active] : std::vector<std::pair<int, bool>>{{15, true}, {17, true}, {20, true},
                                                                          {21, true}, {25, false}, {18, false}}) {
        // Line numbers count from 1 and the vector from 0. A single line is switched to -1 in each
        // round, so the result can be put down to that line alone.
        std::vector<std::string> lines = fileLines(kTestConfiguration);
        lines[line - 1] = "-1 ";
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        TestStation t;
        t.configure(text);
        prepare(t);
        readConfiguration(t.s);
        EXPECT_EQ(t.s.st.lastError, 0);
        EXPECT_EQ(t.s.st.auxActive, active) << "line " << line;
    }
}

// Numbers carry a blank in place of a plus sign and one blank after them, and drop the zero before
// the point: 38.5 becomes " 38.5 " and -0.5 becomes "-.5 ". Switches are -1 or 0, and 1234567 is
// written out without an exponent. A setting is known only by its line number, so adding or moving
// a line shifts the meaning of those after it.
TEST(ConfigFile, WritesTheLayoutInTheStationsNumberForm) {
    TestStation t;
    prepare(t);
    ProgramState& st = t.s.st;
    st.positList[0].assign("N0CALL-9  151200 @151200/3858.12N/07702.34W>mobile, with commas");
    st.tncPort = "COM2:";
    st.tncMode = "ModemOff";
    st.tncIsAea = true;
    st.tncAttached = true;
    st.tncBaud = "1200";
    st.centreLat = 38.5f;
    st.centreLon = -0.5f;
    st.range = 0.125f;
    st.unprotoPath = "WIDE,RELAY";
    st.reservedLine13 = "kept";
    st.hfMode = true;
    st.auxPort = "COM1:";
    st.auxBaud = "2400";
    st.wxStationMode = true;
    st.auxActive = true;
    st.rainGaugeUnit = 100;
    st.auxReadInterval = 20;
    st.fixedReportPeriod = 1234567;
    st.utcOffset = -5;
    st.quietMode = true;
    writeConfiguration(t.s);
    EXPECT_EQ(t.dir.read("CFIG403.TAV"),
              "N0CALL-9  151200 @151200/3858.12N/07702.34W>mobile, with commas\r\n"
              "COM2:\r\nModemOff\r\n-1 \r\n-1 \r\n1200\r\n 0 \r\n 38.5 \r\n-.5 \r\n .125 \r\nnull\r\nWIDE,RELAY\r\n"
              "kept\r\n-1 \r\n 0 \r\nCOM1:\r\n 0 \r\n 0 \r\n2400\r\n-1 \r\n 0 \r\n 100 \r\n 20 \r\n 1234567 \r\n"
              "-1 \r\n-5 \r\n-1 \r\n");
    EXPECT_EQ(t.at(23, 1, 46), "Saving Configuration to \\CFIG403.TAV...  DONE!");
}

// Both stations start at the same default time, 151200, which is also the time in the record.
// Stamping the receipt time on reading therefore leaves the record equal, and the settings texts
// can be compared whole.
TEST(ConfigFile, WrittenAndReadBackGivesEveryField) {
    TestStation t;
    prepare(t);
    ProgramState& st = t.s.st;
    st.positList[0].assign("N0CALL    151200 z151200/3858.12N/07702.34W_090/005/T077/WX, station");
    st.myCall.assign("N0CALL");
    st.tncPort = "COM1:";
    st.tncMode = "TNC";
    st.tncAttached = true;
    st.tncBaud = "4800";
    st.satnavMode = true;
    st.centreLat = -33.8688;
    st.centreLon = -151.2093;
    st.range = 8192;
    st.unprotoPath = "N0CALL-9,WIDE,RELAY";
    st.reservedLine13 = "as it was";
    st.gpsMode = true;
    st.auxPort = "COM2:";
    st.singlePortMode = true;
    st.hardwareSinglePortMode = true;
    st.auxBaud = "4800";
    st.dfUnitMode = true;
    st.rainGaugeUnit = 10;
    st.auxReadInterval = 0.25f;
    st.fixedReportPeriod = 300;
    st.utcOffset = 9.5f;
    writeConfiguration(t.s);

    TestStation again;
    again.configure(t.dir.read("CFIG403.TAV"));
    prepare(again);
    readConfiguration(again.s);
    ASSERT_EQ(again.s.st.lastError, 0);
    EXPECT_EQ(settings(again.s.st), settings(st));
    // The first station never set this flag; it follows from the GPS, single-port and DF settings
    // that were read.
    EXPECT_TRUE(again.s.st.auxActive);
}

TEST(ConfigFile, TextsThatWouldBreakTheFileAreWrittenSafely) {
    TestStation t;
    prepare(t);
    ProgramState& st = t.s.st;
    // Carriage return, line feed and the control character each become one blank, so the record
    // stays on one line and keeps its length.
    st.positList[0].assign(std::string("N0CALL    151200 z151200/3858.12N/07702.34W-cut\rhere\nand\x03there"));
    st.tncBaud = "9,600";
    st.auxBaud = "\"4800";
    st.unprotoPath = "RELAY\r\nWIDE";
    writeConfiguration(t.s);
    const std::vector<std::string> lines = fileLines(t.dir.read("CFIG403.TAV"));
    // The count would be higher if the line end inside the path had got through.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], "N0CALL    151200 z151200/3858.12N/07702.34W-cut here and there");
    EXPECT_EQ(lines[5], "9 600");
    EXPECT_EQ(lines[11], "RELAY  WIDE");
    EXPECT_EQ(lines[18], " 4800");

    TestStation again;
    again.configure(t.dir.read("CFIG403.TAV"));
    prepare(again);
    readConfiguration(again.s);
    ASSERT_EQ(again.s.st.lastError, 0);
    EXPECT_EQ(again.s.st.tncBaud, "9 600");
    // This switch and wxStationMode stand on the lines just after the two baud rates, so they
    // would be the first to show that the fields had slipped.
    EXPECT_FALSE(again.s.st.satnavMode);
    // The blank that took the place of the quote is in the file but is dropped when the field is
    // read.
    EXPECT_EQ(again.s.st.auxBaud, "4800");
    EXPECT_FALSE(again.s.st.wxStationMode);
}

TEST(ConfigFile, FailedSaveLeavesTheOldFileAndSaysSo) {
    TestStation t;
    t.configure();
    prepare(t);
    // The temporary file cannot be made, so nothing can be written.
    std::filesystem::create_directory(t.dir.file("CFIG403.TAV.tmp~"));
    // A changed setting makes the new text differ from the old, so an unchanged file proves that
    // nothing was replaced.
    t.s.st.tncPort = "COM2:";
    writeConfiguration(t.s);
    EXPECT_EQ(t.dir.read("CFIG403.TAV"), kTestConfiguration);
    expectStart(t.row(23), "Saving Configuration to \\CFIG403.TAV...  FAILED! ");
    EXPECT_EQ(t.at(1, 60, 20), "\\CFIG403.TAV-BadName");
}

TEST(ConfigFile, BrokenFilesChangeNothingAndLeaveTheErrorSet) {
    std::string binary;
    // 97 is odd, so any 256 steps in a row give each byte value once; 600 bytes thus hold them
    // all, zero and line ends included, and are the same on each run.
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 97 + 13) % 256);
    std::vector<std::string> lines = fileLines(kTestConfiguration);
    auto with = [&](int line, const std::string& text) {
        std::vector<std::string> l = lines;
        l[line - 1] = text;
        std::string out;
        for (const std::string& x : l) out += x + "\r\n";
        return out;
    };
    // The text with control characters needs its length of 11 spelled out (6 letters, 3 control
    // characters, 2 for the line end), because a string built from the bare literal would stop at
    // the zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short", "N0CALL    151200 z151200/3858.12N/07702.34W-\r\nCOM1:\r\nTNC\r\n"},
        {"last line missing", kTestConfiguration.substr(0, kTestConfiguration.size() - 5)},
        {"binary", binary},
        {"binary with line ends", std::string("N0CALL\0\1\2\r\n", 11) + kTestConfiguration.substr(kTestConfiguration.find("\r\n") + 2)},
        {"garbage number", with(8, "north")},
        {"number with garbage after it", with(9, "77.04x")},
        {"empty number", with(10, "")},
        {"garbage switch", with(5, "yes")},
        {"one line", "N0CALL    151200 z151200/3858.12N/07702.34W-"},
    };
    // A fresh state is the yardstick: even when the fault lies in a late line, none of the good
    // lines before it may have reached the state.
    const std::string untouched = settings(ProgramState{});
    for (const auto& [what, text] : cases) {
        TestStation t;
        t.configure(text);
        prepare(t);
        readConfiguration(t.s);
        EXPECT_NE(t.s.st.lastError, 0) << what;
        EXPECT_EQ(settings(t.s.st), untouched) << what;
        EXPECT_EQ(t.dir.read("CFIG403.TAV"), text) << what;
    }
}

TEST(ConfigFile, MissingFileIsReported) {
    TestStation t;
    prepare(t, "/GPS");
    readConfiguration(t.s);
    EXPECT_EQ(t.s.st.lastError, 53);
    // Twelve characters of name and nine of "-NotFound" fill columns 60 to 80 exactly.
    EXPECT_EQ(t.at(1, 60, 21), "\\CFIG403.GPS-NotFound");
}

TEST(AuxTimings, LimitsAndPeriods) {
    struct Case {
        const char* device;
        const char* refresh;
        const char* transmit;
        float interval, fixed, positionPeriod;
        bool positionDueNow;
    };
    // A typed refresh of 0 is raised to 1 for DF and 2 is raised to 5 for weather, but 0 stands
    // when no device is set. The transmit period is at least 10, while the position period is half
    // the typed number, rounded down: 9 gives 10 and 4, not 5. An empty answer keeps the old
    // value.
    const Case cases[] = {
        {"df", "0", "", 1, 600, 30, false},
        {"wx", "2", "25", 5, 25, 12, true},
        {"gps", "45", "4", 45, 10, 2, true},
        {"gps", "", "", 30, 600, 30, false},
        {"none", "0", "9", 0, 10, 4, true},
        // Mistyped answers leave both periods as they were, and the report not due at once.
        {"gps", "3o", "abc", 30, 600, 30, false},
        {"wx", "x", "6OO", 30, 600, 30, false},
    };
    for (const Case& c : cases) {
        TestStation t;
        ProgramState& st = t.s.st;
        const std::string device = c.device;
        st.dfUnitMode = device == "df";
        st.wxStationMode = device == "wx";
        st.gpsMode = device == "gps";
        // The 5 is a marker: it survives unless a valid transmit period makes the next report due
        // at once.
        st.nextPositionTime = 5;
        t.s.pf.clock().wait(100);
        t.script(std::string("line ") + c.refresh + "\nline " + c.transmit);
        askAuxTimings(t.s);
        EXPECT_EQ(st.auxReadInterval, c.interval) << c.device << " " << c.refresh;
        EXPECT_EQ(st.fixedReportPeriod, c.fixed) << c.device << " " << c.transmit;
        EXPECT_EQ(st.positionPeriod, c.positionPeriod) << c.device << " " << c.transmit;
        EXPECT_EQ(st.nextPositionTime, c.positionDueNow ? t.s.now() : 5) << c.device;
        EXPECT_EQ(t.row(23), std::string(80, ' '));
    }
}

TEST(AuxTimings, QuestionsAndTheirPlaces) {
    TestStation t;
    // The answers are typed where the blank after the question stands.
    t.script("type 12\ntext " + t.dir.file("first.txt") + "\nkey Enter\ntype 60\ntext " + t.dir.file("second.txt") +
             "\nkey Enter");
    askAuxTimings(t.s);
    // A dumped row is 80 characters and a line end, so row 23 starts at 22 * 81.
    expectStart(t.dir.read("first.txt").substr(22 * 81),
                " Enter desired GPS/LORAN/WX/DF screen refresh period in secs ( 30 )12 ");
    expectStart(t.dir.read("second.txt").substr(22 * 81),
                " Enter transmit period for your GPS/WX/DF packet in secs ( 600 )60 ");
    EXPECT_EQ(t.s.st.auxReadInterval, 12);
    EXPECT_EQ(t.s.st.fixedReportPeriod, 60);

    // With the software single-port mode the second port shares the TNC line: no refresh period.
    TestStation spm;
    spm.s.st.singlePortMode = true;
    // One answer is enough here; an empty script afterwards and an unchanged 30 show that it went
    // to the transmit question.
    spm.script("line 60");
    askAuxTimings(spm.s);
    EXPECT_EQ(spm.s.st.auxReadInterval, 30);
    EXPECT_EQ(spm.s.st.fixedReportPeriod, 60);
    EXPECT_TRUE(spm.pf.script().empty());
}

}  // namespace
}  // namespace tavr
