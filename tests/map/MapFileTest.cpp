// Reading and writing the map files and the map list.
#include "map/MapFile.h"

#include <gtest/gtest.h>

#include <random>

namespace tavr {
namespace {

const std::string kHeader =
    " 38.5 reference latitude\r\n 77 reference longitude\r\n 1000 points per degree\r\n"
    " 16 range\r\n 4 records\r\n 1 labels\r\n 0\r\nhand made\r\n";

// Matches part of a line, so a case can quote just the words it cares about, and other problems
// may stand beside it.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(MapFile, ReadsHeaderRecordsAndLabels) {
    // One record a line, or several on one line; the rest of a colour record's line is free text.
    const MapFileReading r = parseMapFile(kHeader +
                                          "0,0,12 roads\r\n100,0\r\n100,100, -5,7.5\r\n0,0,11\r\n3,4\r\n"
                                          "0,-1,12 end of the vectors\r\n"
                                          "Annapolis, 38.97, 76.49, 32\r\n\r\n  Severn River,39.05,76.55,8,extra\r\n");
    // The streamed operand is evaluated only when the expectation fails, that is, when the list
    // has an entry 0 to print.
    EXPECT_TRUE(r.problems.empty()) << r.problems[0];
    EXPECT_FLOAT_EQ(r.map.refLat, 38.5f);
    EXPECT_FLOAT_EQ(r.map.refLon, 77.f);
    EXPECT_FLOAT_EQ(r.map.S, 1000.f);
    EXPECT_FLOAT_EQ(r.map.range, 16.f);
    EXPECT_EQ(r.map.comment, "hand made");
    // "100,100, -5,7.5" on one line becomes two points. Plain points carry colour 0; a record with
    // 0 east is a colour record, and the one with -1 as its second number ends the vectors, after
    // which labels are read.
    const std::vector<MapRecord> want = {{0, 0, 12},   {100, 0, 0}, {100, 100, 0}, {-5, 7.5f, 0},
                                         {0, 0, 11},   {3, 4, 0},   {0, -1, 12}};
    EXPECT_EQ(r.map.records, want);
    ASSERT_EQ(r.map.labels.size(), 2u);
    EXPECT_EQ(r.map.labels[0], (MapLabel{"Annapolis", 38.97f, 76.49f, 32}));
    EXPECT_EQ(r.map.labels[1].name, "Severn River");  // leading blanks skipped, cut to 12
}

// Compares byte for byte. In the header a positive number gets a leading blank where a negative
// one has its minus sign (" 38.98", "-2.5"); records and labels get no such blank. A point is
// written without its colour, as "12,-34", a colour record with it.
TEST(MapFile, WritesTheExactText) {
    MapFile map;
    map.refLat = 38.98f;
    map.refLon = -2.5f;
    map.S = 100;
    map.range = 24;
    map.comment = "made by a test";
    map.records = {{0, 0, 11}, {12, -34, 0}, {-300, 5, 0}, {0, -1, 0}};
    map.labels = {{"Dover", 39.16f, 75.52f, 64}};
    EXPECT_EQ(mapFileText(map),
              " 38.98 reference latitude, degrees north\r\n"
              "-2.5 reference longitude, degrees west\r\n"
              " 100 points per degree\r\n"
              " 24 range, miles\r\n"
              " 4 records\r\n"
              " 1 labels\r\n"
              " 0 reserved\r\n"
              "made by a test\r\n"
              "0,0,11\r\n12,-34\r\n-300,5\r\n0,-1,0\r\n"
              "Dover,39.16,75.52,64\r\n");
}

TEST(MapFile, RoundTripsThroughWriterAndParser) {
    MapFile map;
    map.refLat = -33.9f;
    map.refLon = -151.2f;
    map.S = 250;
    map.range = 96;
    map.comment = "Natural Earth; made with tavr-mapgen";
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-32768, 32767), colour(0, 15);
    for (int line = 0; line < 50; ++line) {
        map.records.push_back({0, 0, static_cast<int16_t>(colour(random))});
        for (int i = 0; i < 20; ++i) {
            int px = value(random);
            // A point with 0 east would read back as a colour record, so a random 0 is moved to 1.
            if (px == 0) px = 1;
            map.records.push_back({static_cast<int16_t>(px), static_cast<float>(value(random)), 0});
        }
    }
    // Without this record the parser would report a missing end, and the labels need it before
    // them.
    map.records.push_back({0, -1, 0});
    map.labels = {{"Sydney", -33.87f, -151.21f, 512}, {"Parramatta", -33.82f, -151.f, 16}};
    const MapFileReading back = parseMapFile(mapFileText(map));
    EXPECT_TRUE(back.problems.empty()) << back.problems[0];
    // Whole maps are compared, floats included, so the writer must print enough digits for each
    // value to read back unchanged.
    EXPECT_EQ(back.map, map);
}

