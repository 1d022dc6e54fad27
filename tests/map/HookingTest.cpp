// Hooking stations on the map, stepping through them with + and -, and deleting the hooked one.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"
#include "tables/Tables.h"

namespace tavr::test {
namespace {

std::string posit(const char* call, const char* lat, const char* lon, char code = '/') {
    char text[96];
    std::snprintf(text, sizeof text, "%-9s 151200 *151200/%s/%s%cobject of %s", call, lat, lon, code, call);
    return text;
}

// The test map at range 64 around 38.5 N 77 W (156.25 pixels a degree of latitude, 167.7 of longitude),
// the own station at the centre.
struct Hooking : ::testing::Test {
    void SetUp() override {
        st().positList[0].assign(posit("N0CALL", "3830.00N", "07700.00W", '-'));
        // A line across the screen at the centre's latitude.
        showTestMap(t, testMap(1000, "0,0,12\n-2000,0\n2000,0\n0,-1,12\n"), 64);
    }
    void stations(const std::vector<std::string>& records) {
        for (size_t i = 0; i < records.size(); ++i) st().positList[i + 1].assign(records[i]);
        st().positCount = static_cast<int>(records.size());
    }
    void press(const std::string& script) { test::press(t, script); }
    void moveCursorTo(float lat, float lon) {
        st().cursorLat = lat;
        st().cursorLon = lon;
        drawCursor(t.s);
    }
    ProgramState& st() { return t.s.st; }
    uint8_t px(int x, int y) { return t.s.screen().pixel(x, y); }
    static TestOptions options() {
        TestOptions o = noShippedData();
        o.endWithScript = true;
        return o;
    }
    TestStation t{options()};
};

TEST_F(Hooking, TheLowerIndexInTheCaptureSquareWinsNotTheNearest) {
    // N0CALL-1 is 0.03 degree from the cursor, N0CALL-2 right on it; the capture square is +-0.0512.
    stations({posit("N0CALL-1", "3906.00N", "07630.00W"), posit("N0CALL-2", "3904.20N", "07630.00W")});
    findLatest(t.s, "N0CALL-1 ");
    st().latestList[1].assign("N0CALL-1  151200 beacon text of N0CALL-1");
    st().latestCount = 1;
    moveCursorTo(39.07f, 76.5f);
    press("key Enter");
    EXPECT_TRUE(st().hooked);
    EXPECT_EQ(st().hookedPosit, 1);
    EXPECT_EQ(st().curLatest, 1);
    EXPECT_EQ(t.row(22).substr(0, 16), "Hooked N0CALL-1 ");
    EXPECT_EQ(t.row(23), "Pos:" + st().positList[1].from(18) + std::string(13, ' '));
    EXPECT_EQ(t.row(24).substr(0, 25), "Bcn:beacon text of N0CALL");
    EXPECT_EQ(t.row(25).substr(0, 79), "***|  Move cursor then INS to re-position  |  D to delete  |  U to UNHOOK  |***");
    // The cursor moved onto the station, and the hook circle of radius 20 around it is yellow.
    EXPECT_FLOAT_EQ(st().cursorLat, 39.1f);
    const int x = 320 + 84, y = 175 - 94;  // 0.5 degree east and 0.6 north
    EXPECT_NEAR(st().cursorX, x, 0.5);
    EXPECT_NEAR(st().cursorY, y, 0.5);
    EXPECT_EQ(px(x + 20, y), 14);
    EXPECT_EQ(px(x - 20, y), 14);
    EXPECT_EQ(px(128, 21 * 14 + 5), 14);  // the box of row 22
    EXPECT_EQ(px(639, 22 * 14 + 5), 14);  // the box of rows 23 and 24
}

// The cursor goes onto a hooked station, and its readout gives the position the station reported.
TEST_F(Hooking, TheReadoutOfAHookedStationGivesThePositionItReported) {
    struct Case {
        const char *lat, *lon;
        float latDegrees, lonDegrees;  // near it, for the cursor
    };
    for (const Case& c : {Case{"3858.12N", "07702.34W", 38.97f, 77.04f}, {"3857.12N", "07700.12W", 38.952f, 77.002f},
                          {"3830.05N", "07600.05W", 38.5f, 76.0f}, {"3800.01N", "07759.99W", 38.0f, 78.0f}}) {
        stations({posit("N0CALL-1", c.lat, c.lon)});
        moveCursorTo(c.latDegrees, c.lonDegrees);
        press("key Enter");
        ASSERT_TRUE(st().hooked) << c.lat;
        t.pf.clock().wait(0.2);  // the keys have stopped: the readout follows the cursor
        drawCursor(t.s);
        EXPECT_EQ(t.at(2, 1, 15), std::string(" Lat  ") + std::string(c.lat).substr(0, 2) + " " + (c.lat + 2));
        EXPECT_EQ(t.at(3, 1, 15), std::string(" Lon ") + std::string(c.lon).substr(0, 3) + " " + (c.lon + 3));
        EXPECT_EQ(st().cursorPosition, std::string("/") + c.lat + "/" + c.lon);
        press("key U");
    }
}

TEST_F(Hooking, NothingInTheSquareUnhooks) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W")});
    moveCursorTo(39.16f, 76.5f);  // 0.06 degree north of it
    press("key Enter");
    EXPECT_FALSE(st().hooked);
    EXPECT_EQ(st().curPosit, 0);
    EXPECT_EQ(t.at(22, 1, 16), "Nothing found...");
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    EXPECT_EQ(px(128, 21 * 14 + 5), 10);
}

TEST_F(Hooking, UUnhooksAndErasesTheCircle) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W")});
    moveCursorTo(39.1f, 76.5f);
    press("key Enter");
    st().alarmActive = true;
    press("type U");
    EXPECT_FALSE(st().hooked);
    EXPECT_FALSE(st().alarmActive);
    EXPECT_EQ(t.at(22, 1, 6), "Cursr@");
    EXPECT_EQ(px(404 + 20, 81), 0);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
}

