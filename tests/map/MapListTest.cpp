#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "map/Map.h"
#include "map/MapTestSupport.h"
#include "platform/Script.h"
#include "support/TestStation.h"

namespace tavr::test {
namespace {

TEST(MapList, ReadsEntriesAfterTheMarkerWithTheirItemRules) {
    TestStation t(noShippedData());
    t.dir.write("MAPLIST.tav",
                "39.5  default latitude\n"
                "-2.25,east of Greenwich\n"
                "100 miles\n"
                "7, the rest of line 4 is comment\n"
                "* BEGIN * \n"  // a trailing blank: not the marker
                "FALSE.MAP, 1, 2, 3\n"
                "* BEGIN *\n"
                "\"QUOTED, NAME.MAP\", 1, 2, 3\n"
                "VERYLONGNAME12345.MAP,10 20 30   trailing comment\n"
                "*OFF.MAP, 1, 2, 3\n"
                "BROKEN.MAP, 1, 2\n"
                "\n"
                "  LAST.MAP , -5, 6.5, .5\r\n");
    readMapList(t.s);
    const ProgramState& st = t.s.st;
    ASSERT_EQ(st.mapCount, 3);
    EXPECT_EQ(st.mapList[1].name, "QUOTED, NAME");
    EXPECT_EQ(st.mapList[2].name, "VERYLONGNAME");
    EXPECT_FLOAT_EQ(st.mapList[2].lat, 10);
    EXPECT_FLOAT_EQ(st.mapList[2].lon, 20);
    EXPECT_FLOAT_EQ(st.mapList[2].range, 30);
    EXPECT_EQ(st.mapList[3].name, "LAST.MAP");
    EXPECT_FLOAT_EQ(st.mapList[3].lat, -5);
    EXPECT_FLOAT_EQ(st.mapList[3].lon, 6.5f);
    EXPECT_FLOAT_EQ(st.mapList[3].range, 0.5f);
    // The first view: the list's centre, its range rounded down to a power of two, the cursor at the centre.
    EXPECT_FLOAT_EQ(st.centreLat, 39.5f);
    EXPECT_FLOAT_EQ(st.centreLon, -2.25f);
    EXPECT_FLOAT_EQ(st.range, 64);
    EXPECT_FLOAT_EQ(st.cursorLat, 39.5f);
    EXPECT_FLOAT_EQ(st.cursorLon, -2.25f);
    EXPECT_FLOAT_EQ(st.listRange, 100);
}

TEST(MapList, AListWithoutMarkerHasNoMaps) {
    TestStation t(noShippedData());
    t.dir.write("MAPLIST.tav", "1\n2\n3\n0\nONE.MAP,1,2,3\n");
    readMapList(t.s);
    EXPECT_EQ(t.s.st.mapCount, 0);
}

TEST(MapList, StartRangeIsAPowerOfTwoWithinTheMapRanges) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"100", 64}, {"0.3", 0.25f}, {"64", 64}, {"1", 1}, {".125", 0.125f},
        {"20000", 8192}, {"0", 0.125f}, {"-3", 0.125f}, {"range", 0.125f},
    };
    for (const auto& [text, range] : cases) {
        TestStation t(noShippedData());
        writeMapList(t, "1\n2\n" + text + "\n", {"A.MAP,1,2,3"});
        readMapList(t.s);
        EXPECT_FLOAT_EQ(t.s.st.range, range) << text;
    }
}

// A list of real entries with a starred one between each of them.
std::vector<std::string> manyEntries(int real) {
    std::vector<std::string> e;
    for (int i = 1; i <= real; ++i) {
        e.push_back("M" + std::to_string(i) + ".MAP, 1, 2, 3");
        e.push_back("*OFF" + std::to_string(i) + ".MAP, 1, 2, 3");
    }
    return e;
}

