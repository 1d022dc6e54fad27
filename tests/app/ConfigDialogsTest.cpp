/*
 * Drives the configuration dialogue and the first-run questions of a test station with scripted
 * keys, then checks the screen rows, the program state and the files in the station's own
 * directory. A script is queued before the call that reads it, since the dialogues take their
 * answers from it as they run. Where endWithScript is set, a question too many ends the run, and
 * an empty script afterwards shows that no answer was left over. The last test joins both halves:
 * the answers of one station are saved, and a second station starts from that file alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/ConfigDialogs.h"
#include "app/Startup.h"
#include "core/ConfigTestSupport.h"

namespace tavr {
namespace {

using test::expectStart;
using test::fileLines;
using test::kTestConfiguration;
using test::prepare;
using test::TestOptions;
using test::TestStation;

// Saves through the alt-C dialog, answering the extension question.
void save(TestStation& t, const std::string& extension = "") {
    // The S picks saving and the line answers the extension question after it; with an empty
    // extension the line is a bare Enter, which leaves the name at .TAV.
    t.script("key S\nline " + extension);
    saveOrDeleteConfiguration(t.s);
}

// Each extension is followed both ways: saved under its name by one station, then read by another
// that is given the matching switch.
TEST(ConfigFile, ExtensionAnswerChoosesTheFile) {
    struct Case {
        const char* answer;
        const char* name;  // as the station shows it
        const char* file;  // as it is on disk
        const char* tail;  // the command-line switch that reads it back
    };
    // A leading slash is dropped, more than three characters are cut (MOBILE gives MOB) and the
    // case is kept. The name in the program state is filled with blanks to three characters, so
    // "x" stands there as "x  ", while the file on disk has no blanks.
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
        // This is the value looked for after reading back, to show that the settings came from the
        // saved file.
        t.s.st.tncPort = "COM1:";
        save(t, c.answer);
        EXPECT_EQ(t.s.st.configFileName, c.name);
        EXPECT_TRUE(t.dir.exists(c.file)) << c.answer;
        // The width is 24 for the words before the name, the name itself and 10 for "...  DONE!",
        // so 46 columns for the 12 characters of \CFIG403.TAV.
        EXPECT_EQ(t.at(23, 1, 24 + std::string(c.name).size() + 10),
                  "Saving Configuration to " + std::string(c.name) + "...  DONE!");

        TestStation next(TestOptions{.commandTail = c.tail});
        // The contents first go to CFIG403.TAV and are then moved to the name under test, so that
        // for another extension no .TAV file is left to be read in its place. For .TAV itself the
        // move is onto the same name and changes nothing.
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
    // The text line stands between the two keys, so the screen is written out while the extension
    // question waits; the Enter then accepts TAV.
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
    // Both lines of the explanation are 74 characters long and need 6 blanks. Without them row 24
    // would keep six bars, and row 25 the "full." of the old monitor line in columns 75 to 79.
    EXPECT_EQ(rows[23], you + std::string(80 - you.size(), ' '));
    EXPECT_EQ(rows[24], invoke + std::string(80 - invoke.size(), ' '));
    EXPECT_EQ(t.s.st.viewMode, View::Map);
    EXPECT_EQ(t.s.st.curPosit, 0);
}


// Deletes twice, first with a small d and the file there, then with a capital D and the file gone.
TEST(ConfigFile, DeleteDialog) {
    TestStation t;
    t.configure();
    prepare(t);
    // A callsign is set so that its blanking by the deletion can be seen; the field is nine
    // characters wide.
    t.s.st.myCall.assign("N0CALL");
    t.script("key d");
    saveOrDeleteConfiguration(t.s);
    EXPECT_FALSE(t.dir.exists("CFIG403.TAV"));
    EXPECT_EQ(t.s.st.myCall.str(), "         ");
    expectStart(t.row(23), " \\CFIG403.TAV has been deleted.  Quit and RESTART program to reconfigure. ");

    // A file that is not there: the error handler says so, and the deletion is still confirmed.
    t.script("key D");
    saveOrDeleteConfiguration(t.s);
    // The name of 12 characters and "-NotFound" of 9 fill columns 60 to 80, up to the right edge
    // of row 1.
    EXPECT_EQ(t.at(1, 60, 21), "\\CFIG403.TAV-NotFound");
    EXPECT_EQ(t.at(23, 2, 30), "\\CFIG403.TAV has been deleted.");
}


TEST(ConfigFile, DialogDoesNothingForAnyOtherAnswer) {
    // Another letter, a bare Enter and no key at all must each leave the file, the callsign and
    // the question on the screen as they were.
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


TEST(ConfigFile, StartUpWithABrokenFileAsksTheFirstRunQuestions) {
    TestOptions o;
    o.endWithScript = true;
    TestStation t(o);
    // The first 40 characters break off inside the configuration, so reading it fails although the
    // file exists.
    const std::string broken = kTestConfiguration.substr(0, 40);
    t.configure(broken);
    t.script("line N0CALL\nline n\nline 0\nline");
    startUp(t.s);
    EXPECT_TRUE(t.s.st.ownPositionUnset);
    EXPECT_EQ(t.s.st.positList[0].trimmed(), "N0CALL    151200 z151200/0000.00N/00000.00W/NewUser");
    // Answering the questions does not write the file: the broken one stays until the operator
    // saves.
    EXPECT_EQ(t.dir.read("CFIG403.TAV"), broken);
    EXPECT_TRUE(t.pf.script().empty());
}


// One run through the questions: the name marks a failure, the answers are script lines in the
// order asked, and the check looks at the state they leave. Which questions come depends on
// earlier answers, so the number of lines differs from case to case.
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
             EXPECT_EQ(st.viewMode, View::Map);
             EXPECT_FALSE(st.auxActive);
         }},
        {"no TNC, GPS on COM2", "line n0call-12\nline n\nline -8\nline 2\nline g\nline\nline\nline",
         [](const ProgramState& st) {
             // Small letters become capitals, and these nine characters fill the field without a
             // blank.
             EXPECT_EQ(st.myCall.str(), "N0CALL-12");
             EXPECT_FALSE(st.tncAttached);
             EXPECT_EQ(st.tncPort, "NONE");
             EXPECT_FALSE(st.transmitEnabled);
             EXPECT_EQ(st.utcOffset, -8);
             EXPECT_EQ(st.auxPort, "COM2:");
             EXPECT_TRUE(st.gpsMode);
             EXPECT_EQ(st.auxBaud, "4800");
             EXPECT_EQ(st.fixedReportPeriod, 300);
             // The time stamp carries @ here, with an offset of -8, where the cases with an offset
             // of 0 have z.
             EXPECT_EQ(st.positList[0].trimmed(), "N0CALL-12 151200 @151200/0000.00N/00000.00W/NewUser");
         }},
        {"AEA on HF, COM2, weather station",
         "line NOCALL\nline 2\nline 1200\nline hf\nline aea\nline abc\nline 12\nline 1\nline W\nline 100\n"
         "line 3\nline",
         [](const ProgramState& st) {
             EXPECT_EQ(st.tncPort, "COM2:");
             EXPECT_EQ(st.tncBaud, "1200");
             EXPECT_TRUE(st.hfMode);
             // On HF the path starts as NONE, where the VHF default is RELAY.
             EXPECT_EQ(st.unprotoPath, "NONE");
             EXPECT_TRUE(st.tncIsAea);
             EXPECT_EQ(st.utcOffset, -5);  // 12 is out of range
             // The TNC has COM2 here, so answering 1 for the second port is no conflict.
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
             // The port name is kept after a conflict, but no device mode comes on, and the script
             // ends here because the questions about a device are not asked.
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

// Only 100 and 10 are taken as the gauge's unit; any other answer here gives 0, with which the
// weather report says "/None" for rain. The unit divides the count: 25 makes 2 tenths with 100 and
// 25 tenths with 10.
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
    // A dumped row is 80 characters and a line end, so row 23 starts at 22 * 81 = 1782.
    EXPECT_EQ(screen.substr(22 * 81, 36), " Enter your  CALLSIGN or USERID ?   ");
    EXPECT_EQ(t.s.screen().pixel(300, 0), 14);  // its corner lies under the cursor readout drawn after
    // Text rows are 14 pixels high, so 21 * 14 = 294 is where row 22 begins, just above the
    // question.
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
    // Numbers are written with a blank on each side, and a minus sign takes the place of the first
    // blank, as in "-1 ". The coordinates are those of the map list, but 64 follows them where the
    // list has 100.
    const std::vector<std::string> expected = {
        "N0CALL    151200 z151200/0000.00N/00000.00W/NewUser", "COM1:", "TNC", " 0 ", "-1 ", "9600", " 0 ",
        " 38.97 ", " 77.04 ", " 64 ", "null", "RELAY", "", " 0 ", " 0 ", "NONE", " 0 ", " 0 ", "", " 0 ", " 0 ", " 0 ",
        " 30 ", " 600 ", " 0 ", " 0 ", " 0 "};
    EXPECT_EQ(lines, expected);

    // Nothing passes from the first station to this one but the text of the file.
    TestStation second(o);
    second.configure(file);
    startUp(second.s);  // a question would end the run here: the script is empty
    const ProgramState& st = second.s.st;
    // The saved position is still all zeros, yet a record read from a file counts as set, so this
    // start does not treat the station as new.
    EXPECT_FALSE(st.ownPositionUnset);
    EXPECT_TRUE(st.tncAttached);
    EXPECT_EQ(st.tncPort, "COM1:");
    EXPECT_EQ(st.utcOffset, 0);
    EXPECT_EQ(st.latestList[0].trimmed(), "N0CALL    151200 z151200/TAVR 4.05 on line.");
    // The TNC of the saved configuration was initialised with the TAPR commands for VHF, in order.
    const std::vector<std::string> tapr = {
        "^C", "SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON", "MYCALL N0CALL", "Echo off", "FLow off", "PACLen 128",
        "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0", "UN TAVR via RELAY", "MYA RELAY", "conv"};
    // The whole list is compared, so a command added, lost or moved fails the test; the callsign
    // and RELAY in it come from the saved file.
    EXPECT_EQ(second.tnc().writtenLines(), tapr);
}

}  // namespace
}  // namespace tavr