TEST_F(Hooking, AnEraseAfterARedrawLeavesTheMapAlone) {
    // The own station's circle is on the map's line; after the map is drawn again it is gone, and
    // erasing it then must not cut the line.
    showStation(t.s, 0);
    EXPECT_EQ(px(340, 175), 10);
    selectMap(t.s);
    EXPECT_EQ(px(340, 175), 12);
    unhook(t.s);
    EXPECT_EQ(px(340, 175), 12);
    // The same for the cursor: moved onto the line, then the map drawn again with it at the centre.
    moveCursorTo(38.5f, 76.5f);
    EXPECT_EQ(px(404 + 4, 175), 14);
    selectMap(t.s);
    EXPECT_EQ(px(404 + 4, 175), 12);
}

TEST_F(Hooking, ZoomKeepsTheHook) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W")});
    moveCursorTo(39.1f, 76.5f);
    press("key Enter\nkey PgDn");
    EXPECT_FLOAT_EQ(st().range, 32);
    EXPECT_FLOAT_EQ(st().centreLat, 39.1f);
    EXPECT_TRUE(st().hooked);
    EXPECT_EQ(t.at(22, 1, 16), "Hooked N0CALL-1 ");
}

TEST_F(Hooking, DDeletesTheHookedStationEvenAfterAnotherIsHeard) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W"), posit("N0CALL-2", "3830.00N", "07600.00W")});
    moveCursorTo(39.1f, 76.5f);
    press("key Enter");
    // A new station heard meanwhile.
    addPosit(t.s, "N0CALL-3 ");
    commitPosit(t.s, PositRecord(posit("N0CALL-3", "3800.00N", "07700.00W")));
    press("type D");
    EXPECT_FALSE(st().hooked);
    EXPECT_EQ(st().positCount, 2);
    EXPECT_EQ(st().positList[1].col(1, 9), "N0CALL-2 ");
    EXPECT_EQ(st().positList[2].col(1, 9), "N0CALL-3 ");
    EXPECT_EQ(st().viewMode, View::Map);
}