TEST(MapFile, LabelNamesAreWrittenSoTheyReadBack) {
    MapFile map;
    map.records = {{0, -1, 0}};
    // Each of the two characters of the line break becomes a blank. Left in, the break would add a
    // line to the header and shift the records after it.
    map.comment = "two\r\nlines";
    // A comma or line break inside a name would split the label into other items or lines. The
    // written name loses its leading blanks and ends before the comma.
    map.labels = {{"  St. Mary's, \"MD\"\r\nCounty", 1, 2, 3}};
    const std::string text = mapFileText(map);
    EXPECT_NE(text.find("\r\ntwo  lines\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSt. Mary's,1,2,3\r\n"), std::string::npos);
    const MapFileReading back = parseMapFile(text);
    EXPECT_TRUE(back.problems.empty());
    ASSERT_EQ(back.map.labels.size(), 1u);
    EXPECT_EQ(back.map.labels[0].name, "St. Mary's");
    // The name read back equals what mapLabelName makes of the raw one, so callers can use that
    // function to predict it.
    EXPECT_EQ(back.map.labels[0].name, mapLabelName(map.labels[0].name));
}

struct Malformed {
    const char* what;
    std::string text;
    size_t records;  // records still read
    // Part of one expected problem line.
    const char* problem;
};

TEST(MapFile, ReportsWhatItCannotUse) {
    const std::string head = kHeader;
    // A bad item costs its whole line: "5,x7,8,9" is dropped including 8,9, leaving the colour
    // record, 10,10 and the end, 3 records. A bad colour is kept as 15 instead, so its count stays
    // complete. The garbage case gives its length, 15, because the bytes begin with a zero that
    // would end a plain C string.
    const Malformed cases[] = {
        {"short header", " 38\r\n 77\r\n 10\r\n", 0, "ends inside the header"},
        {"no resolution", " 38\r\n 77\r\n 0\r\n 1\r\n 1\r\n 1\r\n 1\r\nx\r\n0,0,12\r\n1,1\r\n", 0,
         "resolution must be above 0"},
        {"word in the header", " 38\r\n 77\r\n 10\r\nabout\r\n 1\r\n 1\r\n 1\r\nx\r\n0,-1,1\r\n", 1,
         "line 4: \"about\" is not a number"},
        {"bad item drops its line", head + "0,0,12\r\n5,x7,8,9\r\n10,10\r\n0,-1,0\r\n", 3,
         "line 10: \"x7\" is not a number"},
        {"empty item", head + "0,0,12\r\n5,,6\r\n0,-1,0\r\n", 2, "line 10: \"\" is not a number"},
        {"point out of range", head + "0,0,12\r\n40000,5\r\n6,-99999\r\n7,7\r\n0,-1,0\r\n", 3, "out of range"},
        {"colour out of range", head + "0,0,99\r\n1,1\r\n0,-1,0\r\n", 3, "not 0 to 15; drawn as 15"},
        {"no terminating record", head + "0,0,12\r\n1,1\r\n2,2\r\n", 3, "no terminating record"},
        {"ends inside a record", head + "0,0,12\r\n1,1\r\n2", 2, "ends inside a record"},
        {"label without its range", head + "0,-1,0\r\nTown,38,77\r\nCity,39,76,64\r\n", 1, "line 10: \"\""},
        {"binary garbage", head + std::string("\x00\xff\x1a,\x80\r\n0,-1,0\r\n", 15), 1, "line 9:"},
        {"point on the colour column", head + "0,0,12\r\n-0.4,5\r\n7,7\r\n0,-1,0\r\n", 3,
         "line 10: the point -.4,5 rounds to 0 east"},
    };
    for (const Malformed& c : cases) {
        const MapFileReading r = parseMapFile(c.text);
        EXPECT_EQ(r.map.records.size(), c.records) << c.what;
        // A case that reports nothing fails here, so the message must not index an empty list.
        EXPECT_TRUE(mentions(r.problems, c.problem)) << c.what << ": " << (r.problems.empty() ? "" : r.problems[0]);
    }
    // Cases are picked by position here and below: 9 is the label without its range, 6 the colour
    // out of range. Inserting a case before them means changing these numbers. Town is dropped for
    // its missing fourth item, while City on the next line is still read.
    const MapFileReading label = parseMapFile(cases[9].text);
    ASSERT_EQ(label.map.labels.size(), 1u);
    EXPECT_EQ(label.map.labels[0].name, "City");
    EXPECT_EQ(parseMapFile(cases[6].text).map.records[0].colour, 15);
}

