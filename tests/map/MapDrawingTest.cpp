// Map files drawn on the screen: their lines through the colour filter, labels, status lines, map files
// that are broken, and the feature switches of alt-F.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

int px(float v) { return static_cast<int>(std::nearbyint(v)); }

// The map lines as the station draws them: below the cursor readout and above the status rows.
int mapColourCount(TestStation& t, int colour) { return colourCount(t.s.screen(), colour, 0, 3 * 14 + 1, 639, 23 * 14 - 1); }

// The records of the format's example: a line from 0.1 degree east of the reference point to 0.1 degree
// east and south of it, in colour c, and the end of the vectors.
std::string exampleLine(int c) {
    const std::string k = std::to_string(c);
    return "0,0," + k + "\n100,0\n100,100\n0,-1," + k + "\n";
}

TEST(MapDrawing, TheExampleRecordsDrawOneLineInTheirColour) {
    TestStation t(noShippedData());
    showTestMap(t, testMap(1000, exampleLine(12)));
    const Framebuffer& fb = t.s.screen();
    // 0.1 x 625 x 1.3714 x cos(38.5) pixels east of the centre, from its row to 62.5 pixels south of it.
    EXPECT_EQ(px(projectX(t.s, 76.9f)), 387);
    for (int y = 175; y <= 238; ++y) EXPECT_EQ(fb.pixel(387, y), 12) << y;
    EXPECT_EQ(mapColourCount(t, 12), 64);  // nothing joins the reference point to it
    // With Road off nothing is drawn.
    t.s.st.features.road = false;
    showMap(t.s);
    EXPECT_EQ(mapColourCount(t, 12), 0);
}

TEST(MapDrawing, ACoarseMapIsNotDrawnZoomedInBeyond320OverS) {
    for (const auto& [range, drawn] : {std::pair{32.0f, true}, std::pair{16.0f, false}}) {
        TestStation t(noShippedData());
        showTestMap(t, testMap(10, "0,0,11\n-1,0\n-1,1\n0,-1,11\n"), range);
        EXPECT_EQ(mapColourCount(t, 11) > 0, drawn) << range;
    }
}

TEST(MapDrawing, TheColourFilterHidesAndDimsLineColours) {
    struct Case {
        int colour;
        void (*set)(ProgramState&);
        int drawn;  // the colour on screen, 0 for none
    };
    const Case cases[] = {
        {14, [](ProgramState&) {}, 14},
        {14, [](ProgramState& st) { st.showBorders = true; }, 6},
        {6, [](ProgramState& st) { st.showBorders = true; }, 6},
        {9, [](ProgramState& st) { st.features.dim = true; }, 1},
        {8, [](ProgramState& st) { st.features.dim = true; }, 8},
        {11, [](ProgramState& st) { st.features.water = false; }, 0},
        {6, [](ProgramState& st) { st.features.border = false; }, 0},
        {4, [](ProgramState& st) { st.features.road = false; }, 0},
        {7, [](ProgramState& st) { st.features.road = false; }, 0},
        {13, [](ProgramState& st) { st.features.road = st.features.water = st.features.border = false; }, 13},
        {13, [](ProgramState& st) { st.features.all = false; }, 0},
    };
    for (const Case& c : cases) {
        TestStation t(noShippedData());
        c.set(t.s.st);
        showTestMap(t, testMap(1000, exampleLine(c.colour)));
        EXPECT_EQ(t.s.screen().pixel(387, 200), c.drawn) << c.colour;
    }
}

TEST(MapDrawing, PolylinesStartAtTheirOwnFirstPoint) {
    // Points before any colour record are white; a colour record right after another leaves no stray line.
    TestStation t(noShippedData());
    showTestMap(t, testMap(1000, "100,0\n100,100\n0,0,12\n0,0,11\n-100,0\n-100,100\n0,-1,12\n"));
    const Framebuffer& fb = t.s.screen();
    EXPECT_EQ(fb.pixel(387, 200), 15);
    EXPECT_EQ(fb.pixel(253, 200), 11);
    EXPECT_EQ(mapColourCount(t, 12), 0);
    EXPECT_EQ(fb.pixel(350, 175), 0);  // nothing from the reference point at the centre
    EXPECT_EQ(mapColourCount(t, 15) + mapColourCount(t, 11), 2 * 64);
}

