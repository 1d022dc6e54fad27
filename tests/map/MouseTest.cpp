// The window's mouse on the map: a click moves the cursor, a double click hooks, the wheel zooms.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

using Kind = MouseEvent::Kind;

// The test map at range 64 around 38.5 N 77 W, with N0CALL-1 at 39.1 N 76.5 W (pixel 404, 81).
struct Mouse : ::testing::Test {
    void SetUp() override {
        ProgramState& st = t.s.st;
        st.positList[0].assign("N0CALL    151200 *151200/3830.00N/07700.00W-own station");
        st.positList[1].assign("N0CALL-1  151200 *151200/3906.00N/07630.00W/object of N0CALL-1");
        st.positCount = 1;
        showTestMap(t, testMap(1000, "0,-1,12\n"), 64);
    }
    // One mouse action, taken by the key dispatcher as the main loop would.
    void mouse(Kind kind, int x = 0, int y = 0) {
        t.pf.addMouse({kind, x, y});
        dispatchKey(t.s);
    }
    // Lets the readout catch up with the last move.
    void settle() {
        t.pf.clock().wait(0.2);
        dispatchKey(t.s);
    }
    TestStation t{noShippedData()};
};

TEST_F(Mouse, AClickPutsTheCursorWhereTheArrowKeysWould) {
    TestStation keys{noShippedData()};
    keys.s.st.positList[0] = t.s.st.positList[0];
    showTestMap(keys, testMap(1000, "0,-1,12\n"), 64);
    press(keys, "key Up");  // five pixels
    keys.pf.clock().wait(0.2);
    dispatchKey(keys.s);
    mouse(Kind::Click, 320, 170);
    settle();
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t.row(row).substr(0, 16), keys.row(row).substr(0, 16));
    EXPECT_FLOAT_EQ(t.s.st.cursorLat, keys.s.st.cursorLat);
    EXPECT_EQ(t.s.screen().pixel(324, 170), 14);  // the cursor circle around the pixel clicked
    EXPECT_EQ(t.s.screen().pixel(324, 175), 0);
    EXPECT_FALSE(t.s.st.hooked);
    // A click on the station only moves the cursor onto it.
    mouse(Kind::Click, 404, 81);
    EXPECT_NEAR(t.s.st.cursorX, 404, 0.5);
    EXPECT_NEAR(t.s.st.cursorY, 81, 0.5);
    EXPECT_FALSE(t.s.st.hooked);
}

TEST_F(Mouse, ADoubleClickHooksTheStationThereAsEnterDoes) {
    mouse(Kind::Click, 405, 82);
    mouse(Kind::DoubleClick, 405, 82);
    EXPECT_TRUE(t.s.st.hooked);
    EXPECT_EQ(t.row(22).substr(0, 16), "Hooked N0CALL-1 ");
    mouse(Kind::DoubleClick, 200, 300);
    EXPECT_FALSE(t.s.st.hooked);
    EXPECT_EQ(t.at(22, 1, 16), "Nothing found...");
}

TEST_F(Mouse, TheWheelZoomsTheMapAndPagesAList) {
    mouse(Kind::Click, 404, 81);
    const float lat = t.s.st.cursorLat;
    mouse(Kind::WheelAway);  // in, around the cursor, as PgDn
    settle();
    EXPECT_EQ(t.at(1, 1, 14), " Rng  32 Miles");
    EXPECT_FLOAT_EQ(t.s.st.centreLat, lat);
    mouse(Kind::WheelTowards);
    mouse(Kind::WheelTowards);
    settle();
    EXPECT_EQ(t.at(1, 1, 14), " Rng 128 Miles");
    // On a list screen the wheel turned towards the operator shows the next page, and a click does nothing.
    for (int i = 1; i <= 40; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "N0CALL-%d", i % 16);
        t.s.st.latestList[i].assign(std::string(call) + "  151200 beacon");
    }
    t.s.st.latestCount = 40;
    press(t, "type L");
    mouse(Kind::WheelTowards);
    EXPECT_EQ(t.s.st.viewMode, View::Latest);
    EXPECT_EQ(t.s.st.listFirst, 16);
    const std::string list = textGridDump(t.s.screen());
    mouse(Kind::Click, 320, 100);
    EXPECT_EQ(textGridDump(t.s.screen()), list);
    mouse(Kind::WheelAway);
    EXPECT_EQ(t.s.st.listFirst, 0);
}

}  // namespace
}  // namespace tavr::test
