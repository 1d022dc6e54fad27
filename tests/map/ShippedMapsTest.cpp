// The shipped map list and maps: every listed map is there and reads without a problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "map/MapFile.h"
#include "map/MapTestSupport.h"

namespace tavr {
namespace {

std::string shipped(const std::string& name) {
    std::ifstream in(std::string(TAVR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ShippedMaps, ListedLargestFirstWithTheDemoAreaAsDefaultView) {
    const MapListReading list = parseMapList(shipped("MAPLIST.tav"));
    EXPECT_TRUE(list.problems.empty()) << list.problems[0];
    EXPECT_FLOAT_EQ(list.lat, 38.98f);
    EXPECT_FLOAT_EQ(list.lon, 76.49f);
    EXPECT_FLOAT_EQ(list.range, 32);
    ASSERT_GE(list.entries.size(), 70u);
    EXPECT_LT(list.entries.size(), 138u) << "the station warns of too many maps from 138 on";
    EXPECT_EQ(list.entries.front().name, "WORLD.MAP");
    for (size_t i = 1; i < list.entries.size(); ++i)
        EXPECT_GE(list.entries[i - 1].range, list.entries[i].range) << list.entries[i].name;
    // The default view (range 32 at Annapolis) is covered by a detailed map.
    EXPECT_EQ(list.entries.back().name, "ANNAP6.MAP");
}

TEST(ShippedMaps, EveryMapReadsWithoutAProblem) {
    for (const MapListEntry& e : parseMapList(shipped("MAPLIST.tav")).entries) {
        const std::string text = shipped("MAPS/" + e.name);
        ASSERT_FALSE(text.empty()) << e.name;
        const MapFileReading map = parseMapFile(text);
        EXPECT_TRUE(map.problems.empty()) << e.name << ": " << map.problems[0];
        EXPECT_FLOAT_EQ(map.map.refLat, e.lat) << e.name;
        EXPECT_FLOAT_EQ(map.map.refLon, e.lon) << e.name;
        EXPECT_FLOAT_EQ(map.map.range, e.range) << e.name;
        EXPECT_TRUE(map.map.records.front().isColour()) << e.name << " starts with a line from the reference point";
        EXPECT_LE(map.map.labels.size(), 99u) << e.name;
        EXPECT_FALSE(map.map.labels.empty()) << e.name;
        // The finest view at which the station draws the map (320/S) is below the map's own range.
        EXPECT_LT(320 / map.map.S, e.range) << e.name;
    }
}

// Shows map i of the list at a view, as the station would after choosing it.
void showListedMap(test::TestStation& t, int i, float lat, float lon, float range) {
    ProgramState& st = t.s.st;
    st.currentMap = i;
    st.centreLat = lat;
    st.centreLon = lon;
    st.range = range;
    st.cosLat = std::cos(lat / 57.296f);
    showMap(t.s);
}

// Every listed map drawn by the station, centred on its own centre at its own range: nothing left out,
// and coastlines or borders on the screen.
TEST(ShippedMaps, EveryMapDrawsWithoutANotice) {
    test::TestStation t;
    readMapList(t.s);
    ProgramState& st = t.s.st;
    for (int i = 1; i <= st.mapCount; ++i) {
        const MapListEntry& e = st.mapList[i];
        showListedMap(t, i, e.lat, e.lon, e.range);
        const MapSlot& m = st.mapCache[shownMapSlot(st)];
        EXPECT_EQ(m.name, e.name);
        EXPECT_EQ(m.problem, "") << e.name;
        EXPECT_EQ(t.row(24).find("Unusable"), std::string::npos) << e.name;
        const int lines = test::colourCount(t.s.screen(), kWaterColour) + test::colourCount(t.s.screen(), kBorderColour);
        EXPECT_GT(lines, 300) << e.name;
    }
}

// Where the station prints every label of the map in hand that the range shows, as the text cursor ends
// after each: no two share a cell or touch on a row.
void expectLabelsApart(test::TestStation& t, const std::string& view) {
    ProgramState& st = t.s.st;
    Framebuffer& fb = t.s.screen();
    struct Span {
        int row, first, last;
        std::string name;
    };
    std::vector<Span> placed;
    for (const MapLabel& l : st.mapCache[shownMapSlot(st)].labels) {
        if (l.maxRange < st.range) continue;
        const uint64_t before = fb.version();
        placeLabel(t.s, projectX(t.s, l.lon), projectY(t.s, l.lat), l.name, 0);
        if (fb.version() == before) continue;  // off the screen
        const Span s{fb.cursorRow(), fb.cursorCol() - static_cast<int>(l.name.size()), fb.cursorCol() - 1, l.name};
        for (const Span& p : placed)
            if (p.row == s.row && s.first <= p.last + 1 && p.first <= s.last + 1)
                ADD_FAILURE() << view << ": \"" << p.name << "\" and \"" << s.name << "\" on row " << s.row;
        placed.push_back(s);
    }
}

// Every map at every range it is drawn at (from 320/S to its own), centred on its centre and towards its
// corners: the labels never run into each other.
TEST(ShippedMaps, LabelsKeepClearOfEachOtherAtEveryRange) {
    test::TestStation t;
    readMapList(t.s);
    ProgramState& st = t.s.st;
    for (int i = 1; i <= st.mapCount; ++i) {
        const MapListEntry e = st.mapList[i];
        showListedMap(t, i, e.lat, e.lon, e.range);
        const float S = st.mapCache[shownMapSlot(st)].S;
        for (float range = 8192; range >= std::max(0.125f, 320 / S); range /= 2) {
            if (range >= e.range) continue;
            const float reach = (e.range - range) * 0.7f / 60;  // degrees the view may move and keep the map
            for (const auto& [dlat, dlon] : {std::pair{0.0f, 0.0f}, {reach, reach}, {-reach, reach}, {reach, -reach},
                                            {-reach, -reach}}) {
                // The view's projection is all the labels need.
                const float lat = std::clamp(e.lat + dlat, -80.0f, 80.0f);
                st.centreLat = lat;
                st.centreLon = e.lon + dlon;
                st.range = range;
                st.cosLat = std::cos(lat / 57.296f);
                setProjection(t.s);
                expectLabelsApart(t, e.name + " at " + std::to_string(range) + " miles, " + std::to_string(lat) +
                                         " " + std::to_string(e.lon + dlon));
            }
        }
    }
}

// The shipped map list read, and the map the station chooses for a view shown.
void chooseMap(test::TestStation& t, float lat, float lon, float range) {
    readMapList(t.s);
    t.s.st.centreLat = lat;
    t.s.st.centreLon = lon;
    t.s.st.range = range;
    selectMap(t.s);
}

// The views of 512 and 1024 miles along the east coast of the United States show a map with the state
// lines (the east coast's own, or the whole country's where it reaches), not the continent's.
TEST(ShippedMaps, TheEastCoastHasAMapOfItsOwnAtTheLargeViews) {
    struct View {
        float lat, lon, range;
        const char* map;
    };
    for (const View v : {View{38.98f, 76.49f, 512, "USEAST.MAP"}, {38.98f, 76.49f, 1024, "USEAST.MAP"},
                         {42.36f, 71.06f, 1024, "USEAST.MAP"}, {44.8f, 68.8f, 1024, "USEAST.MAP"},
                         {35.8f, 78.6f, 1024, "USEAST.MAP"}, {25.8f, 80.2f, 1024, "USEAST.MAP"},
                         {25.8f, 80.2f, 512, "USA.MAP"}}) {
        test::TestStation t;
        chooseMap(t, v.lat, v.lon, v.range);
        EXPECT_EQ(t.s.st.mapList[t.s.st.currentMap].name, v.map) << v.lat << " " << v.lon << " " << v.range;
        EXPECT_GT(test::colourCount(t.s.screen(), kBorderColour), 600) << "state lines";
        EXPECT_EQ(t.row(24).find("Unusable"), std::string::npos);
    }
}

// Pictures of the world, the United States and the Annapolis area as the station draws them, beside the
// program in the build directory, for people to look at.
TEST(ShippedMaps, PicturesOfTheWorldTheUnitedStatesAndAnnapolis) {
    struct View {
        const char* file;
        float lat, lon, range;
        const char* map;
    };
    const View views[] = {
        {"map-world.png", 20, 0, 8192, "WORLD.MAP"},
        {"map-usa.png", 39, 96, 1024, "USA.MAP"},
        {"map-east.png", 38.98f, 76.49f, 1024, "USEAST.MAP"},
        {"map-demo.png", 38.98f, 76.49f, 32, "ANNAP48.MAP"},  // the demo's first view
        {"map-annapolis.png", 38.98f, 76.49f, 8, "ANNAP12.MAP"},
    };
    for (const View& v : views) {
        test::TestStation t;
        chooseMap(t, v.lat, v.lon, v.range);
        EXPECT_EQ(t.s.st.mapList[t.s.st.currentMap].name, v.map);
        const std::string path = (std::filesystem::path(TAVR_BINARY).parent_path() / v.file).string();
        EXPECT_TRUE(writePng(t.s.screen(), path)) << path;
    }
}

}  // namespace
}  // namespace tavr