// A full list drops its oldest entry for a station heard after the hook: D and INS still act on the
// station the screen says is hooked, and a hooked station that was dropped is hooked no more.
TEST_F(Hooking, AtARollOverTheHookStaysOnItsStation) {
    std::vector<std::string> records;
    for (int i = 1; i <= 79; ++i)
        records.push_back(posit(("N0CALL-" + std::to_string(i)).c_str(), i == 40 ? "3906.00N" : "3000.00N", "07630.00W"));
    stations(records);
    moveCursorTo(39.1f, 76.5f);
    press("key Enter");
    ASSERT_EQ(t.at(22, 1, 16), "Hooked N0CALL-40");
    auto hear = [&](const char* call) {
        addPosit(t.s, std::string(call) + " ");
        commitPosit(t.s, PositRecord(posit(call, "3800.00N", "07700.00W")));
    };
    hear("NOCALL-1");
    ASSERT_EQ(st().positCount, 79);
    press("type D");
    EXPECT_EQ(st().positCount, 78);
    EXPECT_EQ(st().positList[38].col(1, 9), "N0CALL-39");
    EXPECT_EQ(st().positList[39].col(1, 9), "N0CALL-41");
    EXPECT_EQ(st().positList[78].col(1, 9), "NOCALL-1 ");

    // The oldest station hooked (the lowest entry in the capture square) and dropped for the next one:
    // it is unhooked, and D shows the digipeater list instead of deleting another station.
    moveCursorTo(30, 76.5f);
    press("key Enter");
    ASSERT_EQ(t.at(22, 1, 16), "Hooked " + st().positList[1].col(1, 9));
    hear("NOCALL-2");
    hear("NOCALL-3");
    EXPECT_FALSE(st().hooked);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    press("type D");
    EXPECT_EQ(st().positCount, 79);
    EXPECT_EQ(st().viewMode, View::Digipeaters);
}

TEST_F(Hooking, DWithTheOwnStationOrNothingHookedDeletesNothing) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W")});
    press("type D");
    EXPECT_EQ(st().positCount, 1);
    moveCursorTo(38.5f, 77);
    press("key Enter");
    EXPECT_EQ(st().hookedPosit, 0);
    press("type D");
    EXPECT_EQ(st().positCount, 1);
    EXPECT_EQ(st().positList[0].col(1, 9), "N0CALL   ");
}

TEST_F(Hooking, PlusAndMinusStepThroughTheListAndWrap) {
    stations({posit("N0CALL-1", "3906.00N", "07630.00W", '_'), posit("N0CALL-2", "3830.00N", "07600.00W")});
    press("type +");
    EXPECT_EQ(st().curPosit, 1);
    EXPECT_FALSE(st().hooked);
    EXPECT_EQ(st().hookedPosit, -1);
    EXPECT_EQ(t.at(22, 1, 16), "Cursr@ N0CALL-1 ");
    EXPECT_EQ(px(404 + 20, 81), 9);  // the circle of a weather station
    press("type +");
    EXPECT_EQ(px(488 + 20, 175), 10);
    press("type +");
    EXPECT_EQ(st().curPosit, 0);  // past the last entry: the own station
    press("type -\ntype -");
    EXPECT_EQ(st().curPosit, 1);
    press("type -\ntype -");
    EXPECT_EQ(st().curPosit, 2);  // before the own station: the last entry
}

TEST_F(Hooking, AStationBeyondTheOnScreenShareAsksForARedraw) {
    // 1.8 degrees east is on the screen (x = 622) but beyond 64/38 = 1.68 degrees.
    stations({posit("N0CALL-1", "3830.00N", "07512.00W"), posit("N0CALL-2", "0000.00N", "00000.00W")});
    press("type +\ntype N");
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    EXPECT_FLOAT_EQ(st().centreLon, 77);
    press("type +");  // N0CALL-2: no position
    EXPECT_EQ(t.row(25), " *** Next station, N0CALL-2 has invalid position report.   *** " + std::string(17, ' '));
    t.script("type -");
    EXPECT_THROW(dispatchKey(t.s), StationExit);  // the question waits for its answer
    EXPECT_EQ(t.row(25).substr(0, 77), "*****|  THIS STATION N0CALL-1 IS OFF SCREEN.  REDRAW MAP (CR=N or Y)?  |*****");
    EXPECT_EQ(px(0, 24 * 14 + 5), 11);
    press("type +\ntype -\ntype y");  // on to N0CALL-2 and back, this time answered
    EXPECT_FLOAT_EQ(st().centreLon, 75.2f);
    EXPECT_FLOAT_EQ(st().centreLat, 38.5f);
    EXPECT_EQ(t.at(22, 1, 16), "Cursr@ N0CALL-1 ");
    EXPECT_FALSE(st().hooked);
}

}  // namespace
}  // namespace tavr::test
