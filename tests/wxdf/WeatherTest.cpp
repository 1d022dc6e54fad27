#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "map/Map.h"
#include "tx/TxShared.h"
#include "wxdf/WxDf.h"
#include "wxdf/WxDfStation.h"

namespace tavr {
namespace {

using test::SecondPort;
using test::WxDfStation;

const std::string kDegree = "\xF8";

// Alt-E and the answers to its seven questions, one line each.
std::string weatherKeys(const std::vector<std::string>& answers) {
    std::string keys = "key alt-E\n";
    for (const std::string& a : answers) keys += "line " + a + "\n";
    return keys;
}

TEST(WeatherReport, TheAnswersMakeTheOwnReportAndItsWeatherLine) {
    struct Case {
        std::vector<std::string> answers;  // direction, speed, temperature, dew point, rain, pressure, conditions
        const char* report;                // the own record from its symbol on
        std::string line;                  // row 1 from column 17
    };
    const Case cases[] = {
        {{"5", "12", "-5", "", "", "", "Clear skies"},
         "_005/012/T -5/WX rept",
         " N0CALL   005:12 MPH  -5" + kDegree + "F        "},
        // The optional fields in the order dew point, pressure, rain, whatever order they were asked in.
        {{"270", "8", "105", "-3", "7", "1013", ""},
         "_270/008/T105/D -3/B013/R07/WX rept",
         " N0CALL   270:08 MPH 105" + kDegree + "F Dp  -3" + kDegree},
        {{"45", "5", "1234", "", "3", "", "Drizzle"},
         "_045/005/T234/R03/WX rept",
         " N0CALL   045:05 MPH 234" + kDegree + "F 03/ in "},
        {{"", "", "-12", "", "", "9", "Hot"},
         "_000/000/T-12/B009/WX rept",
         " N0CALL   000:00 MPH -12" + kDegree + "F        "},
    };
    for (const Case& c : cases) {
        WxDfStation t;
        t.press(weatherKeys(c.answers));
        EXPECT_EQ(t.own(), std::string("N0CALL    151200 z151200/3858.12N/07702.34W") + c.report) << c.report;
        EXPECT_EQ(t.at(1, 17, 34), c.line) << c.report;
        // The conditions are the own beacon, always stamped with "@".
        EXPECT_EQ(withoutTrailingBlanks(t.st.latestList[0].view()), "N0CALL    151200 @151200/" + c.answers[6])
            << c.report;
        EXPECT_EQ(t.st.curPosit, 0);
    }
}

TEST(WeatherReport, ReportAndConditionsGoOutAtTheNextTurn) {
    WxDfStation t;
    t.run(30);  // the start-up reports are out
    const size_t before = t.packets().size();
    t.press(weatherKeys({"5", "12", "-5", "", "", "", "Clear skies"}));
    // The own station is plotted as a weather station on the redrawn map, a disc in light blue.
    LatLon pos;
    ASSERT_TRUE(stationPosition(t.s, 0, pos));
    const float x = projectX(t.s, pos.lon), y = projectY(t.s, pos.lat);
    EXPECT_EQ(t.s.screen().pixel(static_cast<int>(x) + 4, static_cast<int>(y) + 4), 9);
    t.run(6);
    const std::vector<std::string> sent = t.packets();
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_EQ(sent[before], "@151200/Clear skies");
    EXPECT_EQ(sent[before + 1], "z151200/3858.12N/07702.34W_005/012/T -5/WX rept");
}

// The decoded report of a weather station's line: 14 characters and the line feed in front of them that
// ended the line before.
class WeatherStationLines : public ::testing::Test {
protected:
    // The station sends the line three times; the reader takes the last whole one. A new hour starts with it
    // unless it is said to go on.
    void hear(const std::string& line, float gauge, bool newHour = true) {
        t.st.rainGaugeUnit = gauge;
        if (newHour) t.st.rainBaseTaken = false;
        t.send(line + "\r\n" + line + "\r\n" + line + "\r\n");
        readWeatherStation(t.s);
        readChars(t.s, kAuxChannel, charsWaiting(t.s, kAuxChannel));
    }
    WxDfStation t{SecondPort::WeatherStation};
};

TEST_F(WeatherStationLines, HexadecimalFieldsBecomeTheOwnReport) {
    struct Case {
        const char* line;
        float gauge;
        const char* report;
    };
    const Case cases[] = {
        // East at 12 mph, 154 - 56 = 98 F, a counter of 0x0123 = 291 hundredths: 29 tenths.
        {"*40C9A00000123", 100, "_090/012/T098/R00/P029/U-II(auto)"},
        // Direction digit 0 is north, 360; "#" gives km/h: 16 km/h are 10 mph; 56 is 0 F.
        {"#01038AAAA0000", 10, "_360/010/T000/R00/P000/U-II(auto)"},
        {"*FFF00FFFF0064", 0, "_337/255/T-56/None/U-II(auto)"},
        {"*1053300000000", 100, "_022/005/T-05/R00/P000/U-II(auto)"},
        {"#8FFC70000FFFF", 10, "_180/159/T143/R00/P535/U-II(auto)"},
        // Characters that are no hexadecimal digit (lower case too) count as 0.
        {"*Zgg!x----zzzz", 100, "_360/000/T-56/R00/P000/U-II(auto)"},
    };
    for (const Case& c : cases) {
        hear(c.line, c.gauge);
        EXPECT_EQ(t.own(), std::string("N0CALL    151200 z151200/3858.12N/07702.34W") + c.report) << c.line;
    }
}

TEST_F(WeatherStationLines, TheWeatherLineShowsTheReportJustRead) {
    hear("*40C9A00000123", 100);
    EXPECT_EQ(t.at(1, 17, 34), " N0CALL   090:12 MPH 098" + kDegree + "F 00/ in ");
    EXPECT_EQ(t.s.screen().pixel(132, 7), 9);
    hear("*80A6400000123", 100);
    EXPECT_EQ(t.at(1, 17, 34), " N0CALL   180:10 MPH 044" + kDegree + "F 00/ in ");
}

TEST_F(WeatherStationLines, RainOfTheHourCountsFromItsFirstReading) {
    hear("*40C9A00000123", 100);
    hear("*40C9A000001A4", 100, false);
    EXPECT_EQ(t.own(45), "090/012/T098/R13/P042/U-II(auto)");  // 0x1A4 = 420 hundredths, 13 tenths since 29
    // A gauge emptied or run over starts the count of the hour again instead of reporting less than none.
    hear("*40C9A00000014", 100, false);
    EXPECT_EQ(t.own(45), "090/012/T098/R00/P002/U-II(auto)");
    hear("*40C9A00000028", 100, false);
    EXPECT_EQ(t.own(45), "090/012/T098/R02/P004/U-II(auto)");
}

TEST_F(WeatherStationLines, OtherLinesAreShownButNotUsed) {
    const std::string report = "_090/012/T098/R00/P029/U-II(auto)";
    hear("*40C9A00000123", 100);
    struct Case {
        std::string bytes;
        std::string shown;  // row 1 from column 17
    };
    const Case cases[] = {
        {"*40C9A\r\n*40C9A\r\n*40C9A\r\n", "*40C9A"},
        // The station's own 15 characters are one too many with the line feed in front.
        {"\n*40C9A000001234\r\n*40C9A000001234\r\n", "*40C9A000001234"},
        // A flood without a line end: the reader takes what waited when it began and shows as much as fits.
        {std::string(10000, 'A'), std::string(34, 'A')},
        {std::string("\x01\x02\xff\x00\x1b", 5) + std::string(30, '\x7f') + "\r\n\r\n",
         std::string("\x01\x02\xff\x00\x1b", 5) + std::string(29, '\x7f')},
        // Too little for a whole line: the previous report stays, the reader says it was looking.
        {"*40C9A\r\n", "     Getting WX station data"},
    };
    for (const Case& c : cases) {
        t.s.screen().clear();
        t.send(c.bytes);
        readWeatherStation(t.s);
        readChars(t.s, kAuxChannel, charsWaiting(t.s, kAuxChannel));
        EXPECT_EQ(t.own(44), report) << c.shown;
        std::string expected = c.shown;
        expected.resize(34, ' ');
        EXPECT_EQ(t.at(1, 17, 34), expected) << c.shown;
        // A line shown is boxed in light magenta.
        const int box = c.bytes.size() > 19 ? 13 : 0;
        EXPECT_EQ(t.s.screen().pixel(132, 7), box) << c.shown;
        EXPECT_EQ(t.s.screen().pixel(402, 7), box) << c.shown;
    }
}

// A burst read a line at a time keeps what follows the line it took: the last line of one burst, still
// coming in, is completed by the next.
TEST_F(WeatherStationLines, ALineStillComingInIsReadWholeWithTheNextBurst) {
    t.st.rainGaugeUnit = 100;
    t.send("*40C9A00000123\r\n*40C9A00000123\r\n*40C9A0000");
    readWeatherStation(t.s);
    EXPECT_EQ(t.own(45), "090/012/T098/R00/P029/U-II(auto)");
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 11);  // the line feed and ten characters of the third line
    t.send("01A4\r\n*80A64000001A4\r");
    readWeatherStation(t.s);
    EXPECT_EQ(t.own(45), "090/012/T098/R13/P042/U-II(auto)");
    EXPECT_EQ(readChars(t.s, kAuxChannel, 100), "\n*80A64000001A4\r");
}

// Every 2 seconds the station sends a line; the rain gauge counts 0x100, 0x114 and 0x128 hundredths.
std::string rainingStation(double switchTo0x114, double switchTo0x128, double until) {
    std::ostringstream lines;
    for (double at = 0; at <= until; at += 2) {
        const char* counter = at < switchTo0x114 ? "0100" : at < switchTo0x128 ? "0114" : "0128";
        lines << "@" << at << " *40C9A0000" << counter << "\n";
    }
    return lines.str();
}

TEST(WeatherStation, RainCountsFromTheTopOfEachHour) {
    WxDfStation t(SecondPort::WeatherStation, rainingStation(30, 110, 200), "2026-06-15 12:59:00");
    struct Reading {
        float clock;
        std::string rain;
    };
    std::vector<Reading> readings;
    while (t.s.now() < 13 * 3600 + 140) {
        t.run(1);
        const std::string rain = t.st.positList[0].col(57, 66);
        if (readings.empty() || readings.back().rain != rain) readings.push_back({t.s.now(), rain});
    }
    // The default report, then the rain since the first reading of 12:59, then since the first of 13:00.
    ASSERT_EQ(readings.size(), 5u);
    EXPECT_EQ(readings[1].rain, "/R00/P025/");
    EXPECT_LT(readings[1].clock, 13 * 3600);
    EXPECT_EQ(readings[2].rain, "/R02/P027/");
    EXPECT_LT(readings[2].clock, 13 * 3600);
    EXPECT_EQ(readings[3].rain, "/R00/P027/");
    EXPECT_GT(readings[3].clock, 13 * 3600);
    EXPECT_EQ(readings[4].rain, "/R02/P029/");
}

TEST(WeatherStation, ItsReportsGoOutEveryFixedReportPeriod) {
    std::ostringstream lines;
    for (int at = 0; at <= 400; at += 2) lines << "@" << at << " *40C9A00000123\n";
    WxDfStation t(SecondPort::WeatherStation, lines.str());
    t.run(400);
    EXPECT_EQ(t.at(1, 17, 34), " N0CALL   090:12 MPH 098" + kDegree + "F 00/ in ");
    // The transcript of the TNC holds the reports, their stamps renewed for each.
    std::istringstream log(t.dir.read("tnc.log"));
    const std::string sent = " pkt N0CALL>TAVR,RELAY:", report = "/3858.12N/07702.34W_090/012/T098/R00/P029/U-II(auto)";
    std::vector<std::string> stamps;
    for (std::string line; std::getline(log, line);) {
        const size_t at = line.find(sent);
        if (at != std::string::npos && line.ends_with(report)) stamps.push_back(line.substr(at + sent.size(), 7));
    }
    ASSERT_GE(stamps.size(), 3u);
    EXPECT_EQ(stamps.front().substr(0, 5), "z1512");
    EXPECT_LT(stamps.front(), stamps.back());
    std::vector<double> times;
    for (const auto& p : t.tnc().packets())
        if (p.packet.text.ends_with(report)) times.push_back(p.time);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 120) << i;
        EXPECT_LE(times[i] - times[i - 1], 130) << i;
    }
}