TEST(MapDrawing, LabelsShowUpToTheirRangeAndLinesAreDrawnOverThem) {
    TestStation t(noShippedData());
    showTestMap(t, testMap(1000, "0,0,12\n-1000,-20\n1000,-20\n0,-1,12\n"
                                 "Annapolis, 38.5, 77, 16\nDover, 38.4, 77, 8\nSevern, 38.5, 77.4, 64\n"));
    // "Annapolis" ends just left of the reference point: row 175 / 14 = 12.5 -> 12, column 40 - 9 = 31.
    EXPECT_EQ(t.at(12, 31, 9), "Annapolis");
    EXPECT_EQ(t.row(13).find("Dover"), std::string::npos);  // shown from range 8 only
    // A label too close to the left edge is left out (x = 51 is not beyond 9 x 8 + 8).
    EXPECT_EQ(t.row(12).find("Severn"), std::string::npos);
    // The line 0.02 degree north of the centre runs through the label's cells, drawn after it.
    const int y = px(projectY(t.s, 38.52f));
    EXPECT_EQ(y, 162);
    EXPECT_EQ(t.s.screen().pixel(31 * 8 - 4, y), 12);
    // Label off: none; switched on again, they are drawn on the present screen.
    t.s.st.features.label = false;
    showMap(t.s);
    EXPECT_EQ(t.at(12, 31, 9), "         ");
    t.script("key alt-F\nkey L\n");
    dispatchKey(t.s);
    EXPECT_TRUE(t.s.st.features.label);
    EXPECT_EQ(t.at(12, 31, 9), "Annapolis");
}

TEST(MapDrawing, StatusLinesAroundTheMap) {
    TestStation t(noShippedData());
    t.s.st.trackCount = 7;
    showTestMap(t, testMap(1000, exampleLine(12)));
    EXPECT_EQ(t.at(1, 54, 23), " ReDrawing TEST.MAP    ");
    EXPECT_EQ(t.at(25, 16, 25), "|<-- 16 Statute Mi -->  |");
    EXPECT_EQ(t.at(25, 54, 25), "Track Memory is 3 % full.");
    const Framebuffer& fb = t.s.screen();
    EXPECT_EQ(fb.pixel(120, 348), 14);  // the 200-pixel bar
    EXPECT_EQ(fb.pixel(320, 349), 14);
    EXPECT_EQ(fb.pixel(220, 348), 14);
    // The features line names the switches that are off.
    EXPECT_EQ(t.at(1, 18, 16), std::string(16, ' '));
    struct Case {
        void (*set)(MapFeatures&);
        const char* line;
    };
    const Case cases[] = {
        {[](MapFeatures& f) { f.all = false; }, " Features OFF = A "},
        {[](MapFeatures& f) { f.water = f.heading = false; }, " Features OFF = H W "},
        {[](MapFeatures& f) { f.dim = true; }, ""},
    };
    for (const Case& c : cases) {
        t.s.st.features = MapFeatures{};
        c.set(t.s.st.features);
        showMap(t.s);
        const std::string line = c.line;
        EXPECT_EQ(t.at(1, 18, line.size() + 1), line + " ") << c.line;
        EXPECT_EQ(fb.pixel(136, 5), line.empty() ? 0 : 14) << c.line;
        EXPECT_EQ(fb.pixel(384, 13), line.empty() ? 0 : 14) << c.line;
    }
}

