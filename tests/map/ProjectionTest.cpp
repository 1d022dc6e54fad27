#include <gtest/gtest.h>

#include <cmath>

#include "app/Dispatcher.h"
#include "map/Map.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

// A station showing the map at a centre and range, from a list with one map covering everything.
class MapView : public ::testing::Test {
protected:
    void show(float lat, float lon, float range) {
        writeMapList(t, "0\n0\n64\n", {"WORLD.MAP, 0, 0, 32000"});
        readMapList(t.s);
        t.s.st.centreLat = lat;
        t.s.st.centreLon = lon;
        t.s.st.range = range;
        selectMap(t.s);
    }
    uint8_t px(int x, int y) { return t.s.screen().pixel(x, y); }
    TestStation t;
};

TEST_F(MapView, ProjectionAtRange64On39North) {
    show(39, 77, 64);
    EXPECT_FLOAT_EQ(t.s.st.kx, 156.25f);
    EXPECT_NEAR(projectY(t.s, 39.1f), 175 - 15.625, 0.001);  // 0.1 degree north
    EXPECT_NEAR(projectX(t.s, 77 - 0.1f), 320 + 16.653f, 0.005);  // east of the centre is right of it
    EXPECT_FLOAT_EQ(projectX(t.s, 77), 320);
    // The Right arrow moves 5 / 156.25 degrees east.
    moveCursor(t.s, 0, -5);
    EXPECT_NEAR(t.s.st.cursorLon, 77 - 0.032, 1e-5);
    EXPECT_FLOAT_EQ(t.s.st.cursorLat, 39);
}

TEST_F(MapView, ProjectionOnThe640By200Screen) {
    useCgaScreen(t);
    show(39, 77, 64);
    EXPECT_NEAR(projectY(t.s, 39.1f), 100 - 7.8125, 0.001);
    EXPECT_NEAR(projectX(t.s, 77 - 0.1f), 320 + 16.653f, 0.005);
    // A step of the cursor covers the same pixels up and across: twice the degrees of the tall screen.
    moveCursor(t.s, 5, 0);
    EXPECT_NEAR(t.s.st.cursorLat, 39 + 0.064, 1e-5);
}

TEST_F(MapView, CursorCircleMovesAndTheOldOneIsErased) {
    show(0, 0, 64);
    EXPECT_EQ(px(324, 175), 14);
    // "6": 20 pixel steps east, 20 x 1.3714 = 27.4 pixels at the equator.
    moveCursor(t.s, 0, -20);
    EXPECT_NEAR(t.s.st.cursorX, 347.43, 0.01);
    EXPECT_EQ(px(324, 175), 0);
    EXPECT_EQ(px(351, 175), 14);
    EXPECT_EQ(px(347, 175 - 3), 14);  // radius 4 across, 2.9 up and down
    EXPECT_EQ(px(347, 175 - 4), 0);
}

TEST_F(MapView, ReadoutShowsTheRangeInFourCharacters) {
    for (const auto& [range, text] : {std::pair{64.0f, " Rng  64 Miles  "}, std::pair{8192.0f, " Rng8192 Miles  "},
                                      std::pair{0.125f, " Rng.125 Miles  "}, std::pair{100.0f, " Rng 100 Miles  "},
                                      std::pair{0.5f, " Rng  .5 Miles  "}}) {
        show(39, 77, range);
        EXPECT_EQ(t.at(1, 1, 16), text);
    }
    EXPECT_EQ(px(126, 20), 12);  // the box around the three rows
    EXPECT_EQ(px(100, 3 * 14), 12);
}

TEST_F(MapView, ReadoutRowsGiveTheCursorPosition) {
    show(38 + 59.11f / 60, 76 + 29.11f / 60, 64);
    EXPECT_EQ(t.at(1, 1, 16), " Rng  64 Miles  ");
    EXPECT_EQ(t.at(2, 1, 16), " Lat  38 59.11N ");
    EXPECT_EQ(t.at(3, 1, 16), " Lon 076 29.11W ");
    EXPECT_EQ(t.s.st.cursorPosition, "/3859.11N/07629.11W");
    // South and east: the hemisphere letters follow the cursor.
    t.s.st.cursorLat = -33.875f;
    t.s.st.cursorLon = -151.25f;
    drawCursor(t.s);
    EXPECT_EQ(t.at(2, 1, 16), " Lat  33 52.5 S ");
    EXPECT_EQ(t.at(3, 1, 16), " Lon 151 15   E ");
}

