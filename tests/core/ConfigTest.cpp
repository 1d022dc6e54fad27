#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "core/Config.h"
#include "core/Startup.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

using test::kTestConfiguration;
using test::TestOptions;
using test::TestStation;

// Every setting the configuration file holds (auxActive is derived when reading), for comparisons.
std::string settings(const ProgramState& st) {
    std::ostringstream o;
    o.precision(9);
    o << st.positList[0].trimmed() << '|' << st.myCall.str() << '|' << st.tncPort << '|' << st.tncMode << '|'
      << st.tncIsAea << st.tncAttached << '|' << st.tncBaud << '|' << st.satnavMode << '|' << st.centreLat << ','
      << st.centreLon << ',' << st.range << '|' << st.unprotoPath << '|' << st.reservedLine13 << '|' << st.hfMode
      << st.gpsMode << '|' << st.auxPort << '|' << st.singlePortMode << st.hardwareSinglePortMode << '|'
      << st.auxBaud << '|' << st.wxStationMode << st.dfUnitMode << '|' << st.rainGaugeUnit << ','
      << st.auxReadInterval << ',' << st.fixedReportPeriod << '|' << st.utcOffset << '|' << st.quietMode;
    return o.str();
}

std::vector<std::string> fileLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the file ends with a line end";
    return lines;
}

// The text at the start of a screen row (or a dump from that row on).
void expectStart(const std::string& row, const std::string& text) { EXPECT_EQ(row.substr(0, text.size()), text); }

// A station as start-up leaves it before the configuration is read: the clock texts are set.
void prepare(TestStation& t, const std::string& commandTail = "") {
    renewClockTexts(t.s);
    t.s.st.configFileName = configFileNameFor(commandTail);
}

// Saves through the alt-C dialog, answering the extension question.
void save(TestStation& t, const std::string& extension = "") {
    t.script("key S\nline " + extension);
    saveOrDeleteConfiguration(t.s);
}

TEST(ConfigFile, NameFromTheCommandTail) {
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
    t.pf.setNow(HeadlessPlatform::defaultStart() + 3 * 3600 + 7 * 60);  // 15:07, so the dtg differs from the file's
    renewClockTexts(t.s);
    readConfiguration(t.s);
    ASSERT_EQ(t.s.st.lastError, 0);
    const ProgramState& st = t.s.st;
    // The receipt time of the own record becomes now; the rest of the line is kept as it stands.
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151507 z151200/3858.12N/07702.34W-Home station");
    EXPECT_EQ(st.myCall.str(), "N0CALL   ");
    EXPECT_EQ(st.tncPort, "COM1:");
    EXPECT_EQ(st.tncMode, "TNC");
    EXPECT_FALSE(st.tncIsAea);
    EXPECT_TRUE(st.tncAttached);
    EXPECT_EQ(st.tncBaud, "9600");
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
    save(t);
    EXPECT_EQ(t.dir.read("CFIG403.TAV"),
              "N0CALL-9  151200 @151200/3858.12N/07702.34W>mobile, with commas\r\n"
              "COM2:\r\nModemOff\r\n-1 \r\n-1 \r\n1200\r\n 0 \r\n 38.5 \r\n-.5 \r\n .125 \r\nnull\r\nWIDE,RELAY\r\n"
              "kept\r\n-1 \r\n 0 \r\nCOM1:\r\n 0 \r\n 0 \r\n2400\r\n-1 \r\n 0 \r\n 100 \r\n 20 \r\n 1234567 \r\n"
              "-1 \r\n-5 \r\n-1 \r\n");
    EXPECT_EQ(t.at(23, 1, 46), "Saving Configuration to \\CFIG403.TAV...  DONE!");
}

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
    save(t);

    TestStation again;
    again.configure(t.dir.read("CFIG403.TAV"));
    prepare(again);
    readConfiguration(again.s);
    ASSERT_EQ(again.s.st.lastError, 0);
    EXPECT_EQ(settings(again.s.st), settings(st));
    EXPECT_TRUE(again.s.st.auxActive);
}