TEST(MapList, WarnsFrom138EntriesAndKeepsAtMost140) {
    struct Case {
        int real, kept;
        bool warned;
    };
    for (const Case& c : {Case{137, 137, false}, Case{138, 138, true}, Case{150, 140, true}}) {
        TestStation t(noShippedData());
        writeMapList(t, "1\n2\n3\n", manyEntries(c.real));
        const float start = t.s.now();
        readMapList(t.s);
        EXPECT_EQ(t.s.st.mapCount, c.kept) << c.real;
        EXPECT_EQ(t.s.st.mapList[c.kept].name, "M" + std::to_string(c.kept) + ".MAP");
        EXPECT_EQ(t.at(12, 25, 33) == "Too many MAPS in MAPLIST.map file", c.warned) << c.real;
        EXPECT_EQ(t.at(14, 16, 53) == "Remove mapnames for maps you dont need from the file.", c.warned);
        // The warning stays on screen for 4 seconds.
        EXPECT_FLOAT_EQ(t.s.now() - start, c.warned ? 4 : 0);
    }
}

// An entry the station cannot read is left out, and the map screen says so, as it does for a map file.
TEST(MapList, AnEntryLeftOutIsNamedOnTheMapScreen) {
    TestStation t(noShippedData());
    writeMapList(t, "38.98\n76.49\n16\n", {"GOOD.MAP, 38.98, 76.49, 100", "TYPO.MAP, 38.98, 76.4x9, 30"});
    readMapList(t.s);
    EXPECT_EQ(t.s.st.mapCount, 1);
    selectMap(t.s);
    EXPECT_EQ(t.row(24), "Unusable data left out of MAPLIST.tav: line 7: \"76.4x9\" is not a number" +
                             std::string(9, ' '));
    // A map file's own problem comes first: it is about the map on the screen.
    t.dir.write("MAPS/GOOD.MAP", std::string(kEmptyMapFile) + "Town, 38, 77\n");
    t.s.st.mapCache = {};
    selectMap(t.s);
    EXPECT_EQ(t.at(24, 1, 35), "Unusable data left out of GOOD.MAP:");
}

TEST(MapList, MissingListEndsTheProgram) {
    TestStation t(noShippedData());
    EXPECT_THROW(readMapList(t.s), StationExit);
    EXPECT_EQ(t.at(1, 1, 35), "Can't run without MAPLIST.tav file!");
}

TEST(MapList, TheStationsOwnListWinsOverTheShippedOne) {
    TempDir shipped;
    shipped.write("MAPLIST.tav", "1\n2\n3\n0\n* BEGIN *\nSHIPPED.MAP,1,2,3\n");
    shipped.write("MAPS/SHIPPED.MAP", kEmptyMapFile);
    TestOptions o;
    o.dataDir = shipped.path();
    {
        TestStation t(o);
        readMapList(t.s);
        EXPECT_EQ(t.s.st.mapList[1].name, "SHIPPED.MAP");
        // Its map comes from the shipped data too.
        selectMap(t.s);
        EXPECT_TRUE(t.s.st.mapsEverLoaded);
    }
    TestStation t(o);
    writeMapList(t, "1\n2\n3\n", {"OWN.MAP,1,2,3"});
    readMapList(t.s);
    EXPECT_EQ(t.s.st.mapList[1].name, "OWN.MAP");
}

// A view at 40 N 80 W with range 16 that entries 1, 3 and 7 cover.
class MapChoice : public ::testing::Test {
protected:
    void SetUp() override {
        writeMapList(t, "40\n80\n16\n",
                     {"WORLD.MAP, 0, 0, 32000", "EUROPE.MAP, 50, -10, 900", "REGION.MAP, 40, 80, 100",
                      "*DISABLED.MAP, 40, 80, 50", "CITY1.MAP, 41, 80, 20", "CITY2.MAP, 40, 81, 20",
                      "BIG2.MAP, 20, 80, 500", "LOCAL.MAP, 40.1, 80.1, 32"});
        readMapList(t.s);
    }
    TestStation t{noShippedData()};
};