TEST(MapDrawing, TheScaleBarFollowsTheScreen) {
    TestStation t(noShippedData());
    useCgaScreen(t);
    showTestMap(t, testMap(1000, exampleLine(12)), 64);
    EXPECT_EQ(t.at(25, 16, 22), "|<-- 64 Statute Mi -->");
    EXPECT_EQ(t.s.screen().pixel(220, 199), 14);  // 348 x 4/7 = 198.9
}

// Files of every kind of damage: the station loads them, draws what it can and says that it left
// something out.
TEST(MapDrawing, BrokenMapFilesDrawWhatTheyCan) {
    struct Case {
        const char* what;
        std::string text;
        int colour;  // of the example's line: 0 where it cannot be drawn
    };
    const std::string good = exampleLine(12);
    const Case cases[] = {
        {"empty", "", 0},
        {"cut in the header", " 38.5\n 77\n", 0},
        {"cut in a record", testMap(1000, "0,0,12\n100,0\n100,100\n-100"), 12},
        {"text for a number", testMap(1000, "0,0,12\n100,0\n100,100\nabc,def\n0,-1,12\n"), 12},
        {"a point out of range", testMap(1000, "0,0,12\n100,0\n100,100\n99999,1\n0,-1,12\n"), 12},
        // A point that rounds to the column of the colour records would end the line and turn the rest
        // of it black.
        {"a point on the colour column", testMap(1000, "0,0,12\n100,0\n-0.4,50\n100,100\n0,-1,12\n"), 12},
        {"a colour out of range", testMap(1000, "0,0,99\n100,0\n100,100\n0,-1,12\n"), 15},
        {"no resolution", testMap(0, good), 0},
        {"a resolution of no number", " 38.5\n 77\n nan\n 1\n 0\n 0\n 0\nx\n" + good, 0},
        {"bytes", std::string("\xff\x00\x01,\x80\n\n\n\n\n\n\n\n\x7f,,,\xfe", 18) + good, 0},
        {"a label of no numbers", testMap(1000, good + "Name, north, west, far\n"), 12},
    };
    for (const Case& c : cases) {
        TestStation t(noShippedData());
        showTestMap(t, c.text);
        EXPECT_EQ(t.s.screen().pixel(387, 200), c.colour) << c.what;
        EXPECT_EQ(t.at(24, 1, 35), "Unusable data left out of TEST.MAP:") << c.what;
        EXPECT_TRUE(t.s.st.mapsEverLoaded);
    }
    // A sound file has no such line.
    TestStation t(noShippedData());
    showTestMap(t, testMap(1000, good));
    EXPECT_EQ(t.row(24), std::string(80, ' '));
}

TEST(MapDrawing, MillionsOfPointsAreCutAtTheMapLimit) {
    TestStation t(noShippedData());
    std::string body = "0,0,12\n";
    body.reserve(9'000'000);
    for (int i = 0; i < 1'200'000; ++i) body += i % 2 ? "100,0\n" : "100,100\n";
    showTestMap(t, testMap(1000, body + "0,-1,12\n"));
    EXPECT_EQ(t.s.st.mapCache[0].points.size(), 1'000'000u);
    EXPECT_EQ(t.s.screen().pixel(387, 200), 12);
    EXPECT_EQ(t.at(24, 1, 61), "Unusable data left out of TEST.MAP: more than 1000000 records");
}

TEST(MapDrawing, PointsKeepTheScreensVerticalScale) {
    TestStation t(noShippedData());
    useCgaScreen(t);
    showTestMap(t, testMap(1000, "0,0,12\n100,0\n100,101\n0,-1,12\n"));
    const MapSlot& m = t.s.st.mapCache[0];
    ASSERT_EQ(m.points.size(), 4u);
    EXPECT_EQ(m.points[0].y, 12);  // a colour record keeps its colour
    EXPECT_EQ(m.points[2].y, 50);  // 101 x 0.5, rounded to even
    EXPECT_EQ(t.s.screen().pixel(387, 100 + 31), 12);
}