// The installed program, headless, with a replayed weather station: the weather line on row 1 and the
// decoded report in the simulated TNC's transcript.
TEST(WeatherStation, AHeadlessRunShowsAndSendsItsReport) {
    test::TempDir dir;
    dir.write("station/CFIG403.TAV", test::configurationWith(SecondPort::WeatherStation));
    std::ostringstream lines;
    for (int at = 0; at <= 140; at += 2) lines << "@" << at << " *40C9A00000123\n";
    dir.write("weather.txt", lines.str());
    dir.write("scenario.txt", "mycall N0CALL\n");
    dir.write("script.txt", "wait 140\ntext " + dir.file("screen.txt") + "\nquit\n");
    const std::string cmd = std::string(TAVR_BINARY) + " --headless --root " + dir.file("station") +
                            " --com1 sim-tnc:" + dir.file("scenario.txt") + " --com2 replay:" + dir.file("weather.txt") +
                            " --tnc-log " + dir.file("tnc.log") + " --script " + dir.file("script.txt") + " >" +
                            dir.file("log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("log");
    std::istringstream screen(dir.read("screen.txt"));
    std::string row1;
    std::getline(screen, row1);
    EXPECT_EQ(row1.substr(16, 35), " N0CALL   090:12 MPH 098\u00B0F 00/ in ") << row1;  // the text file is UTF-8
    const std::string log = dir.read("tnc.log");
    EXPECT_NE(log.find(" pkt N0CALL>TAVR,RELAY:z1512"), std::string::npos) << log;
    EXPECT_NE(log.find("/3858.12N/07702.34W_090/012/T098/R00/P029/U-II(auto)\n"), std::string::npos) << log;
}

TEST(WeatherLine, WeatherServiceReportsHaveTheirOwnForm) {
    WxDfStation t;
    ProgramState& st = t.st;
    st.positCount = 2;
    st.positList[1].assign("KDCA      201530 *201530/3851.  N/ 7702.  W_NWS in WASHINGTON NATIONAL");
    st.positList[2].assign("KIAD      201530 *201450/3851.  N/ 7702.  W_270/015/T072/D055/P123/NWS data");
    showWeatherLine(t.s, 1);
    EXPECT_EQ(t.at(1, 17, 39), " KDCA     WASHINGTON NATIONAL          ");
    // The usual form over it fills its box.
    showWeatherLine(t.s, 2);
    EXPECT_EQ(t.at(1, 17, 39), " KIAD     270:15 MPH 072" + kDegree + "F Dp 055" + kDegree + "     ");
    EXPECT_EQ(t.s.screen().pixel(132, 7), 9);
    EXPECT_EQ(t.s.screen().pixel(402, 7), 9);
    // No line for an entry that is not in the list.
    showWeatherLine(t.s, 3);
    showWeatherLine(t.s, -1);
    EXPECT_EQ(t.at(1, 17, 10), " KIAD     ");
}

TEST(WeatherLine, AltWStepsThroughTheWeatherStations) {
    WxDfStation t;
    ProgramState& st = t.st;
    t.press(weatherKeys({"90", "5", "70", "", "", "", ""}));  // the own station reports weather too
    st.positCount = 3;
    st.positList[1].assign("N0CALL-9  151200 z151200/3859.00N/07701.00W_180/010/T065/WX rept");
    st.positList[2].assign("N0CALL-5  151200 z151200/3859.00N/07703.00W-Home");
    st.positList[3].assign("NOCALL    151200 z151200/3857.00N/07703.00W_045/002/T071/WX rept");
    std::vector<std::pair<int, std::string>> steps;
    for (int i = 0; i < 4; ++i) {
        t.press("key alt-W");
        steps.emplace_back(st.wxCursor, t.at(1, 17, 10));
        EXPECT_EQ(t.row(25), std::string(80, ' '));
        if (st.wxCursor >= 0) {
            EXPECT_EQ(st.hookedPosit, st.wxCursor);
        }
    }
    // From slot 1 at first; after the last one nothing, and then the own station at slot 0.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, " N0CALL-9 "}, {3, " NOCALL   "}, {-1, std::string(10, ' ')}, {0, " N0CALL   "}};
    EXPECT_EQ(steps, expected);
}

}  // namespace
}  // namespace tavr