TEST_F(MapChoice, TheLastCoveringEntryWinsAndAltUSwapsWithTheOneBefore) {
    selectMap(t.s);
    EXPECT_EQ(t.s.st.currentMap, 7);
    EXPECT_EQ(t.s.st.alternateMap, 3);
    EXPECT_EQ(t.s.st.viewMode, View::Map);
    EXPECT_EQ(t.s.st.mapCache[0].name, "LOCAL.MAP");
    t.s.st.showAllStations = false;
    showMapUnder(t.s);
    EXPECT_EQ(t.s.st.currentMap, 3);
    EXPECT_TRUE(t.s.st.showAllStations);
    EXPECT_EQ(t.s.st.mapCache[1].name, "REGION.MAP");
    showMapUnder(t.s);
    EXPECT_EQ(t.s.st.currentMap, 7);
    EXPECT_EQ(t.s.st.nextSlot, 2);  // drawn again from memory
}

TEST_F(MapChoice, AViewLargerThanEveryMapShowsEntryOne) {
    selectMap(t.s);
    t.s.st.range = 8192;
    t.s.st.centreLon = 1000;  // not even the world map reaches this far
    selectMap(t.s);
    EXPECT_EQ(t.s.st.currentMap, 1);
    EXPECT_EQ(t.s.st.alternateMap, 3);  // kept from before
    t.s.st.range = 8192;
    t.s.st.centreLat = 0;
    t.s.st.centreLon = 0;
    selectMap(t.s);
    EXPECT_EQ(t.s.st.currentMap, 1);
    EXPECT_EQ(t.s.st.alternateMap, 1);  // the world map alone covers it
}

TEST(MapChoiceEdge, AMapExactlyAsLargeAsTheViewDoesNotCoverIt) {
    for (const auto& [range, covers] : {std::pair{"32", false}, std::pair{"32.5", true}}) {
        TestStation t(noShippedData());
        writeMapList(t, "40\n80\n2\n", {"WORLD.MAP, 0, 0, 32000", std::string("EDGE.MAP, 39.5, 80, ") + range});
        readMapList(t.s);
        selectMap(t.s);
        EXPECT_EQ(t.s.st.currentMap, covers ? 2 : 1) << range;
    }
}

TEST(MapChoiceEdge, NoMapFileAtAllEndsTheProgramButALaterMissingOneDoesNot) {
    {
        TestStation t(noShippedData());
        t.dir.write("MAPLIST.tav", "40\n80\n16\n0\n* BEGIN *\nNO.MAP, 40, 80, 100\n");
        t.dir.write("MAPS/OTHER.MAP", kEmptyMapFile);
        readMapList(t.s);
        EXPECT_THROW(selectMap(t.s), StationExit);
        EXPECT_EQ(t.at(1, 60, 20), "MAPS\\NO.MAP-NotFound");
        const std::string message = "Can't find MAPS!  Did you use PKUNZIP -d when you installed TAVR???";
        EXPECT_EQ(t.at(2, 1, message.size()), message);
    }
    TestStation t(noShippedData());
    t.dir.write("MAPLIST.tav", "40\n80\n16\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 32000\nNOPE.MAP, 40, 80, 100\n");
    t.dir.write("MAPS/WORLD.MAP", kEmptyMapFile);
    readMapList(t.s);
    t.s.st.range = 8192;
    selectMap(t.s);
    t.s.st.range = 16;
    const float start = t.s.now();
    EXPECT_NO_THROW(selectMap(t.s));
    EXPECT_EQ(t.s.st.currentMap, 2);
    EXPECT_FLOAT_EQ(t.s.now() - start, 1);  // the pause after the missing file
    EXPECT_EQ(t.s.st.mapCache[0].name, "WORLD.MAP");
    EXPECT_EQ(t.s.st.mapCache[1].name, "");
}

