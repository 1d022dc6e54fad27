// The map generator: clipping, joining, simplifying to the budget, the records and labels it writes, and
// the command line from data files to a map file and a map list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "GeoInput.h"
#include "MapGen.h"
#include "map/MapFile.h"
#include "support/TestStation.h"

namespace tavr::mapgen {
namespace {

const Square kSquare{39, -77, 60};  // one degree of latitude each way around 39N 77W

TEST(MapGenClip, CutsLinesAtTheSquareAndLeavesTheRestOut) {
    const double east = -77 + kSquare.lonHalf();
    // In, out across the east edge, back in: two pieces, each ending on the edge.
    const Line line = {{-77, 39}, {-74, 39}, {-74, 39.5}, {-77, 39.5}};
    const std::vector<Line> pieces = clipToSquare(line, kSquare);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].front(), (Point{-77, 39}));
    EXPECT_NEAR(pieces[0].back().lon, east, 1e-9);
    EXPECT_NEAR(pieces[1].front().lon, east, 1e-9);
    EXPECT_DOUBLE_EQ(pieces[1].front().lat, 39.5);
    EXPECT_EQ(pieces[1].back(), (Point{-77, 39.5}));
    EXPECT_TRUE(clipToSquare({{-70, 39}, {-70, 40}}, kSquare).empty());
    // A segment passing through the square with both ends outside.
    const std::vector<Line> through = clipToSquare({{-77, 37}, {-77, 41}}, kSquare);
    ASSERT_EQ(through.size(), 1u);
    EXPECT_DOUBLE_EQ(through[0].front().lat, 38);
    EXPECT_DOUBLE_EQ(through[0].back().lat, 40);
}

TEST(MapGenClip, KeepsAMapAcrossTheDateLineInOnePiece) {
    const Square pacific{0, 180, 600};
    const std::vector<Line> pieces = clipToSquare({{179, 0}, {-179, 0}, {-178, 1}}, pacific);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (Line{{179, 0}, {181, 0}, {182, 1}}));
    // Edges along the date line and the pole are seams of the data, not lines to draw.
    EXPECT_TRUE(clipToSquare({{180, 0}, {180, 5}}, pacific).empty());
    EXPECT_TRUE(clipToSquare({{-10, -90}, {10, -90}}, Square{-80, 0, 900}).empty());
}

TEST(MapGenLines, JoinsLinesThatMeetEndToEnd) {
    const std::vector<Line> joined = joinLines({{{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}, {{2, 0}, {3, 1}}, {{5, 5}, {6, 6}}});
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], (Line{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));
    EXPECT_EQ(joined[1], (Line{{5, 5}, {6, 6}}));
}

TEST(MapGenLines, DouglasPeuckerToleranceOfEachPoint) {
    // A spike of 0.6 on a straight line, with a smaller bump beside it that only counts while the spike
    // is kept.
    const Line line = {{0, 0}, {1, 0}, {2, 0.5}, {2.5, 0.6}, {3, 0}, {4, 0}};
    const std::vector<KeepRank> r = keepRanks(line, 1);
    EXPECT_TRUE(std::isinf(r.front().tolerance) && std::isinf(r.back().tolerance));
    EXPECT_NEAR(r[3].tolerance, 0.6, 1e-9);  // the farthest point splits first
    EXPECT_EQ(r[3].depth, 1);
    for (size_t i : {1u, 2u, 4u}) {
        EXPECT_LE(r[i].tolerance, r[3].tolerance);  // never kept longer than the split that found it
        EXPECT_GT(r[i].depth, 1);
    }
    EXPECT_NEAR(keepRanks({{0, 0}, {1, 0}, {2, 0}}, 1)[1].tolerance, 0, 1e-12);  // on the line: dropped at once
    const std::vector<KeepRank> ring = keepRanks({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1);
    EXPECT_TRUE(std::isinf(ring[2].tolerance));  // a closed ring keeps its far point, so it stays an area
}

// A wiggly coast of n points along 39N inside the square.
Line wiggle(size_t n) {
    Line l;
    for (size_t i = 0; i < n; ++i)
        l.push_back({-77.9 + 1.8 * static_cast<double>(i) / static_cast<double>(n),
                     39 + 0.3 * std::sin(static_cast<double>(i) * 0.37) * std::sin(static_cast<double>(i) * 0.011)});
    return l;
}

TEST(MapGenMap, FitsTheBudgetWithValuesInside16Bits) {
    MapOptions o;
    o.square = kSquare;
    for (size_t budget : {40u, 300u, 1500u}) {
        o.budget = budget;
        const MapFile map = makeMap({{kWaterColour, {wiggle(5000)}}, {kBorderColour, {{{-77, 38.5}, {-77, 39.5}}}}},
                                    {}, o);
        EXPECT_LE(map.records.size(), budget);
        EXPECT_GE(map.records.size(), budget - 1) << "the budget is used, not wasted";
        ASSERT_GE(map.records.size(), 3u);
        EXPECT_EQ(map.records.front(), (MapRecord{0, 0, kWaterColour}));
        EXPECT_EQ(map.records.back(), (MapRecord{0, -1, 0}));
        size_t colourRecords = 0;
        for (size_t i = 0; i < map.records.size(); ++i) {
            const MapRecord& r = map.records[i];
            colourRecords += r.isColour();
            EXPECT_LE(std::fabs(r.py), 32767);
            // The border runs along the centre's meridian: its points move off x 0.
            if (i > 0 && map.records[i - 1] == MapRecord{0, 0, kBorderColour}) {
                EXPECT_EQ(r.px, 1);
            }
        }
        EXPECT_EQ(colourRecords, 3u);
    }
}

TEST(MapGenMap, HeaderAndPointsRelativeToTheCentre) {
    MapOptions o;
    o.square = kSquare;
    o.resolution = 1000;
    o.comment = "test data";
    const MapFile map = makeMap({{12, {{{-77.2, 38.9}, {-76.9, 39.1}}}}}, {}, o);
    EXPECT_FLOAT_EQ(map.refLat, 39);
    EXPECT_FLOAT_EQ(map.refLon, 77);  // west positive
    EXPECT_FLOAT_EQ(map.S, 1000);
    EXPECT_FLOAT_EQ(map.range, 60);
    EXPECT_EQ(map.comment, "test data");
    EXPECT_EQ(map.records, (std::vector<MapRecord>{{0, 0, 12}, {-200, 100, 0}, {100, -100, 0}, {0, -1, 0}}));
    // The finest resolution keeps the square's corner inside 16 bits.
    EXPECT_EQ(finestResolution(kSquare), 20000);
    EXPECT_LE(kSquare.lonHalf() * finestResolution(kSquare), 32767);
    EXPECT_EQ(finestResolution(Square{0, 0, 12000}), 100);
    // What the generator writes reads back unchanged.
    const MapFileReading back = parseMapFile(mapFileText(map));
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.map, map);
}

