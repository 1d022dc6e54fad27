#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/ClockTexts.h"
#include "geo/Geo.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

TEST(PositionText, MinutesAreCutNeverRounded) {
    struct Case {
        float minutes;
        const char* text;
    };
    for (const Case& c : {Case{15.25f, "15.25"}, {7.5f, "07.5 "}, {30, "30   "}, {0.25f, "00.25"}, {0.05f, "00.05"},
                          {15.123456f, "15.12"}, {15.129f, "15.12"}, {59.996f, "59.99"}, {0, "00   "},
                          {59.9999999f, "60   "}, {1e-9f, "00.00"}})
        EXPECT_EQ(minutesText(c.minutes), c.text) << c.minutes;
}

TEST(PositionText, LatitudeAndLongitudeTexts) {
    struct Case {
        float lat, lon;
        const char *latText, *lonText;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{38.5f, 76.25f, "3830   N", "07615   W"},
             {-33.875f, -151.2f, "3352.5 S", "15111.99E"},  // 151.2 in single precision is a little less
             {-38.0f, 0, "3800   S", "00000   W"},
             {38.25215f, 77.0f, "3815.12N", "07700   W"},  // 15.129 minutes: cut to .12
             {std::nextafter(1.0f, 0.0f), 0, "0060   N", "00000   W"},  // minutes whose text rounds to 60
             {0, -0.0f, "0000   N", "00000   W"},
             // Numbers no text can hold still give texts of the right width.
             {nan, std::numeric_limits<float>::infinity(), "0000   N", "00000   W"},
             {1e10f, -5000, "9959.99N", "99959.99E"},
         }) {
        const LatLonText t = formatLatLon(c.lat, c.lon);
        EXPECT_EQ(t.lat.str(), c.latText) << c.lat;
        EXPECT_EQ(t.lon.str(), c.lonText) << c.lon;
    }
}

TEST(PositionText, ReadingARecord) {
    struct Case {
        const char* record;
        float lat, lon;  // lat 12.5 when the record leaves it alone
    };
    for (const Case& c : {
             Case{"N0CALL    201530 @201530/3858.12N/07702.34W>mobile", 38.9686667f, 77.039f},
             {"N0CALL    201530 @201530/3352.50S\\15112.00E_", -33.875f, -151.2f},
             {"N0CALL    201530 @201530/3352.50s/15112.00e_", -33.875f, -151.2f},
             {"N0CALL    201530 [FM18]  3829   N/07724   W", 38.4833333f, 77.4f},   // whole minutes
             {"N0CALL    201530 [FM18lv]3854.2 N/07704.3 W", 38.9033333f, 77.0716667f},
             {"N0CALL    201530 @201530/3858.12X/07702.34 >", 12.5f, 77.039f},   // no hemisphere letter
             {"N0CALL    201530 @201530/AB58.12N/07702.34W>", 58.12f / 60, 77.039f},  // no digits: 0
             // A weather-service station: blank-padded longitude degrees, whole minutes.
             {"KBWI      201530 *201530/3911.  N/ 7640.  W_NWS in BALTIMORE", 39.1833333f, 76.6666667f},
             {"N0CALL", 12.5f, 0},
             {"", 12.5f, 0},
         }) {
        LatLon p{12.5f, 99};
        latLonFromRecord(c.record, p);
        EXPECT_NEAR(p.lat, c.lat, 1e-5) << c.record;
        EXPECT_NEAR(p.lon, c.lon, 1e-5) << c.record;
    }
}

TEST(PositionText, WrittenPositionsReadBackToTheHundredthOfAMinute) {
    for (float lat : {0.0f, 38.9686f, -12.3456f, 89.99f})
        for (float lon : {0.0f, 77.039f, -151.2f, 179.99f}) {
            const LatLonText t = formatLatLon(lat, lon);
            const std::string rec = std::string(25, ' ') + t.lat.str() + "/" + t.lon.str();
            LatLon p;
            latLonFromRecord(rec, p);
            EXPECT_NEAR(p.lat, lat, 0.01 / 60 + 2e-5) << rec;
            EXPECT_NEAR(p.lon, lon, 0.01 / 60 + 1e-5) << rec;
        }
}

// The minutes text of a position given to the hundredth, in its written form: "58.12", "58.1 ", "58   ".
std::string minutesOf(int hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d", hundredths / 100, hundredths % 100);
    std::string m = text;
    while (m.back() == '0' && m.size() > 3) m.pop_back();
    if (m.back() == '.') m.pop_back();
    m.resize(5, ' ');
    return m;
}

// A position read from a record and written again (the cursor readout of a hooked station, an object
// placed on it) reads as it did, to the last hundredth of a minute.
TEST(PositionText, ReadPositionsAreWrittenAgainAsTheyWere) {
    char record[96];
    for (const int degrees : {0, 7, 38, 89})
        for (int h = 0; h < 6000; h += degrees == 38 && h >= 5500 ? 1 : 11)  // every one around the test stations
            for (const char ns : {'N', 'S'}) {
                if (degrees == 0 && h == 0 && ns == 'S') continue;  // nought is north and west
                std::snprintf(record, sizeof record, "%25s%02d%02d.%02d%c/%03d%02d.%02d%c", "", degrees, h / 100, h % 100,
                              ns, degrees * 2, h / 100, h % 100, ns == 'N' ? 'W' : 'E');
                LatLon p;
                latLonFromRecord(record, p);
                const LatLonText t = formatLatLon(p.lat, p.lon);
                char deg[16];
                std::snprintf(deg, sizeof deg, "%02d", degrees);
                ASSERT_EQ(t.lat.str(), deg + minutesOf(h) + ns) << record;
                std::snprintf(deg, sizeof deg, "%03d", degrees * 2);
                ASSERT_EQ(t.lon.str(), deg + minutesOf(h) + (ns == 'N' ? 'W' : 'E')) << record;
            }
}