TEST(ConfigFile, TextsThatWouldBreakTheFileAreWrittenSafely) {
    TestStation t;
    prepare(t);
    ProgramState& st = t.s.st;
    st.positList[0].assign(std::string("N0CALL    151200 z151200/3858.12N/07702.34W-cut\rhere\nand\x03there"));
    st.tncBaud = "9,600";
    st.auxBaud = "\"4800";
    st.unprotoPath = "RELAY\r\nWIDE";
    save(t);
    const std::vector<std::string> lines = fileLines(t.dir.read("CFIG403.TAV"));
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
    EXPECT_FALSE(again.s.st.satnavMode);
    EXPECT_EQ(again.s.st.auxBaud, "4800");
    EXPECT_FALSE(again.s.st.wxStationMode);
}

TEST(ConfigFile, ExtensionAnswerChoosesTheFile) {
    struct Case {
        const char* answer;
        const char* name;  // as the station shows it
        const char* file;  // as it is on disk
        const char* tail;  // the command-line switch that reads it back
    };
    const Case cases[] = {
        {"", "\\CFIG403.TAV", "CFIG403.TAV", ""},
        {"/GPS", "\\CFIG403.GPS", "CFIG403.GPS", "/GPS"},
        {"MOBILE", "\\CFIG403.MOB", "CFIG403.MOB", "/MOB"},
        {"hf", "\\CFIG403.hf ", "CFIG403.hf", "/hf"},
        {"x", "\\CFIG403.x  ", "CFIG403.x", "/x"},
    };
    for (const Case& c : cases) {
        TestStation t;
        prepare(t);
        t.s.st.positList[0].assign("N0CALL    151200 z151200/3858.12N/07702.34W-");
        t.s.st.tncPort = "COM1:";
        save(t, c.answer);
        EXPECT_EQ(t.s.st.configFileName, c.name);
        EXPECT_TRUE(t.dir.exists(c.file)) << c.answer;
        EXPECT_EQ(t.at(23, 1, 24 + std::string(c.name).size() + 10),
                  "Saving Configuration to " + std::string(c.name) + "...  DONE!");

        TestStation next(TestOptions{.commandTail = c.tail});
        next.configure(t.dir.read(c.file));
        std::filesystem::rename(next.dir.file("CFIG403.TAV"), next.dir.file(c.file));
        prepare(next, c.tail);
        readConfiguration(next.s);
        EXPECT_EQ(next.s.st.lastError, 0) << c.answer;
        EXPECT_EQ(next.s.st.tncPort, "COM1:") << c.answer;
    }
}

TEST(ConfigFile, ExtensionQuestionIsAskedInTheBoxWithItsExplanation) {
    TestStation t;
    prepare(t);
    // What the bottom rows showed before: the control panel and the monitor line.
    t.s.screen().printAt(24, 1, std::string(80, '|'));
    t.s.screen().printAt(25, 1, std::string(54, ' ') + "Track Memory is 0 % full.");
    t.script("key S\ntext " + t.dir.file("asked.txt") + "\nkey Enter");
    saveOrDeleteConfiguration(t.s);
    std::istringstream screen(t.dir.read("asked.txt"));
    std::vector<std::string> rows;
    for (std::string r; std::getline(screen, r);) rows.push_back(r);
    ASSERT_EQ(rows.size(), 25u);
    expectStart(rows[22], " Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (TAV) ");
    // The explanation fills both rows, leaving nothing of what stood there.
    const std::string you = " You may specify a 3 char extension to your CFIG filename so that when you";
    const std::string invoke = " invoke TAVR from DOS, you can use a /XXX switch to choose your CFIG file.";
    EXPECT_EQ(rows[23], you + std::string(80 - you.size(), ' '));
    EXPECT_EQ(rows[24], invoke + std::string(80 - invoke.size(), ' '));
    EXPECT_EQ(t.s.st.viewMode, "MAP");
    EXPECT_EQ(t.s.st.curPosit, 0);
}

TEST(ConfigFile, FailedSaveLeavesTheOldFileAndSaysSo) {
    TestStation t;
    t.configure();
    prepare(t);
    // The temporary file cannot be made, so nothing can be written.
    std::filesystem::create_directory(t.dir.file("CFIG403.TAV.tmp~"));
    t.s.st.tncPort = "COM2:";
    save(t);
    EXPECT_EQ(t.dir.read("CFIG403.TAV"), kTestConfiguration);
    expectStart(t.row(23), "Saving Configuration to \\CFIG403.TAV...  FAILED! ");
    EXPECT_EQ(t.at(1, 60, 20), "\\CFIG403.TAV-BadName");
}