TEST(MapCache, AFifthMapReplacesTheLeastDrawnAndTheNextGoesToTheFollowingSlot) {
    TestStation t(noShippedData());
    // Five maps side by side along the equator, each chosen by centring the view on it.
    std::vector<std::string> entries;
    for (int i = 0; i < 6; ++i) entries.push_back("M" + std::to_string(i) + ".MAP, 0, " + std::to_string(i * 10) + ", 64");
    writeMapList(t, "0\n0\n16\n", entries);
    readMapList(t.s);
    auto show = [&](int i) {
        t.s.st.centreLon = static_cast<float>(i * 10);
        t.s.st.centreLat = 0;
        t.s.st.range = 16;
        selectMap(t.s);
    };
    for (int i : {0, 1, 2, 3, 0, 2, 3}) show(i);  // M1 is drawn least
    show(4);
    EXPECT_EQ(t.s.st.mapCache[1].name, "M4.MAP");
    show(5);
    EXPECT_EQ(t.s.st.mapCache[2].name, "M5.MAP");
}

// The view of a list whose maps are at the centre (0, 0) and one degree north-east of it, at range 256.
class Borders : public ::testing::Test {
protected:
    void SetUp() override {
        writeMapList(t, "0\n0\n256\n",
                     {"WORLD.MAP, 0, 0, 32000", "BIG.MAP, 0, 0, 200", "HUGE.MAP, 1, -1, 280", "SMALL.MAP, 0, 0, 20"});
        readMapList(t.s);
        selectMap(t.s);
        t.s.st.homeLat = t.s.st.centreLat;
        t.s.st.homeLon = t.s.st.centreLon;
        t.s.st.homeRange = t.s.st.range;
    }
    uint8_t px(int x, int y) { return t.s.screen().pixel(x, y); }
    TestStation t{noShippedData()};
};

TEST_F(Borders, CentreCrossesMarkMapsNearTheViewSize) {
    // BIG is smaller than the view: white; HUGE is larger: yellow; SMALL and WORLD are too far from it.
    EXPECT_EQ(px(320 - 3, 175), 15);
    EXPECT_EQ(px(320, 175 + 3), 15);
    EXPECT_EQ(px(374, 136), 14);  // 1 degree east and north: (373.6, 135.9)
    EXPECT_EQ(px(377, 136), 14);
    EXPECT_EQ(px(374, 133), 14);
    EXPECT_EQ(px(374, 130), 0);
    EXPECT_EQ(t.row(24), std::string(80, ' '));
}

