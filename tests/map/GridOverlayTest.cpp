// The two grid overlays: the search-grid areas of Z with their latitude/longitude grid, and the locator
// squares of G.
#include <gtest/gtest.h>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

// Two made-up areas: ALBTST of 4 x 2 cells from 38.75 N 77.25 W, and one north-east of the view.
const char* const kCapGrid = "ALBTST 38.75 77.25  4  2\nOTHER1 39.25 76.50  2  2\n";

struct Overlay : ::testing::Test {
    void show(float range, bool withFile = true) {
        if (withFile) t.dir.write("CAPGRID.dat", kCapGrid);
        showTestMap(t, testMap(1000, "0,-1,15\n"), range);
    }
    uint8_t px(int x, int y) { return t.s.screen().pixel(x, y); }
    TestStation t{noShippedData()};
};

TEST_F(Overlay, EighthsOfADegreeWithTheQuartersSolidAtRange16) {
    show(16);
    drawCapGrid(t.s);
    // 0.125 degree east: x = 403.9 dotted one pixel in four; 0.25 degree east: x = 487.7 solid.
    EXPECT_EQ(px(404, 103), 13);
    EXPECT_EQ(px(404, 104), 0);
    EXPECT_EQ(px(404, 105), 0);
    EXPECT_EQ(px(404, 107), 13);
    EXPECT_EQ(px(488, 104), 13);
    EXPECT_EQ(px(488, 105), 13);
    // 0.125 degree north, y = 96.9, dotted; the reference latitude solid.
    EXPECT_EQ(colourCount(t.s.screen(), 13, 0, 97, 99, 97), 25);
    EXPECT_EQ(colourCount(t.s.screen(), 13, 400, 175, 449, 175), 50);
}

TEST_F(Overlay, OnlyTheQuartersAbove16AndNoGridAbove64) {
    show(32);
    drawCapGrid(t.s);
    EXPECT_EQ(colourCount(t.s.screen(), 13, 362, 60, 362, 100), 0);  // 0.125 degree east
    EXPECT_EQ(colourCount(t.s.screen(), 13, 404, 60, 404, 90), 31);  // 0.25 degree east
    show(128);
    drawCapGrid(t.s);
    EXPECT_EQ(colourCount(t.s.screen(), 13), 0);
}

TEST_F(Overlay, TheAreaUnderTheCursorHasItsCellsNumbered) {
    show(16);
    drawCapGrid(t.s);
    // ALBTST: from (152.3, 18.75) to (991, 331.25) in yellow.
    EXPECT_EQ(px(152, 100), 14);
    EXPECT_EQ(px(200, 19), 14);
    EXPECT_EQ(px(200, 331), 14);
    // Cells count from the north-west corner eastward; each number ends at its cell's south-east corner,
    // one row up. Cell 1 ends at the centre, cell 5 a row of cells below it; cells beyond the screen's
    // right edge are not printed.
    EXPECT_EQ(t.at(12, 37, 3), "  1");
    EXPECT_EQ(t.at(12, 58, 3), "  2");
    EXPECT_EQ(t.at(23, 37, 3), "  5");
    EXPECT_EQ(t.row(12).find("  3"), std::string::npos);
    // Area names only when zoomed out.
    EXPECT_EQ(t.row(13).find("ALBTST"), std::string::npos);
}

TEST_F(Overlay, NamesWhenZoomedOutAndNoNumbersOutsideAnArea) {
    show(128);
    drawCapGrid(t.s);
    EXPECT_EQ(t.at(13, 42, 6), "ALBTST");
    EXPECT_EQ(t.row(12).find("  1"), std::string::npos);  // no cells at this range
    show(16);
    moveCursor(t.s, 200, 0);  // north of every area
    drawCapGrid(t.s);
    EXPECT_EQ(t.at(12, 37, 3), "   ");
}

TEST_F(Overlay, WithoutTheFileTheGridStillShowsAndSaysSo) {
    show(16, false);
    drawCapGrid(t.s);
    EXPECT_EQ(t.at(1, 60, 20), "CAPGRID.dat-NotFound");
    EXPECT_EQ(t.at(24, 1, 55), " No search-grid areas: the file CAPGRID.dat is missing ");
    EXPECT_EQ(px(488, 104), 13);
    EXPECT_EQ(px(152, 100), 13);  // the grid line where the area's west edge would be
    // The file is read once it is there.
    t.dir.write("CAPGRID.dat", kCapGrid);
    drawCapGrid(t.s);
    EXPECT_EQ(px(152, 100), 14);
}

TEST_F(Overlay, OnAListScreenOnlyTheGrid) {
    show(16);
    t.s.st.viewMode = View::Latest;
    drawCapGrid(t.s);
    EXPECT_EQ(px(488, 104), 13);
    EXPECT_EQ(px(152, 100), 13);  // no area edge over the grid line
}

TEST_F(Overlay, LocatorSquaresAndTheCursorsLocator) {
    show(64);
    gridOverlay(t.s, t.s.st.cursorLat, t.s.st.cursorLon);
    // Squares: every 2 degrees of longitude (x = 152.3, 487.7) and 1 degree of latitude (y = 96.9, 253.1).
    EXPECT_EQ(colourCount(t.s.screen(), 1, 152, 60, 152, 300), 241);
    EXPECT_EQ(colourCount(t.s.screen(), 1, 488, 60, 488, 300), 241);
    EXPECT_EQ(colourCount(t.s.screen(), 1, 160, 97, 479, 97), 320);
    EXPECT_EQ(colourCount(t.s.screen(), 1, 160, 253, 479, 253), 320);
    EXPECT_EQ(t.at(4, 1, 15), " Grid-SQ FM18mm");
    EXPECT_EQ(px(126, 50), 10);
    // Fields (20 by 10 degrees) from range 600.
    show(1024);
    gridOverlay(t.s, t.s.st.cursorLat, t.s.st.cursorLon);
    EXPECT_EQ(colourCount(t.s.screen(), 1, 289, 60, 289, 300), 241);  // 80 W
    EXPECT_EQ(colourCount(t.s.screen(), 1, 300, 160, 339, 160), 40);  // 40 N
    EXPECT_EQ(colourCount(t.s.screen(), 1, 152, 170, 152, 250), 0);  // 93 W: no line
}

TEST_F(Overlay, GFirstHooksTheTrackedStation) {
    t.s.st.positList[1].assign("N0CALL-9  151200 @151200/3900.00N/07630.00W>");
    t.s.st.positCount = 1;
    t.s.st.trackedPosit = 1;
    show(64);
    t.script("key G");
    dispatchKey(t.s);
    EXPECT_FLOAT_EQ(t.s.st.centreLat, 39);
    EXPECT_FLOAT_EQ(t.s.st.centreLon, 76.5f);
    EXPECT_TRUE(t.s.st.hooked);
    EXPECT_EQ(t.at(22, 1, 16), "Hooked N0CALL-9 ");
    EXPECT_EQ(t.at(4, 1, 15), " Grid-SQ FM19sa");
}

}  // namespace
}  // namespace tavr::test