TEST(ConfigFile, DeleteDialog) {
    TestStation t;
    t.configure();
    prepare(t);
    t.s.st.myCall.assign("N0CALL");
    t.script("key d");
    saveOrDeleteConfiguration(t.s);
    EXPECT_FALSE(t.dir.exists("CFIG403.TAV"));
    EXPECT_EQ(t.s.st.myCall.str(), "         ");
    expectStart(t.row(23), " \\CFIG403.TAV has been deleted.  Quit and RESTART program to reconfigure. ");

    // A file that is not there: the error handler says so, and the deletion is still confirmed.
    t.script("key D");
    saveOrDeleteConfiguration(t.s);
    EXPECT_EQ(t.at(1, 60, 21), "\\CFIG403.TAV-NotFound");
    EXPECT_EQ(t.at(23, 2, 30), "\\CFIG403.TAV has been deleted.");
}

TEST(ConfigFile, DialogDoesNothingForAnyOtherAnswer) {
    for (const char* script : {"key x", "key Enter", "wait 16"}) {
        TestStation t;
        t.configure();
        prepare(t);
        t.s.st.myCall.assign("N0CALL");
        t.script(script);
        saveOrDeleteConfiguration(t.s);
        EXPECT_EQ(t.dir.read("CFIG403.TAV"), kTestConfiguration) << script;
        EXPECT_EQ(t.s.st.myCall.str(), "N0CALL   ");
        EXPECT_EQ(t.at(23, 1, 50), " Save configuration file or Delete it (S or D)? _ ") << script;
    }
}

TEST(ConfigFile, BrokenFilesChangeNothingAndLeaveTheErrorSet) {
    std::string binary;
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 97 + 13) % 256);
    std::vector<std::string> lines = fileLines(kTestConfiguration);
    auto with = [&](int line, const std::string& text) {
        std::vector<std::string> l = lines;
        l[line - 1] = text;
        std::string out;
        for (const std::string& x : l) out += x + "\r\n";
        return out;
    };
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
    EXPECT_EQ(t.at(1, 60, 21), "\\CFIG403.GPS-NotFound");
}

TEST(ConfigFile, StartUpWithABrokenFileAsksTheFirstRunQuestions) {
    TestOptions o;
    o.endWithScript = true;
    TestStation t(o);
    const std::string broken = kTestConfiguration.substr(0, 40);
    t.configure(broken);
    t.script("line N0CALL\nline n\nline 0\nline");
    startUp(t.s);
    EXPECT_TRUE(t.s.st.ownPositionUnset);
    EXPECT_EQ(t.s.st.positList[0].trimmed(), "N0CALL    151200 z151200/0000.00N/00000.00W/NewUser");
    EXPECT_EQ(t.dir.read("CFIG403.TAV"), broken);
    EXPECT_TRUE(t.pf.script().empty());
}