TEST_F(Borders, AltMOutlinesTheLargerMapsInTheColoursOfTheirRanges) {
    toggleMapBorders(t.s);
    // The threshold 256 comes down to half the range; only maps above it are outlined.
    EXPECT_FLOAT_EQ(t.s.st.borderThreshold, 128);
    // BIG: 200 miles is light cyan, 130.2 pixels high and 208.3 wide each way.
    EXPECT_EQ(px(320, 175 - 130), 11);
    EXPECT_EQ(px(320 + 208, 175), 11);
    EXPECT_EQ(px(320 - 208, 200), 11);
    // HUGE: 280 miles is light magenta, 182.3 pixels high and 291.7 wide each way around (373.6, 135.9).
    EXPECT_EQ(px(320, 318), 13);
    EXPECT_EQ(px(82, 200), 13);
    // SMALL (20 miles) gets no outline: nothing 20 miles from the centre.
    EXPECT_EQ(px(320, 175 - 13), 0);
    // BIG's name ends at its box's right edge, one row above the row of its bottom edge.
    EXPECT_EQ(t.at(21, 59, 7), "BIG.MAP");
    EXPECT_EQ(t.row(24), " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 128  ");
    EXPECT_EQ(t.row(25), " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
    EXPECT_EQ(px(0, 23 * 14 + 5), 14);
    // The outlines stay across redraws until the space bar.
    restoreHomeView(t.s);
    EXPECT_EQ(px(320 + 208, 175), 11);
    drawWholeMap(t.s);
    EXPECT_FALSE(t.s.st.showBorders);
    EXPECT_EQ(px(320 + 208, 175), 0);
    EXPECT_EQ(t.row(24), std::string(80, ' '));
}

TEST_F(Borders, F3AndF4KeepTheThresholdWithinLimitsOnlyWhileBordersAreShown) {
    toggleMapBorders(t.s);
    for (int i = 0; i < 3; ++i) doubleBorderThreshold(t.s);
    EXPECT_FLOAT_EQ(t.s.st.borderThreshold, 128);  // half the range at most
    for (int i = 0; i < 12; ++i) halveBorderThreshold(t.s);
    EXPECT_FLOAT_EQ(t.s.st.borderThreshold, 0.25f);
    EXPECT_EQ(t.at(24, 1, 79), " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than .25 ");
    toggleMapBorders(t.s);
    EXPECT_FALSE(t.s.st.showBorders);
    // Hidden, the threshold goes wherever the keys take it.
    for (int i = 0; i < 4; ++i) halveBorderThreshold(t.s);
    EXPECT_FLOAT_EQ(t.s.st.borderThreshold, 0.25f / 16);
    for (int i = 0; i < 16; ++i) doubleBorderThreshold(t.s);
    EXPECT_FLOAT_EQ(t.s.st.borderThreshold, 1024);
}

TEST_F(Borders, EndAndShiftEndReturnToTheirViews) {
    t.s.st.listRange = 100;  // as the list file gave it, unrounded
    t.s.st.range = 16;
    t.s.st.centreLat = 5;
    selectMap(t.s);
    EXPECT_EQ(t.at(1, 1, 14), " Rng  16 Miles");
    restoreHomeView(t.s);
    EXPECT_FLOAT_EQ(t.s.st.centreLat, 0);
    EXPECT_EQ(t.at(1, 1, 14), " Rng 256 Miles");
    restoreListView(t.s);
    EXPECT_EQ(t.at(1, 1, 14), " Rng 100 Miles");
}

TEST(ShowMap, FirstRunHintJustBannerAndDefaultPositionsText) {
    TestStation t(noShippedData());
    writeMapList(t, "0\n0\n64\n", {"WORLD.MAP, 0, 0, 32000"});
    readMapList(t.s);
    t.s.st.ownPositionUnset = true;
    t.s.st.tncMode = "ModemOff";
    selectMap(t.s);
    EXPECT_EQ(t.at(1, 24, 37), "POSITS retrieved at Default Positions");
    EXPECT_EQ(t.at(3, 51, 29), "Move cursor to your  QTH with");
    EXPECT_EQ(t.at(4, 51, 29), "(shift)arrows, NumLok off and");
    EXPECT_EQ(t.at(5, 51, 29), "(ctrl) PgDn.  Then press INS.");
    EXPECT_EQ(t.at(20, 67, 13), "ALT-M to show");
    EXPECT_EQ(t.at(21, 67, 13), "map  boarders");
    EXPECT_EQ(t.at(25, 1, 44), "*****  Hit H for Help...                    ");
    const Framebuffer& fb = t.s.screen();
    EXPECT_EQ(fb.pixel(396, 50), 10);
    EXPECT_EQ(fb.pixel(524, 19 * 14 + 5), 15);
    EXPECT_EQ(fb.pixel(200, 24 * 14 + 5), 14);
    // The banner of the one-symbol display, its gap filled with the symbol shown.
    t.s.st.showAllStations = false;
    t.s.st.justSymbol = "/";
    showMap(t.s);
    EXPECT_EQ(t.at(1, 18, 27), "Displaying Just     Symbols");
    EXPECT_EQ(fb.pixel(280, 8), 15);  // the object's circle of radius 4 around (276, 8)
    EXPECT_EQ(fb.pixel(132, 7), 14);
    EXPECT_EQ(fb.pixel(356, 7), 14);
}

TEST(PlaceLabel, PrintsOnlyClearOfTheScreenEdges) {
    struct Case {
        float x, y;
        int rowsUp;
        int row, col;  // where "ABC" starts; 0 when it is not printed
    };
    const Case cases[] = {
        {100, 100, 0, 7, 10},     // 100 / 14 = 7.1, 100 / 8 - 3 = 9.5 -> 10 (ties to even)
        {100, 100, 1, 6, 10},
        {32.5f, 100, 0, 7, 1},    // just clear of the left edge
        {32, 100, 0, 0, 0},       // 3 x 8 + 8: too far left
        {631, 100, 0, 7, 76},
        {632, 100, 0, 0, 0},
        {100, 28, 0, 0, 0},       // within the top two rows
        {100, 28.5f, 0, 0, 0},    // row 2, column 10: under the readout (columns 1-16), which would hide half
        {180, 28.5f, 0, 2, 20},   // beside it
        {100, 349, 0, 0, 0},
        {200, 345, 0, 0, 0},      // row 25, column 22: on the scale bar (columns 16-41)
        {140, 345, 0, 0, 0},      // column 14: running into it
        {400, 345, 0, 25, 47},
    };
    for (const Case& c : cases) {
        TestStation t(noShippedData());
        placeLabel(t.s, c.x, c.y, "ABC", c.rowsUp);
        std::string screen;
        for (int r = 1; r <= 25; ++r) screen += t.row(r);
        const size_t at = screen.find("ABC");
        if (c.col == 0) {
            EXPECT_EQ(at, std::string::npos) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(at, static_cast<size_t>((c.row - 1) * 80 + c.col - 1)) << c.x << "," << c.y;
        }
    }
}

}  // namespace
}  // namespace tavr::test