// Labels show up to the largest range at which the station prints them clear of the more important ones
// on every view: a row or more apart, or a blank column between them on their row.
TEST(MapGenLabels, KeepClearOfMoreImportantOnes) {
    MapOptions o;
    o.square = kSquare;
    o.maxLabels = 3;
    const MapFile map = makeMap({}, {{"Big City With A Long Name", {-77.0, 39.0}, cityRange(2e6)},
                                     {"Eastville", {-76.9, 39.0}, cityRange(50000)},   // on its row
                                     {"Northtown", {-77.0, 39.1}, cityRange(50000)},   // rows above
                                     {"Village", {-77.0005, 39.0}, cityRange(2000)},  // on it
                                     {"Outside", {-70, 39}, 512},
                                     {"Hamlet", {-77.6, 38.2}, cityRange(1000)}},
                                o);
    ASSERT_EQ(map.labels.size(), 3u);
    EXPECT_EQ(map.labels[0], (MapLabel{"Big City Wit", 39, 77, 256}));
    EXPECT_EQ(map.labels[1], (MapLabel{"Northtown", 39.1f, 77, 32}));
    // 0.1 degree east, about 33 pixels at range 32: clear of "Big City Wit" only from range 8.
    EXPECT_EQ(map.labels[2], (MapLabel{"Eastville", 39, 76.9f, 8}));
    EXPECT_EQ(areaRange(12400), 128);  // an area the size of Maryland
}

// Two squares side by side, sharing one edge, with names: a TopoJSON topology with a transform.
const char* const kTopology = R"({"type":"Topology",
  "transform":{"scale":[0.001,0.001],"translate":[-77.5,38.5]},
  "arcs":[[[500,0],[0,1000]], [[500,1000],[-500,0],[0,-1000],[500,0]], [[500,0],[500,0],[0,1000],[-500,0]]],
  "objects":{"areas":{"type":"GeometryCollection","geometries":[
    {"type":"Polygon","arcs":[[0,1]],"properties":{"name":"West"}},
    {"type":"Polygon","arcs":[[2,-1]],"properties":{"name":"East"}}]}}})";

TEST(MapGenInput, TopologyTellsBordersFromCoasts) {
    const GeoData data = readGeoData(kTopology, "areas", "name");
    ASSERT_EQ(data.lines.size(), 3u);
    EXPECT_EQ(data.lines[0].areas, 2);  // the shared edge
    EXPECT_EQ(data.lines[1].areas, 1);
    EXPECT_EQ(data.lines[0].points, (Line{{-77, 38.5}, {-77, 39.5}}));
    ASSERT_EQ(data.features.size(), 2u);
    EXPECT_EQ(data.features[0].name, "West");
    const Point middle = labelPoint(data.features[0].outlines);
    EXPECT_NEAR(middle.lon, -77.25, 1e-9);
    EXPECT_NEAR(middle.lat, 39, 1e-9);
    EXPECT_THROW(readGeoData(kTopology, "nothing", "name"), std::runtime_error);
    EXPECT_THROW(readGeoData("{\"type\":\"Topology\",\"arcs\":[[[0,0]]],\"objects\":{\"a\":{\"type\":\"LineString\","
                             "\"arcs\":[7]}}}", "", "name"), std::runtime_error);
    EXPECT_THROW(readGeoData("not json", "", "name"), std::runtime_error);
}