TEST(AuxTimings, LimitsAndPeriods) {
    struct Case {
        const char* device;
        const char* refresh;
        const char* transmit;
        float interval, fixed, positionPeriod;
        bool positionDueNow;
    };
    const Case cases[] = {
        {"df", "0", "", 1, 600, 30, false},
        {"wx", "2", "25", 5, 25, 12, true},
        {"gps", "45", "4", 45, 10, 2, true},
        {"gps", "", "", 30, 600, 30, false},
        {"none", "0", "9", 0, 10, 4, true},
    };
    for (const Case& c : cases) {
        TestStation t;
        ProgramState& st = t.s.st;
        const std::string device = c.device;
        st.dfUnitMode = device == "df";
        st.wxStationMode = device == "wx";
        st.gpsMode = device == "gps";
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
    expectStart(t.dir.read("first.txt").substr(22 * 81),
                " Enter desired GPS/LORAN/WX/DF screen refresh period in secs ( 30 )12 ");
    expectStart(t.dir.read("second.txt").substr(22 * 81),
                " Enter transmit period for your GPS/WX/DF packet in secs ( 600 )60 ");
    EXPECT_EQ(t.s.st.auxReadInterval, 12);
    EXPECT_EQ(t.s.st.fixedReportPeriod, 60);

    // With the software single-port mode the second port shares the TNC line: no refresh period.
    TestStation spm;
    spm.s.st.singlePortMode = true;
    spm.script("line 60");
    askAuxTimings(spm.s);
    EXPECT_EQ(spm.s.st.auxReadInterval, 30);
    EXPECT_EQ(spm.s.st.fixedReportPeriod, 60);
    EXPECT_TRUE(spm.pf.script().empty());
}

struct FirstRunCase {
    const char* name;
    const char* answers;
    std::function<void(const ProgramState&)> check;
};

TEST(FirstRun, EveryBranch) {
    const FirstRunCase cases[] = {
        {"defaults", "line ab\nline 1\nline\nline\nline\nline\nline",
         [](const ProgramState& st) {
             EXPECT_EQ(st.myCall.str(), "NOCALL   ");
             EXPECT_TRUE(st.tncAttached);
             EXPECT_EQ(st.tncPort, "COM1:");
             EXPECT_EQ(st.tncBaud, "9600");
             EXPECT_EQ(st.tncMode, "TNC");
             EXPECT_FALSE(st.hfMode);
             EXPECT_EQ(st.unprotoPath, "RELAY");
             EXPECT_FALSE(st.tncIsAea);
             EXPECT_EQ(st.utcOffset, 0);
             EXPECT_EQ(st.auxPort, "NONE");
             EXPECT_FALSE(st.gpsMode || st.wxStationMode || st.dfUnitMode);
             EXPECT_EQ(st.positList[0].trimmed(), "NOCALL    151200 z151200/0000.00N/00000.00W/NewUser");
             EXPECT_TRUE(st.ownPositionUnset);
             EXPECT_EQ(st.viewMode, "MAP");
             EXPECT_FALSE(st.auxActive);
         }},
        {"no TNC, GPS on COM2", "line n0call-12\nline n\nline -8\nline 2\nline g\nline\nline\nline",
         [](const ProgramState& st) {
             EXPECT_EQ(st.myCall.str(), "N0CALL-12");
             EXPECT_FALSE(st.tncAttached);
             EXPECT_EQ(st.tncPort, "NONE");
             EXPECT_FALSE(st.transmitEnabled);
             EXPECT_EQ(st.utcOffset, -8);
             EXPECT_EQ(st.auxPort, "COM2:");
             EXPECT_TRUE(st.gpsMode);
             EXPECT_EQ(st.auxBaud, "4800");
             EXPECT_EQ(st.fixedReportPeriod, 300);
             EXPECT_EQ(st.positList[0].trimmed(), "N0CALL-12 151200 @151200/0000.00N/00000.00W/NewUser");
         }},
        {"AEA on HF, COM2, weather station",
         "line NOCALL\nline 2\nline 1200\nline hf\nline aea\nline abc\nline 12\nline 1\nline W\nline 100\n"
         "line 3\nline",
         [](const ProgramState& st) {
             EXPECT_EQ(st.tncPort, "COM2:");
             EXPECT_EQ(st.tncBaud, "1200");
             EXPECT_TRUE(st.hfMode);
             EXPECT_EQ(st.unprotoPath, "NONE");
             EXPECT_TRUE(st.tncIsAea);
             EXPECT_EQ(st.utcOffset, -5);  // 12 is out of range
             EXPECT_EQ(st.auxPort, "COM1:");
             EXPECT_TRUE(st.wxStationMode);
             EXPECT_EQ(st.auxBaud, "2400");
             EXPECT_EQ(st.auxReadInterval, 5);  // asked 3, a weather station needs 5
             EXPECT_EQ(st.rainGaugeUnit, 100);
             EXPECT_EQ(st.fixedReportPeriod, 600);
         }},
        {"DF unit", "line N0CALL\nline 1\nline\nline VHF\nline TAPR\nline -12\nline 2\nline d\nline\nline",
         [](const ProgramState& st) {
             EXPECT_EQ(st.utcOffset, -5);  // -12 is out of range
             EXPECT_TRUE(st.dfUnitMode);
             EXPECT_EQ(st.auxBaud, "2400");
             EXPECT_EQ(st.auxReadInterval, 10);
         }},
        {"port conflict", "line N0CALL\nline 1\nline\nline\nline\nline 1\nline 1",
         [](const ProgramState& st) {
             EXPECT_EQ(st.auxPort, "COM1:");
             EXPECT_EQ(st.utcOffset, 1);
             EXPECT_FALSE(st.gpsMode || st.wxStationMode || st.dfUnitMode);
         }},
    };
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestOptions o;
        o.endWithScript = true;  // a question the case does not expect ends the test
        TestStation t(o);
        t.script(c.answers);
        firstRunQuestions(t.s);
        c.check(t.s.st);
        EXPECT_TRUE(t.pf.script().empty());
    }
}

