// The shipped map list and maps: every listed map is there and reads without a problem.
#include <gtest/gtest.h>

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

// Every listed map drawn by the station, centred on its own centre at its own range: nothing left out,
// and coastlines or borders on the screen.
TEST(ShippedMaps, EveryMapDrawsWithoutANotice) {
    test::TestStation t;
    readMapList(t.s);
    ProgramState& st = t.s.st;
    for (int i = 1; i <= st.mapCount; ++i) {
        const MapListEntry& e = st.mapList[i];
        st.currentMap = i;
        st.centreLat = e.lat;
        st.centreLon = e.lon;
        st.range = e.range;
        st.cosLat = std::cos(e.lat / 57.296f);
        showMap(t.s);
        const MapSlot& m = st.mapCache[shownMapSlot(st)];
        EXPECT_EQ(m.name, e.name);
        EXPECT_EQ(m.problem, "") << e.name;
        EXPECT_EQ(t.row(24).find("Unusable"), std::string::npos) << e.name;
        const int lines = test::colourCount(t.s.screen(), kWaterColour) + test::colourCount(t.s.screen(), kBorderColour);
        EXPECT_GT(lines, 300) << e.name;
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
        {"map-annapolis.png", 38.98f, 76.49f, 8, "ANNAP12.MAP"},
    };
    for (const View& v : views) {
        test::TestStation t;
        readMapList(t.s);
        t.s.st.centreLat = v.lat;
        t.s.st.centreLon = v.lon;
        t.s.st.range = v.range;
        selectMap(t.s);
        EXPECT_EQ(t.s.st.mapList[t.s.st.currentMap].name, v.map);
        const std::string path = (std::filesystem::path(TAVR_BINARY).parent_path() / v.file).string();
        EXPECT_TRUE(writePng(t.s.screen(), path)) << path;
    }
}

}  // namespace
}  // namespace tavr
