// Stations on the map: colours by report type and age, dead reckoning, course vectors, bearing lines,
// callsigns and the filters.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"
#include "tables/Tables.h"

namespace tavr::test {
namespace {

// A PositRecord: callsign, time heard, type flag and report time, position, symbol code and the rest
// from column 45.
std::string posit(const char* call, const char* heard, const char* stamp, const char* lat, const char* lon,
                  char code, const char* rest = "") {
    char text[96];
    std::snprintf(text, sizeof text, "%-9s %s %s/%s/%s%c%s", call, heard, stamp, lat, lon, code, rest);
    return text;
}

// The station at the centre of the test map (38.5 N, 77 W), heard now.
std::string atCentre(const char* stamp, char code, const char* rest = "", const char* heard = "151200") {
    return posit("N0CALL-9", heard, stamp, "3830.00N", "07700.00W", code, rest);
}

// The empty test map at range 16 (625 pixels a degree), the clock at noon on the 15th, UTC 5 hours ahead.
struct Plotting : ::testing::Test {
    static TestOptions options() {
        TestOptions o = noShippedData();
        o.clock = "2026-06-15 12:00:00";
        return o;
    }
    // Entry 1 (and more) of the PositList; the own station has no position.
    void stations(const std::vector<std::string>& records) {
        for (size_t i = 0; i < records.size(); ++i) t.s.st.positList[i + 1].assign(records[i]);
        t.s.st.positCount = static_cast<int>(records.size());
    }
    void show(float range = 16) {
        t.s.st.positList[0].assign(posit("N0CALL", "151200", "@151200", "0000.00N", "00000.00W", '>'));
        showTestMap(t, testMap(1000, "0,-1,15\n"), range);
    }
    uint8_t px(int x, int y) { return t.s.screen().pixel(x, y); }
    TestStation t{options()};
};

TEST_F(Plotting, ColoursByReportTypeAndAgeInTheirOrder) {
    struct Case {
        std::string record;
        bool dateFormat;
        int colour;
    };
    const Case cases[] = {
        {atCentre("/151200", '['), false, 12},
        {atCentre("@151200", '['), false, 15},
        {atCentre("!151200", '['), false, 15},
        {atCentre("z151200", '['), false, 15},
        {atCentre("Z151200", '['), false, 12},
        {atCentre("*151200", '['), false, 13},
        {atCentre("[151200", '['), false, 15},
        {atCentre("[151200", '['), true, 7},
        {atCentre("*151200", '[', "wide digi"), false, 10},
        {atCentre("*151200", '_', "WIDE"), false, 9},
        {atCentre("!151200", '[', "", "150900"), false, 7},  // heard 3 hours ago: stale
        {atCentre("+151200", '[', "", "150900"), false, 14},  // an own object, whatever its age
        {atCentre("!151200", '[', "", "141300"), false, 7},  // a day ago
    };
    for (const Case& c : cases) {
        t.s.st.dateFormatSwitch = c.dateFormat;
        stations({c.record});
        show();
        // The right edge of the box of "[", or inside the filled circle of "_".
        EXPECT_EQ(px(326, 178), c.colour) << c.record;
    }
}

TEST_F(Plotting, AKilledObjectIsItsDotAloneWithoutLabel) {
    stations({atCentre("-151200", '[')});
    show();
    EXPECT_EQ(px(324, 178), 0);
    EXPECT_EQ(px(321, 175), 15);
    EXPECT_EQ(t.at(12, 43, 8), "        ");
    stations({atCentre("+151200", '[')});
    show();
    EXPECT_EQ(t.at(12, 43, 8), "N0CALL-9");  // three columns right of the symbol
}

TEST_F(Plotting, DeadReckoningGoesAtMostFourRangesAlongTheCourse) {
    // 30 miles south of the centre, 60 knots due north, reported an hour ago: at range 8 the station is
    // drawn 32 miles on, 2 miles north of the centre (y = 175 - 2/60 x 1250 = 133.3), not 60 miles on.
    stations({posit("N0CALL-9", "151200", "@151100", "3800.00N", "07700.00W", '>', "360/060/")});
    show(8);
    EXPECT_EQ(px(325, 134), 11);  // the vehicle's body, in the dead-reckoned colour
    EXPECT_EQ(px(320, 250), 7);   // the line from the reported position below the screen
    EXPECT_EQ(px(320, 110), 15);  // the course vector: ln(62) x 9 = 37 pixels up
    EXPECT_EQ(t.at(10, 43, 8), "N0CALL-9");
    // Without dead reckoning the station stays where it reported, off the screen.
    t.s.st.deadReckoning = false;
    showMap(t.s);
    EXPECT_EQ(px(325, 134), 0);
    EXPECT_EQ(px(320, 250), 0);
}

TEST_F(Plotting, DeadReckoningMarksTheReportedPosition) {
    // Due east at 10 knots for 2 hours at range 64: 20 miles on, 0.4259 degree east (x = 320 + 71.4).
    stations({posit("N0CALL-9", "151200", "@151000", "3830.00N", "07700.00W", '>', "090/010/")});
    show(64);
    EXPECT_EQ(px(320, 173), 15);  // the circle of radius 3 at the reported position
    EXPECT_EQ(px(350, 175), 7);
    EXPECT_EQ(px(396, 176), 11);
    // A weather station does not move.
    stations({posit("N0CALL-9", "151200", "@151000", "3830.00N", "07700.00W", '_', "090/010/")});
    show(64);
    EXPECT_EQ(px(350, 175), 0);
    EXPECT_EQ(px(324, 176), 9);
}

TEST_F(Plotting, AReportWithoutItsOwnTimeIsDeadReckonedFromWhenItWasHeard) {
    // Heard two hours ago at 10 knots due east: 20 miles on at range 64, as if it carried that time.
    stations({posit("N0CALL-9", "151000", "!******", "3830.00N", "07700.00W", '>', "090/010/")});
    show(64);
    EXPECT_EQ(px(320, 173), 15);
    EXPECT_EQ(px(350, 175), 7);
    EXPECT_EQ(px(396, 176), 11);
    // Heard now, it is where it reported, not four ranges on.
    stations({posit("N0CALL-9", "151200", "!******", "3830.00N", "07700.00W", '>', "090/010/")});
    show(64);
    EXPECT_EQ(px(325, 176), 11);  // the vehicle's body, dead-reckoned by nothing
    EXPECT_EQ(px(396, 176), 0);
    EXPECT_EQ(t.at(12, 43, 8), "N0CALL-9");
}

TEST_F(Plotting, AStationIsDrawnWithThePictureOfItsSymbolTable) {
    // "O" is fog in the primary table, a balloon (the aircraft's picture) in the alternate one.
    std::string record = atCentre("!******", 'O');
    stations({record});
    show();
    EXPECT_EQ(px(370, 175), 15);  // the right edge of the fog's box
    EXPECT_EQ(px(320, 168), 0);
    record[33] = '\\';
    stations({record});
    show();
    EXPECT_EQ(px(370, 175), 0);
    EXPECT_EQ(px(320, 168), 15);  // the aircraft's fuselage
}

TEST_F(Plotting, CourseVectorsByCourseAndSpeed) {
    struct Case {
        const char* rest;
        bool heading;
        int end;  // the last x of the vector along row 175, 0 for none
    };
    const Case cases[] = {
        {"090/010/", true, 349},  // ln(12) x 9 / cos(38.5) = 28.6 pixels
        {"090/000/", true, 328},  // the stub of a station standing still: ln(2) x 9 / cos(38.5)
        {"090/010/", false, 0},
        {"000/010/", true, 0},
        {"%%%/010/", true, 0},
    };
    t.s.st.deadReckoning = false;
    for (const Case& c : cases) {
        t.s.st.features.heading = c.heading;
        stations({atCentre("*151200", '/', c.rest)});
        show();
        int last = 0;
        for (int x = 325; x < 400; ++x)
            if (px(x, 175) == 15) last = x;
        EXPECT_EQ(last, c.end) << c.rest;
    }
}

TEST_F(Plotting, BearingLinesByQuality) {
    struct Case {
        const char* rest;
        int lit;  // of the 304 pixels east of the symbol (x = 336..639)
    };
    const Case cases[] = {
        {"000/000/090/908", 304},  // quality 8: solid
        {"000/000/090/903", 114},  // quality 3: pattern 63, six pixels in sixteen
        {"000/000/090/901", 38},   // quality 1: pattern 3
        {"000/000/090/909", 38},   // no such quality: the faintest line
        {"000/000/090/900", 0},    // quality 0: an invisible line
        {"000/000/000/908", 0},    // no bearing
        {"000/000/090/000", 0},
    };
    for (const Case& c : cases) {
        stations({atCentre("*151200", '\\', c.rest)});
        show();
        EXPECT_EQ(colourCount(t.s.screen(), 14, 336, 175, 639, 175), c.lit) << c.rest;
    }
    // X switches the lines off, and back on over the present screen.
    stations({atCentre("*151200", '\\', "000/000/090/908")});
    show();
    t.script("type X");
    dispatchKey(t.s);
    EXPECT_FALSE(t.s.st.dfDisplay);
    showMap(t.s);
    EXPECT_EQ(colourCount(t.s.screen(), 14, 336, 175, 639, 175), 0);
    t.script("type X");
    dispatchKey(t.s);
    EXPECT_EQ(colourCount(t.s.screen(), 14, 336, 175, 639, 175), 304);
}

TEST_F(Plotting, CallsignsClearOfTheScreenEdges) {
    // 0.41742 degree east of the centre is x = 600: room for two characters; 0.4733 is x = 637: none.
    stations({posit("N0CALL-9", "151200", "*151200", "3830.00N", "07634.95W", '/'),
              posit("N0CALL-7", "151200", "*151200", "3800.00N", "07631.60W", '/')});
    show();
    EXPECT_EQ(t.at(12, 78, 3), "N0 ");
    EXPECT_EQ(t.row(23).find("N0"), std::string::npos);
    // Grid-square positions get no callsign zoomed in; the others do.
    struct Case {
        char code;
        float range;
        bool label;
    };
    for (const Case& c : {Case{'?', 4, false}, Case{'?', 8, true}, Case{'G', 64, false}, Case{'G', 128, true}}) {
        stations({atCentre("[151200", c.code)});
        show(c.range);
        EXPECT_EQ(t.at(12, 43, 8) == "N0CALL-9", c.label) << c.code << c.range;
    }
}

TEST_F(Plotting, MarkedStationsAndOneSymbol) {
    stations({posit("N0CALL-1", "151200", "*151200", "3835.00N", "07700.00W", '/'),
              posit("N0CALL-2", "151200", "*151200", "3830.00N", "07700.00W", '['),
              posit("N0CALL-3", "151200", "*151200", "3825.00N", "07700.00W", '[')});
    t.s.st.positMarks[1] = true;
    t.s.st.justSymbol = "[";
    show();
    // "#": the marked station and those of the chosen symbol.
    t.script("type #");
    dispatchKey(t.s);
    EXPECT_FALSE(t.s.st.showAllStations);
    EXPECT_EQ(t.at(1, 18, 27), "Displaying Just     Symbols");
    EXPECT_EQ(px(320, 123), 13);  // N0CALL-1's circle, 5 minutes north
    EXPECT_EQ(px(324, 178), 13);
    EXPECT_EQ(t.at(9, 43, 8), "N0CALL-1");
    // Any later redraw keeps that filter.
    showMap(t.s);
    t.s.st.justSymbol = "/";
    t.s.st.positMarks[1] = false;
    showMap(t.s);
    EXPECT_EQ(px(324, 178), 0);
    EXPECT_EQ(px(320, 123), 13);
    // "*": every station, but only the marked ones labelled.
    t.s.st.positMarks[3] = true;
    t.script("type *");
    dispatchKey(t.s);
    EXPECT_EQ(px(324, 178), 13);
    EXPECT_EQ(t.at(12, 43, 8), "        ");
    EXPECT_EQ(t.at(16, 43, 8), "N0CALL-3");
    // The space bar lifts the filter.
    t.script("key Space");
    dispatchKey(t.s);
    EXPECT_TRUE(t.s.st.showAllStations);
    EXPECT_EQ(t.at(12, 43, 8), "N0CALL-2");
    EXPECT_EQ(t.at(1, 18, 27), std::string(27, ' '));
}

TEST_F(Plotting, AfterJOldStationsKeepTheirSymbolsButLoseTheirCalls) {
    stations({atCentre("*150900", '[')});  // reported 3 hours ago, heard now
    show();
    t.s.st.lastKey = "J";
    showMap(t.s);
    EXPECT_EQ(px(324, 178), 13);
    EXPECT_EQ(t.at(12, 43, 8), "        ");
}

TEST_F(Plotting, CtrlDRedrawsWithoutDeadReckoning) {
    stations({posit("N0CALL-9", "151200", "@151000", "3830.00N", "07700.00W", '>', "090/010/")});
    show(64);
    t.script("key ctrl-D");
    dispatchKey(t.s);
    EXPECT_FALSE(t.s.st.deadReckoning);
    // Drawn again at its reported position, in its own colour; the dead-reckoned picture is gone.
    EXPECT_EQ(px(325, 176), 15);
    EXPECT_EQ(px(396, 176), 0);
}

// A mobile heard again somewhere else is one station on the map: where it was, the map and the stations
// under it show again, as if the map had been drawn anew.
TEST_F(Plotting, AStationThatMovesLeavesNothingBehind) {
    stations({posit("N0CALL-5", "151200", "@151200", "3830.00N", "07700.00W", '['),
              posit("N0CALL-9", "151200", "@151130", "3830.01N", "07659.99W", '>', "090/010/")});
    t.s.st.curLatest = -1;
    show(16);
    const std::vector<std::pair<const char*, const char*>> moves = {
        {"3830.40N", "07659.50W"}, {"3829.80N", "07658.90W"}, {"3830.05N", "07700.02W"}};
    for (const auto& [lat, lon] : moves) {
        PositRecord rec;
        rec.assign(posit("N0CALL-9", "151200", "@151130", lat, lon, '>', "090/010/"));
        t.s.st.curPosit = 2;
        const int tracked = t.s.st.trackCount;  // the map's "Track Memory" line shows it as when drawn
        commitPosit(t.s, rec);
        const std::vector<uint8_t> moved = t.s.screen().pixels();
        const std::string text = textGridDump(t.s.screen());
        t.s.st.trackCount = tracked;
        selectMap(t.s);
        EXPECT_EQ(moved, t.s.screen().pixels()) << lat << " " << lon;
        EXPECT_EQ(text, textGridDump(t.s.screen()));
        size_t labels = 0;
        for (size_t at = text.find("N0CALL-9"); at != std::string::npos; at = text.find("N0CALL-9", at + 1)) ++labels;
        EXPECT_EQ(labels, 1u);
    }
}

// The readout in the top-left corner and the scale bar on the bottom row are never written over: a label
// that would start on them is left out, one that would run into the scale bar is cut before it.
TEST_F(Plotting, LabelsLeaveTheReadoutAndTheScaleBarReadable) {
    stations({posit("N0CALL-1", "151200", "@151200", "3844.11N", "07723.26W", '['),    // x 60, row 2
              posit("N0CALL-2", "151200", "@151200", "3813.68N", "07722.90W", '['),    // x 64, row 25
              posit("N0CALL-3", "151200", "@151200", "3813.68N", "07710.73W", '['),    // x 200, row 25
              posit("N0CALL-4", "151200", "@151200", "3844.11N", "07656.42W", '[')});  // x 360, row 2
    show(16);
    EXPECT_EQ(t.row(2).substr(0, 16), " Lat  38 30   N ");
    EXPECT_EQ(t.row(2).substr(47, 8), "N0CALL-4");
    EXPECT_EQ(t.row(25).substr(0, 40), "          N0CAL|<-- 16 Statute Mi -->  |");
    EXPECT_EQ(textGridDump(t.s.screen()).find("N0CALL-1"), std::string::npos);
}

// On the 640 x 200 screen a text row is 8 pixels: calls and place names stand on the row of their point, as on
// the larger screen, down to the bottom of the map.
TEST_F(Plotting, OnTheNarrowScreenLabelsStayBesideTheirPoints) {
    useCgaScreen(t);
    // 0.12 degree south of the centre is y = 100 + 0.12 x 625 x 0.5 = 137.5: row 17 (pixels 128 to 135).
    // 0.3 degree south is y = 193.75, row 24; the place 0.3 degree north is y = 6.25, in the top row.
    stations({posit("N0CALL-1", "151200", "@151200", "3822.80N", "07700.00W", '['),
              posit("N0CALL-2", "151200", "@151200", "3812.00N", "07700.00W", '[')});
    t.s.st.positList[0].assign(posit("N0CALL", "151200", "@151200", "0000.00N", "00000.00W", '>'));
    showTestMap(t, testMap(1000, "0,-1,15\nHarbour, 38.38, 77, 16\nTop, 38.8, 77, 16\n"));
    EXPECT_EQ(t.at(17, 43, 8), "N0CALL-1");
    EXPECT_EQ(t.at(24, 43, 8), "N0CALL-2");
    // "Harbour" at y = 100 + 0.12 x 312.5 = 137.5 ends left of its point on row 17 too.
    EXPECT_EQ(t.at(17, 33, 7), "Harbour");
    EXPECT_EQ(textGridDump(t.s.screen()).find("Top"), std::string::npos);
}

TEST_F(Plotting, AStationWithoutPositionOrHemisphereIsNotPlotted) {
    stations({posit("N0CALL-1", "151200", "*151200", "0000.00N", "00000.00W", '['),
              posit("N0CALL-2", "151200", "*151200", "3830.00X", "07700.00W", '[')});
    show();
    EXPECT_EQ(px(324, 178), 0);
    EXPECT_EQ(t.row(12).find("N0CALL"), std::string::npos);
}

}  // namespace
}  // namespace tavr::test