TEST(MapGenTool, MakesTheMapAndListsItInItsPlace) {
    test::TempDir dir;
    dir.write("areas.json", kTopology);
    dir.write("towns.geojson", R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{"name":"Middletown","population":40000},
         "geometry":{"type":"Point","coordinates":[-77.1,39.1]}},
        {"type":"Feature","properties":{"name":"K\u012bhei","population":40000},
         "geometry":{"type":"Point","coordinates":[-76.6,38.6]}},
        {"type":"Feature","properties":{"name":"Long Name Of A Township","population":40000},
         "geometry":{"type":"Point","coordinates":[-77.4,38.7]}},
        {"type":"Feature","properties":{"name":"\u00dcnterl\u00e4ngen-St\u00e4dtchen","population":40000},
         "geometry":{"type":"Point","coordinates":[-76.7,39.4]}}]})");
    dir.write("short-names.txt", "Middletown=Midtown\nWest=Westend\n");
    dir.write("MAPLIST.tav", mapListText(39, 77, 64) + "BIG.MAP,39,77,500\r\nSMALL.MAP,39,77,10\r\n");
    const std::string run = std::string(TAVR_MAPGEN) + " --centre 39N,77W --range 60 --points 100 --out " +
                            dir.file("AREA.MAP") + " --maplist " + dir.file("MAPLIST.tav") + " --labels " +
                            dir.file("towns.geojson") + " --labels " + dir.file("areas.json") + "#areas --renames " +
                            dir.file("short-names.txt") + " --rename West=Westside --drop-long-names outline=" +
                            dir.file("areas.json") + "#areas > /dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    const MapFileReading r = parseMapFile(dir.read("AREA.MAP"));
    EXPECT_TRUE(r.problems.empty());
    std::vector<int16_t> colours;
    for (const MapRecord& rec : r.map.records)
        if (rec.isColour()) colours.push_back(rec.colour);
    EXPECT_EQ(colours, (std::vector<int16_t>{kWaterColour, kBorderColour, 0}));
    std::vector<std::string> names;
    for (const MapLabel& l : r.map.labels) names.push_back(l.name);
    // Renamed (a --rename after the file wins), in the PC character set, and without the name too long.
    EXPECT_EQ(names, (std::vector<std::string>{"Westside", "East", "Midtown", "Kihei"}));

    const MapListReading list = parseMapList(dir.read("MAPLIST.tav"));
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[1], (MapListEntry{"AREA.MAP", 39, 77, 60}));

    // Without --drop-long-names a name is cut, and standard error says which.
    const std::string cutting = std::string(TAVR_MAPGEN) + " --centre 39N,77W --range 60 --out " + dir.file("CUT.MAP") +
                                " --labels " + dir.file("towns.geojson") + " > /dev/null 2> " + dir.file("err.txt");
    ASSERT_EQ(std::system(cutting.c_str()), 0);
    // Both names as the terminal shows them: the one the data has (for a --rename) and the cut one.
    EXPECT_EQ(dir.read("err.txt"),
              "tavr-mapgen: \"Long Name Of A Township\" is shown as \"Long Name Of\" (--rename gives it another name)\n"
              "tavr-mapgen: \"\u00dcnterl\u00e4ngen-St\u00e4dtchen\" is shown as \"\u00dcnterl\u00e4ngen-\" (--rename gives it "
              "another name)\n");

    EXPECT_NE(std::system((std::string(TAVR_MAPGEN) + " --help > /dev/null").c_str()), 1);
    EXPECT_EQ(WEXITSTATUS(std::system((std::string(TAVR_MAPGEN) + " --range 5 2> /dev/null").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((std::string(TAVR_MAPGEN) + " --centre 39,77 --range 5 --out x 2> /dev/null")
                                          .c_str())),
              2);
}

// With several data files on the command line, a broken one is named, and no map is written.
TEST(MapGenTool, NamesTheDataFileItCannotRead) {
    test::TempDir dir;
    dir.write("towns.geojson", R"({"type":"FeatureCollection","features":[]})");
    dir.write("coast.geojson", R"({"type":"FeatureCollection","features":[)");
    const std::string run = std::string(TAVR_MAPGEN) + " --centre 39N,77W --range 60 --out " + dir.file("X.MAP") +
                            " --labels " + dir.file("towns.geojson") + " water=" + dir.file("coast.geojson") +
                            " > /dev/null 2> " + dir.file("err.txt");
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 1);
    EXPECT_EQ(dir.read("err.txt"), "tavr-mapgen: " + dir.file("coast.geojson") + ": not valid JSON (cut short?)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("X.MAP")));
}

}  // namespace
}  // namespace tavr::mapgen
