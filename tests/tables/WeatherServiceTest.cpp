#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Startup.h"
#include "tables/Tables.h"
#include "tables/TablesFixture.h"

namespace tavr {
namespace {

using test::Tables;

// A line of the positions file: identifier, latitude DDMM, longitude DDDMM (blank-padded as the file
// has them) and the location.
std::string positionLine(std::string id, const std::string& lat, const std::string& lon, const std::string& where) {
    id.resize(5, ' ');
    return id + "  " + lat + " " + lon + "  " + where + "\r\n";
}

// A station with the map cursor and centre at 38.9 N, 77.04 W.
struct NwsStation : Tables {
    explicit NwsStation(float range) {
        st.centreLat = st.cursorLat = 38.9f;
        st.centreLon = st.cursorLon = 77.04f;
        st.cosLat = std::cos(38.9f / 57.296f);
        st.range = range;
    }
};

TEST(WeatherService, PositionsInRangeOfTheCursorJoinBothLists) {
    NwsStation t(32);  // latitude bounds 3836 and 3943, longitude bounds " 7635" and " 7772"
    t.st.positCount = 1;
    t.st.latestCount = 1;
    t.st.whenHeard[1][2] = 5;  // counts of a station that was at the entry before
    t.dir.write("NWSposns.dat", positionLine("KDCA", "3851", " 7702", "WASHINGTON NATIONAL") +
                                    positionLine("KBWI", "3911", " 7640", "BALTIMORE") +
                                    positionLine("EDGE1", "3836", " 7702", "ON THE LOWER BOUND") +
                                    positionLine("EDGE2", "3943", " 7702", "ON THE UPPER BOUND") +
                                    positionLine("ZERO", "3851", "07702", "LEADING ZERO") +
                                    positionLine("WEST", "3851", " 7772", "TOO FAR WEST") +
                                    positionLine("KIAD", "3942", " 7636", "DULLES") + "\r\nshort\r\n");
    t.press("key shift-F6");
    EXPECT_EQ(t.st.positCount, 4);
    EXPECT_EQ(t.st.latestCount, 4);
    EXPECT_EQ(t.posit(2), "KDCA      201530 *201530/3851.  N/ 7702.  W_NWS in WASHINGTON NATIONAL");
    EXPECT_EQ(t.latest(2), "KDCA      201530 *201530/WASHINGTON NATIONAL");
    EXPECT_EQ(t.posit(3), "KBWI      201530 *201530/3911.  N/ 7640.  W_NWS in BALTIMORE");
    EXPECT_EQ(t.posit(4).substr(0, 5), "KIAD ");
    // The blank before a longitude below 100 degrees is no part of the number.
    LatLon kbwi;
    latLonFromRecord(t.st.positList[3].view(), kbwi);
    EXPECT_NEAR(kbwi.lat, 39 + 11 / 60.0, 1e-5);
    EXPECT_NEAR(kbwi.lon, 76 + 40 / 60.0, 1e-5);
    EXPECT_EQ(t.latest(4), "KIAD      201530 *201530/DULLES");
    EXPECT_EQ(t.st.whenHeard[1][2], 0);
    EXPECT_EQ(t.st.range, 32);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    EXPECT_EQ(t.s.screen().pixel(0, 335), 9);  // the box of the loading line
}

TEST(WeatherService, TheStationsAppearOnTheMapAroundTheCursor) {
    test::TestStation t;
    t.configure(test::testConfigurationWith({{8, " 39 "}, {9, " 76.5 "}}));  // the map centred on 39 N 76.5 W
    startUp(t.s);
    t.dir.write("NWSposns.dat", "KBWI   3911  7640  BALTIMORE\r\n");
    t.script("key shift-F6\nkey Space");
    while (!t.pf.script().empty()) dispatchKey(t.s);
    // 0.18 degree north and 0.17 west of the centre, the label three columns right of the symbol.
    EXPECT_EQ(t.at(10, 40, 5), "KBWI ");
    EXPECT_EQ(t.s.screen().pixel(296, 146), 9);  // the weather-station symbol in its colour
}

TEST(WeatherService, TheRangeIsKeptWithinItsLimitsAndFullListsOverwriteTheirLastEntry) {
    NwsStation t(600);  // 256: latitude bounds 3463 and 4316
    t.st.positCount = 79;
    t.st.latestCount = 58;
    t.dir.write("NWSposns.dat", positionLine("NORTH", "4315", " 7702", "IN") + positionLine("FAR", "4316", " 7702", "OUT") +
                                    positionLine("SOUTH", "3464", " 7702", "IN") +
                                    positionLine("LAST", "3900", " 7702", "IN"));
    loadNwsPositions(t.s);
    EXPECT_EQ(t.st.range, 256);
    EXPECT_EQ(t.st.positCount, 80);
    EXPECT_EQ(t.st.latestCount, 60);
    EXPECT_EQ(t.posit(80).substr(0, 5), "LAST ");
    EXPECT_EQ(t.latest(60).substr(0, 5), "LAST ");
    EXPECT_EQ(t.posit(79), "");
    EXPECT_EQ(t.latest(59).substr(0, 5), "NORTH");
    NwsStation small(8);
    small.dir.write("NWSposns.dat", "");
    loadNwsPositions(small.s);
    EXPECT_EQ(small.st.range, 32);
}

TEST(WeatherService, MarksOnTheLastEntryOfAFullListEndWhenItIsOverwritten) {
    NwsStation t(32);
    for (int i = 1; i <= 80; ++i) t.st.positList[i].assign(test::name(i) + "      201530 @201530/3858.00N/07702.00W>");
    t.st.positCount = 80;
    t.st.hooked = true;
    t.st.hookedPosit = 80;
    t.st.trackedPosit = 80;
    t.st.alarmPosit = 79;
    t.dir.write("NWSposns.dat", positionLine("KDCA", "3851", " 7702", "WASHINGTON NATIONAL"));
    loadNwsPositions(t.s);
    EXPECT_EQ(t.posit(80).substr(0, 5), "KDCA ");
    EXPECT_FALSE(t.st.hooked);
    EXPECT_EQ(t.st.hookedPosit, -1);
    EXPECT_EQ(t.st.trackedPosit, -1);
    EXPECT_EQ(t.st.alarmPosit, 79);  // a station still in the list keeps its mark
}

TEST(WeatherService, AMissingFileChangesNothing) {
    NwsStation t(64);
    loadNwsPositions(t.s);
    EXPECT_EQ(t.at(1, 60, 21), "NWSposns.dat-NotFound");
    EXPECT_EQ(t.st.range, 64);
    EXPECT_EQ(t.st.positCount, 0);
    t.press("key alt-N\nline OTHER.TXT");
    EXPECT_EQ(t.at(1, 60, 18), "OTHER.TXT-NotFound");
}

// The PositList of an own station's mobile, three weather-service stations and a station without a
// LatestList entry; the LatestList of two of them and a station with no PositList entry.
struct ReportStation : Tables {
    ReportStation() {
        st.positList[1].assign("N0CALL-9  201530 @201530/3858.00N/07702.00W>mobile");
        const char* ids[] = {"KDCA", "KIAD", "KBWI"};
        for (int i = 0; i < 3; ++i)
            st.positList[2 + i].assign(std::string(ids[i]) + "      201530 *201530/3851.  N/ 7702.  W_NWS in SOMEWHERE AIRPORT");
        st.positCount = 4;
        st.latestList[1].assign("KDCA      201530 *201530/WASHINGTON");
        st.latestList[2].assign("KXYZ      201530 >no position");
        st.latestList[3].assign("KIAD      201530 *201530/DULLES");
        st.latestCount = 3;
    }
};

TEST(WeatherService, ReportsFillTheWeatherOfTheirStations) {
    ReportStation t;
    t.dir.write("NWSDATA.TXT",
                "KDCA SA1450 123/72/55/2715/998\r\n"
                "N0CA SA1451 111/11/11/1111\r\n"  // the mobile comes before the first weather station
                "KXYZ SA1452 takes the last time matched\r\n"
                "KIAD SA1453 987/-5/-12/3608/\r\n");
    t.press("key alt-N\ntext " + t.dir.file("prompt.txt") + "\nline ");
    EXPECT_EQ(t.dir.read("prompt.txt").substr(22 * 81, 54), " Enter filename for NWS data if other than NWSDATA.TXT");
    EXPECT_EQ(t.posit(2), "KDCA      201530 *201450/3851.  N/ 7702.  W_270/015/T072/D055/P123/NWS data");
    EXPECT_EQ(t.posit(1), "N0CALL-9  201530 @201530/3858.00N/07702.00W>mobile");
    EXPECT_EQ(t.latest(1), "KDCA      201530 *201450/ SA123/72/55/2715/998");
    EXPECT_EQ(t.latest(2), "KXYZ      201530 >no1450i SAtakes the last time matched");
    // A wind from the north, temperatures below zero.
    EXPECT_EQ(t.posit(3), "KIAD      201530 *201453/3851.  N/ 7702.  W_360/008/T0-5/D-12/P987/NWS data");
    EXPECT_EQ(t.latest(3), "KIAD      201530 *201453/ SA987/-5/-12/3608/");
    EXPECT_EQ(t.posit(4), "KBWI      201530 *201530/3851.  N/ 7702.  W_NWS in SOMEWHERE AIRPORT");
    EXPECT_EQ(t.row(25), std::string(80, ' '));
}

TEST(WeatherService, ImplausibleOrIncompleteReportsAreMarkedGarbled) {
    struct Case {
        const char* report;  // from character 13 of the line
        bool garbled;
    };
    const Case cases[] = {
        {"123/130/130/3615", false}, {"123/140/55/2715", true}, {"123/72/131/2715", true},
        {"123/72/55/3715", true},    {"123/72/55", true},       {"no fields at all", true},
        {"1/72/55/27", false},
    };
    for (const Case& c : cases) {
        ReportStation t;
        t.st.positList[2].setCol(78, "xyz");
        t.dir.write("MINE.TXT", std::string("KDCA SA1450 ") + c.report + "\r\n");
        t.press("key alt-N\nline MINE.TXT");
        const std::string weather = t.st.positList[2].col(45, 80);
        if (c.garbled) EXPECT_EQ(weather, "NWS Wx garbled..." + std::string(19, ' ')) << c.report;
        else EXPECT_EQ(weather.substr(0, 4), std::string(c.report).substr(std::string(c.report).rfind('/') + 1, 2) + "0/")
            << c.report;
        EXPECT_EQ(t.st.positList[2].col(21, 24), "1450") << c.report;
    }
}

}  // namespace
}  // namespace tavr