namespace tavr {
namespace {

// The installed program on a station whose map list or maps end the start: the message goes to standard
// error as well as to the screen, and the window keeps it on the screen until a key (here, the script's
// screen dump and quit show that it waited).
class MapStartRun : public ::testing::Test {
protected:
    // The station's own map list (no shipped data to fall back on) and what the run printed.
    std::string runWith(const std::string& mapList, const std::string& options) {
        dir.write("station/CFIG403.TAV", test::kTestConfiguration);
        dir.write("station/MAPLIST.tav", mapList);
        std::filesystem::create_directories(dir.file("nodata"));
        // Well after the second the start pauses on a missing map.
        dir.write("script.txt", "wait 1.5\ntext " + dir.file("out.txt") + "\nquit\n");
        const std::string cmd = std::string(TAVR_BINARY) + " --root " + dir.file("station") + " --data " +
                                dir.file("nodata") + " --script " + dir.file("script.txt") + " " + options + " >" +
                                dir.file("log") + " 2>&1";
        status = std::system(cmd.c_str());
        return dir.read("log");
    }
    int status = -1;
    test::TempDir dir;
};

TEST_F(MapStartRun, AMapListThatEndsTheStartIsSaidOnStandardErrorAndKeptInTheWindow) {
    const std::string maps = "tavr: Can't find MAPS!  Did you use PKUNZIP -d when you installed TAVR??? ";
    struct Case {
        std::string mapList, message;
        bool window;  // run in the window too
    };
    const Case cases[] = {
        {"", maps + "(MAPLIST.tav lists no map after a line * BEGIN *)", true},
        {"38.98\n76.49\n32\n0\nANNAP12.MAP, 38.98, 76.49, 12\n", maps + "(MAPLIST.tav lists no map after a line * BEGIN *)", false},
        {"38.98\n76.49\n32\n0\n* BEGIN *\nANNAP12.MAP, 38.98, 76.49, 12\n", maps + "(MAPS\\ANNAP12.MAP cannot be read)", true},
    };
    for (const auto& [mapList, message, window] : cases) {
        SCOPED_TRACE(mapList);
        EXPECT_NE(runWith(mapList, "--headless").find(message + "\n"), std::string::npos) << dir.read("log");
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_FALSE(dir.exists("out.txt"));  // the headless run ends at once
        if (!window) continue;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_NE(runWith(mapList, "").find(message + "\n"), std::string::npos) << dir.read("log");
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string screen = dir.read("out.txt");
        EXPECT_NE(screen.find("Can't find MAPS!"), std::string::npos) << screen;
        std::filesystem::remove(dir.file("out.txt"));
    }
}

}  // namespace
}  // namespace tavr