TEST_F(MapView, ReadoutWaitsWhileKeysFollowEachOtherQuickly) {
    show(39, 77, 64);
    t.s.screen().printAt(1, 1, std::string(16, ' '));
    t.s.st.lastKeyTime = t.s.now() - 0.05f;
    moveCursor(t.s, 5, 0);
    EXPECT_TRUE(t.s.st.readoutPending);
    EXPECT_EQ(t.at(1, 1, 16), std::string(16, ' '));
    EXPECT_NEAR(t.s.st.cursorY, 175 - 5, 0.01);  // the circle moved at once
    t.pf.setNow(t.pf.clock().now() + 0.2);
    drawCursor(t.s);
    EXPECT_FALSE(t.s.st.readoutPending);
    EXPECT_EQ(t.at(1, 1, 16), " Rng  64 Miles  ");
}

TEST_F(MapView, ZoomRecentresOnTheCursorAndKeepsTheRangeWithinLimits) {
    show(39, 77, 64);
    moveCursor(t.s, 20, 20);
    const float lat = t.s.st.cursorLat, lon = t.s.st.cursorLon;
    zoomMap(t.s, 1);  // Home
    EXPECT_FLOAT_EQ(t.s.st.centreLat, lat);
    EXPECT_FLOAT_EQ(t.s.st.centreLon, lon);
    EXPECT_FLOAT_EQ(t.s.st.cursorLat, lat);
    EXPECT_FLOAT_EQ(t.s.st.range, 64);
    zoomMap(t.s, 0.5f);  // PgDn
    EXPECT_EQ(t.at(1, 1, 16), " Rng  32 Miles  ");
    show(39, 77, 0.125f);
    zoomMap(t.s, 0.5f);
    EXPECT_EQ(t.at(1, 1, 16), " Rng.125 Miles  ");
    show(39, 77, 2048);
    zoomMap(t.s, 8);  // Ctrl+PgUp
    EXPECT_EQ(t.at(1, 1, 16), " Rng8192 Miles  ");
    EXPECT_FLOAT_EQ(t.s.st.kx, 10000 / 8192.0f);
}

TEST_F(MapView, RangeRingsAndBearingOfTheCursor) {
    struct Case {
        float lat, lon;
        const char* text;
    };
    // Seen from the centre (0, 0); longitudes are west-positive.
    const Case cases[] = {
        {0, 1, " B/R 270 73 mi"},            // due west
        {-1, 0, " B/R 180 73 mi"},           // due south
        {1, 0, " B/R 000 73 mi"},            // due north
        {0, -1, " B/R 090 73 mi"},           // due east
        {1, -1, " B/R 044 103 mi"},          // north-east: -45 degrees rounds down to -46
        {1, 1, " B/R 315 103 mi"},           // north-west
        {-1, 1, " B/R 224 103 mi"},          // south-west, rounded down like north-east
        {1, -0.00001f, " B/R 359 73 mi"},    // a hair east of north
        {0.5f, 0.25f, " B/R 333 40 mi"},     // sqrt(0.3125) x 73 = 40.8
    };
    for (const Case& c : cases) {
        show(0, 0, 64);
        t.s.st.cursorLat = c.lat;
        t.s.st.cursorLon = c.lon;
        rangeRings(t.s);
        EXPECT_EQ(t.row(4).substr(0, std::string(c.text).size() + 1), std::string(c.text) + " ") << c.text;
    }
    // Rings of 196.1 and 98.0 pixels across whatever the range; the box takes in the fourth row.
    EXPECT_EQ(px(320 + 196, 175), 7);
    EXPECT_EQ(px(320 - 98, 175), 7);
    EXPECT_EQ(px(320, 175 - 143), 7);  // 196.1 x 0.729 up
    EXPECT_EQ(px(126, 50), 9);
    EXPECT_EQ(px(60, 4 * 14), 9);
}

TEST_F(MapView, TheKeysMoveTheCursorAndZoom) {
    show(39, 77, 64);
    t.script("key Right\nkey 8\nkey PgDn");
    for (int i = 0; i < 3; ++i) dispatchKey(t.s);
    // Re-centred 5 steps east and 20 north of where the view was, at half the range.
    EXPECT_NEAR(t.s.st.centreLon, 77 - 5 / 156.25, 1e-5);
    EXPECT_NEAR(t.s.st.centreLat, 39 + 20 / 156.25, 1e-5);
    EXPECT_FLOAT_EQ(t.s.st.range, 32);
    // The keys came at once: the readout waits for them to pause.
    EXPECT_TRUE(t.s.st.readoutPending);
    t.pf.setNow(t.pf.clock().now() + 1);
    dispatchKey(t.s);
    EXPECT_FALSE(t.s.st.readoutPending);
    EXPECT_EQ(t.at(1, 1, 16), " Rng  32 Miles  ");
}

}  // namespace
}  // namespace tavr::test