// alt-F and one key; the screen gets a mark first, so that a redraw shows.
struct FeatureKeys : ::testing::Test {
    void SetUp() override {
        // The own station at the centre, just heard, standing still with a course.
        t.s.st.positList[0].assign("N0CALL    151200 @151200/3830.00N/07700.00W>045/000/");
        showTestMap(t, testMap(1000, "0,0,11\n100,0\n100,100\n0,0,6\n-100,0\n-100,100\n0,-1,6\n"
                                     "Here, 38.45, 76.95, 64\n"));
    }
    static TestOptions options() {
        TestOptions o = noShippedData();
        o.clock = "2026-06-15 12:00:00";
        return o;
    }
    void select(const std::string& key) {
        t.s.screen().pset(600, 300, 5);
        t.script("key alt-F\n" + key);
        dispatchKey(t.s);
    }
    bool redrawn() { return t.s.screen().pixel(600, 300) != 5; }
    TestStation t{options()};
};

TEST_F(FeatureKeys, PromptThenRedrawForTheLineSwitches) {
    select("type W\n");
    EXPECT_FALSE(t.s.st.features.water);
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(t.s.screen().pixel(387, 200), 0);
    EXPECT_EQ(t.s.screen().pixel(253, 200), 6);
    EXPECT_EQ(t.row(23), std::string(80, ' '));  // the prompt line closed
    select("type B\n");
    EXPECT_EQ(t.s.screen().pixel(253, 200), 0);
    select("type D\n");
    EXPECT_TRUE(t.s.st.features.dim);
    // MsgTrc and any other key redraw and change nothing else.
    select("type M\n");
    EXPECT_TRUE(redrawn());
    const MapFeatures before = t.s.st.features;
    select("type Y\n");
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(t.s.st.features.dim, before.dim);
    // No key: nothing happens.
    select("key Enter\n");
    EXPECT_FALSE(redrawn());
}

TEST_F(FeatureKeys, CallsAndHeadingsComeBackOverThePresentScreen) {
    select("type C\n");
    EXPECT_FALSE(t.s.st.features.call);
    EXPECT_EQ(t.row(12).find("N0CALL"), std::string::npos);
    select("type C\n");
    EXPECT_FALSE(redrawn());
    EXPECT_NE(t.row(12).find("N0CALL"), std::string::npos);
    select("type H\n");
    EXPECT_TRUE(redrawn());
    select("type H\n");
    EXPECT_FALSE(redrawn());
    EXPECT_TRUE(t.s.st.features.heading);
}

TEST_F(FeatureKeys, AllSwitchesTheOthersWithIt) {
    t.s.st.features.dim = true;
    select("type A\n");
    const MapFeatures& f = t.s.st.features;
    EXPECT_FALSE(f.all || f.water || f.road || f.border || f.call || f.label || f.heading);
    EXPECT_TRUE(f.dim);  // left as it was
    EXPECT_EQ(t.at(1, 18, 30), " Features OFF = A B C H L R W ");
    EXPECT_EQ(mapColourCount(t, 11) + mapColourCount(t, 6), 0);
    select("type A\n");
    EXPECT_TRUE(f.all && f.water && f.road && f.border && f.call && f.label && f.heading);
    EXPECT_FALSE(f.dim);
    EXPECT_EQ(t.s.screen().pixel(387, 200), 11);
}

TEST_F(FeatureKeys, TintShowsDarkGreyOnWhite) {
    select("type T\n");
    Framebuffer& fb = t.s.screen();
    EXPECT_EQ(fb.foreground(), 8);
    EXPECT_EQ(fb.background(), 15);
    EXPECT_EQ(fb.rgb(0), 0xFFFFFFu);  // the screen's black shows white
    EXPECT_EQ(fb.rgb(8), 0x555555u);
    EXPECT_EQ(fb.pixel(321, 175), 4);  // the own station's centre dot turns red
    select("type T\n");
    EXPECT_EQ(fb.rgb(0), 0u);
    EXPECT_EQ(fb.pixel(321, 175), 15);
}

}  // namespace
}  // namespace tavr::test