TEST(FirstRun, PortConflictIsShown) {
    TestStation t;
    t.script("line N0CALL\nline 1\nline\nline\nline\nline 0\nline 1");
    firstRunQuestions(t.s);
    EXPECT_EQ(t.at(23, 1, 52), " *** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!  ");
}

TEST(FirstRun, RainGaugeAnswers) {
    for (const auto& [answer, unit] : std::vector<std::pair<std::string, float>>{
             {"100", 100}, {"10", 10}, {"1000", 0}, {"", 0}, {"ten", 0}}) {
        TestStation t;
        t.script("line N0CALL\nline n\nline 0\nline 2\nline w\nline " + answer + "\nline\nline");
        firstRunQuestions(t.s);
        EXPECT_EQ(t.s.st.rainGaugeUnit, unit) << answer;
    }
}

TEST(FirstRun, QuestionsAreAskedInThePromptBox) {
    TestStation t;
    const std::string dump = t.dir.file("q.txt");
    t.script("text " + dump + "\nline n0call\nline 1\nline\nline\nline\nline\nline");
    firstRunQuestions(t.s);
    const std::string screen = t.dir.read("q.txt");
    EXPECT_EQ(screen.substr(22 * 81, 36), " Enter your  CALLSIGN or USERID ?   ");
    EXPECT_EQ(t.s.screen().pixel(300, 0), 14);  // its corner lies under the cursor readout drawn after
    EXPECT_EQ(t.s.screen().pixel(638, 21 * 14), 14);
}

// A first start answers the questions and saves with alt-C; the next start reads the file back without
// asking anything.
TEST(FirstRun, SavedAnswersServeTheNextStart) {
    TestOptions o;
    o.tncScenario = "";
    o.endWithScript = true;
    TestStation first(o);
    // The map view of the first start, which the file keeps, comes from the map list.
    first.dir.write("MAPLIST.tav", "38.97\n77.04\n100\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 32000\n");
    first.dir.write("MAPS/WORLD.MAP", "0\n0\n1\n0\n0\n0\n0\nempty\n0,-1,15\n");
    first.script(
        "line n0call\nline 1\nline 9600\nline VHF\nline TAPR\nline 0\nline N\n"
        "key alt-C\nkey S\nkey Enter");
    EXPECT_EQ(runStation(first.s), 0);

    const std::string file = first.dir.read("CFIG403.TAV");
    const std::vector<std::string> lines = fileLines(file);
    const std::vector<std::string> expected = {
        "N0CALL    151200 z151200/0000.00N/00000.00W/NewUser", "COM1:", "TNC", " 0 ", "-1 ", "9600", " 0 ",
        " 38.97 ", " 77.04 ", " 64 ", "null", "RELAY", "", " 0 ", " 0 ", "NONE", " 0 ", " 0 ", "", " 0 ", " 0 ", " 0 ",
        " 30 ", " 600 ", " 0 ", " 0 ", " 0 "};
    EXPECT_EQ(lines, expected);

    TestStation second(o);
    second.configure(file);
    startUp(second.s);  // a question would end the run here: the script is empty
    const ProgramState& st = second.s.st;
    EXPECT_FALSE(st.ownPositionUnset);
    EXPECT_TRUE(st.tncAttached);
    EXPECT_EQ(st.tncPort, "COM1:");
    EXPECT_EQ(st.utcOffset, 0);
    EXPECT_EQ(st.latestList[0].trimmed(), "N0CALL    151200 z151200/TAVR 4.05 on line.");
    // The TNC of the saved configuration was initialised with the TAPR commands for VHF, in order.
    const std::vector<std::string> tapr = {
        "^C", "SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON", "MYCALL N0CALL", "Echo off", "FLow off", "PACLen 128",
        "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0", "UN TAVR via RELAY", "MYA RELAY", "conv"};
    EXPECT_EQ(second.tnc().writtenLines(), tapr);
}

}  // namespace
}  // namespace tavr
