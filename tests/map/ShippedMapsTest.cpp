// The shipped map list and maps: every listed map is there and reads without a problem.
#include <gtest/gtest.h>

#include "map/MapFile.h"
#include "support/TestStation.h"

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

}  // namespace
}  // namespace tavr