TEST(GridSquare, ReportsGivePositionsWithTheirAmbiguity) {
    struct Case {
        const char *report, *callsign, *pair, *comment;
        int radius;
    };
    const char* square = "Grid SQ rept (not shown below 128 mi)";
    const char* subsquare = "?Grid SQ rept (not shown below 8 mi)";
    for (const Case& c : {
             Case{"[FM18]", "NOCALL   ", "/3829   N/07724   W", square, 128},
             {"[FM18lv]", "NOCALL   ", "/3854.2 N/07704.3 W", subsquare, 8},
             {"@FM18]on the road", "NOCALL   ", "/3829   N/07724   W", square, 128},
             {"[FM18]v]", "NOCALL   ", "/3829   N/07724   W", square, 128},   // "]" at 6 wins
             {"[FM18lv]", "N0CALL-9 ", "/3853.5 N/07704.3 W", subsquare, 8},  // spread by the callsign to 53.5
             {"[FM18lv]", "NOCALL", "/3854.2 N/07704.3 W", subsquare, 8},     // short callsigns are padded
             {"[AA00]", "NOCALL   ", "/8930   S/17924   W", square, 128},
             {"[RR99xx]", "NOCALL   ", "/8959.2 N/17955.6 E", subsquare, 8},
             {"[FM18lv", "NOCALL   ", "/3800   N/07800   W", "as before", 5},  // no "]": the corner only
         }) {
        GridPosition g;
        g.comment = "as before";
        g.radius = 5;
        gridToPosition(c.report, c.callsign, g);
        EXPECT_EQ(g.pair.str(), c.pair) << c.report << " " << c.callsign;
        EXPECT_EQ(g.comment, c.comment) << c.report;
        EXPECT_EQ(g.radius, c.radius) << c.report;
    }
}

TEST(GridSquare, AnyTextGivesAPairOfTheRightShape) {
    for (const std::string& report : {std::string(), std::string("["), std::string("[\xff\xfe\x80\x01]"),
                                     std::string("[zz\0\0]", 7), std::string(300, ']')}) {
        GridPosition g;
        gridToPosition(report, std::string("\xff\0", 2), g);
        const std::string pair = g.pair.str();
        ASSERT_EQ(pair.size(), 19u);
        EXPECT_EQ(pair[0], '/');
        EXPECT_EQ(pair[9], '/');
        EXPECT_TRUE(pair[8] == 'N' || pair[8] == 'S') << pair;
        EXPECT_TRUE(pair[18] == 'W' || pair[18] == 'E') << pair;
    }
}

TEST(GridSquare, LocatorsOfPositions) {
    struct Case {
        float lat, lon;
        const char* grid;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{38.9f, 77.05f, "FM18lv"}, {-33.875f, -151.2f, "QF56od"}, {-90, 180, "AA00aa"},
                          {89.999f, -179.999f, "RR99xx"}, {0, 0, "JJ00aa"}, {51.5f, 0.1f, "IO91wm"},
                          // Beyond the globe: the nearest locator.
                          {95, -200, "RR99xx"}, {nan, nan, "AA00aa"}})
        EXPECT_EQ(positionToGrid(c.lat, c.lon), c.grid) << c.lat << " " << c.lon;
}

TEST(GridSquare, ALocatorReadBackLiesInItsSubsquare) {
    for (const char* grid : {"FM18lv", "JO62qm", "QF56od", "AA00aa", "RR99xx"}) {
        GridPosition g;
        gridToPosition(std::string("[") + grid + "]", "N0CALL   ", g);
        EXPECT_EQ(g.radius, 8);
        // The pair lost its last decimals; the subsquare spans 5 by 2.5 minutes, so the spread stays in it.
        const std::string rec = std::string(24, ' ') + g.pair.str();
        LatLon p;
        latLonFromRecord(rec, p);
        EXPECT_EQ(positionToGrid(p.lat, p.lon), grid) << g.pair.str();
    }
}

TEST(ReportAge, HoursSinceTheStampOfAReport) {
    struct Case {
        const char* clock;
        const char* stamp;
        float utcOffset, age;
    };
    for (const Case& c : {
             Case{"2026-06-20 19:00:00", "z202330", -5, 0.5f},   // UTC brought to local time
             {"2026-06-20 19:00:00", "Z202330", -5, 0.5f},
             {"2026-06-01 01:00:00", "@312300", -5, 2},          // the previous month
             {"2026-06-20 19:00:00", "@201900", 0, 0},
             {"2026-06-20 19:00:00", "@201903", -5, 0.05f},      // a little ahead of the clock
             {"2026-06-20 19:00:00", "@201910", -5, 48},         // further ahead: a month old
             {"2026-06-20 19:00:00", "@181000", -5, 48},         // older than two days
             {"2026-06-20 19:00:00", "@201830", -5, 0.5f},
             {"2026-06-20 19:00:00", "!******", -5, 48},         // no time stamp
             {"2026-06-20 19:00:00", "", -5, 48},
             {"2026-06-20 19:00:00", "@990000", -5, 0},          // nonsense ahead of any month
         }) {
        test::TestOptions o;
        o.clock = c.clock;
        test::TestStation t(o);
        renewClockTexts(t.s);
        t.s.st.utcOffset = c.utcOffset;
        EXPECT_NEAR(reportAgeHours(t.s, c.stamp), c.age, 1e-4) << c.stamp << " at " << c.clock;
    }
}

}  // namespace
}  // namespace tavr