TEST(MapFile, SurvivesAnyBytesWithFewProblemLines) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Odd rounds put the bytes after a valid header so that they reach the record and label
        // reading; even rounds hit the header itself. Lengths run from 1 to 7364 bytes.
        std::string text = round % 2 ? kHeader : "";
        const int length = 1 + round * 37;
        for (int i = 0; i < length; ++i) text += static_cast<char>(byte(random));
        const MapFileReading r = parseMapFile(text);
        // The problem list has to stay short however many items are bad.
        EXPECT_LE(r.problems.size(), 21u);
        for (const MapRecord& rec : r.map.records) {
            EXPECT_TRUE(!rec.isColour() || (rec.colour >= 0 && rec.colour <= 15));
        }
    }
}

TEST(MapList, ReadsTheDefaultViewAndTheKeptEntries) {
    const MapListReading r = parseMapList(
        " 38.98 centre\r\n 76.49\r\n 100 miles\r\n 0 comment\r\n* BEGIN * \r\nfree text\r\n* BEGIN *\r\n"
        "WORLD.MAP, 0, 0, 20000\r\n*OLD.MAP, 1, 2, 3\r\n\r\nA VERY LONG NAME.MAP,38 77 600\r\nBAD.MAP,x,1,2\r\n"
        "\"Q,UOTED.MAP\",1,2,3\r\n");
    EXPECT_FLOAT_EQ(r.lat, 38.98f);
    EXPECT_FLOAT_EQ(r.lon, 76.49f);
    EXPECT_FLOAT_EQ(r.range, 100.f);
    // The long name is cut to 12 characters, its last one a blank, and the quotes keep the comma
    // inside the name.
    const std::vector<MapListEntry> want = {
        {"WORLD.MAP", 0, 0, 20000}, {"A VERY LONG ", 38, 77, 600}, {"Q,UOTED.MAP", 1, 2, 3}};
    EXPECT_EQ(r.entries, want);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0], "line 12: \"x\" is not a number");
}

TEST(MapList, KeepsAtMost140EntriesAndNeedsTheMarker) {
    // The generated text ends with the marker line, so entries can simply be appended.
    std::string text = mapListText(1, 2, 3);
    for (int i = 0; i < 150; ++i) text += "M" + std::to_string(i) + ".MAP,1,2,3\r\n";
    const MapListReading r = parseMapList(text);
    ASSERT_EQ(r.entries.size(), kMapListCapacity);
    // Names start at M0, so the 140th is M139: the first entries are kept and the later ones
    // dropped.
    EXPECT_EQ(r.entries.back().name, "M139.MAP");

    const MapListReading none = parseMapList(" 1\r\n 2\r\n 3\r\n 0\r\nWORLD.MAP,0,0,9000\r\n");
    EXPECT_TRUE(none.entries.empty());
    EXPECT_TRUE(mentions(none.problems, "no \"* BEGIN *\" line"));
}

TEST(MapList, AddsEntriesLargestFirstAndReplacesByName) {
    std::string text = mapListText(38.98f, 76.49f, 32);
    EXPECT_EQ(text,
              " 38.98 default centre latitude, degrees north\r\n 76.49 default centre longitude, degrees west\r\n"
              " 32 default range, miles\r\n 0 the maps follow, the largest first\r\n* BEGIN *\r\n");
    // Each call edits the same text, so a failed one would make the later checks meaningless;
    // hence ASSERT.
    ASSERT_TRUE(addMapListEntry(text, {"MD.MAP", 38.8f, 77.2f, 150}));
    ASSERT_TRUE(addMapListEntry(text, {"WORLD.MAP", 0, 0, 20000}));
    ASSERT_TRUE(addMapListEntry(text, {"ANNAP24.MAP", 38.98f, 76.49f, 24}));
    ASSERT_TRUE(addMapListEntry(text, {"VA.MAP", 38, 79.4f, 150}));  // after the equal range
    ASSERT_TRUE(addMapListEntry(text, {"MD.MAP", 38.9f, 77.f, 160}));  // replaced, moved up
    const MapListReading r = parseMapList(text);
    EXPECT_TRUE(r.problems.empty());
    std::vector<std::string> names;
    for (const MapListEntry& e : r.entries) names.push_back(e.name);
    // Four names from five calls: the second MD.MAP took the place of the first. At 160 it stands
    // above VA.MAP's 150.
    EXPECT_EQ(names, (std::vector<std::string>{"WORLD.MAP", "MD.MAP", "VA.MAP", "ANNAP24.MAP"}));
    EXPECT_EQ(r.entries[1], (MapListEntry{"MD.MAP", 38.9f, 77.f, 160}));
    EXPECT_NE(text.find("\r\nVA.MAP,38,79.4,150\r\n"), std::string::npos);

    // With no marker there is no place to insert, so the call returns false and leaves the text as
    // it was.
    std::string noMarker = " 1\r\n 2\r\n 3\r\n";
    EXPECT_FALSE(addMapListEntry(noMarker, {"X.MAP", 1, 2, 3}));
    EXPECT_EQ(noMarker, " 1\r\n 2\r\n 3\r\n");
}

}  // namespace
}  // namespace tavr
