// The map list and the map files as plain data: reading their text (any bytes, with a list of what could not
// be used) and writing it back byte for byte. Shared by the station and the map generator; nothing here
// draws or knows the station.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/MapTypes.h"

namespace tavr {

// Colours the feature switches act on; every other colour is always drawn.
constexpr int kWaterColour = 11;
constexpr int kBorderColour = 6;
constexpr int kRoadColours[] = {12, 4, 7};

// One record of the vector part: a point, or (px 0) a colour record that ends the polyline before it and
// gives the colour of the next one.
struct MapRecord {
    int16_t px = 0;      // eastward from the reference point, in 1/S degree
    float py = 0;        // southward from the reference point; in a colour record the flag, -1 ending the vectors
    int16_t colour = 0;  // colour records only, 0..15
    bool isColour() const { return px == 0; }
    bool operator==(const MapRecord&) const = default;
};

struct MapFile {
    float refLat = 0, refLon = 0;  // the reference point, degrees, north and west positive
    float S = 1;                   // points per degree
    float range = 0;               // half-size of the square the map covers, miles (line 4)
    std::string comment;           // line 8: where the data came from
    std::vector<MapRecord> records;  // in file order, the terminating record last
    std::vector<MapLabel> labels;
    bool operator==(const MapFile&) const = default;
};

// What reading a file gave, and a line for each part of it that could not be used (kept short: the first
// few problems and a count of the rest).
struct MapFileReading {
    MapFile map;
    std::vector<std::string> problems;
};

MapFileReading parseMapFile(std::string text);
// The file text, every line ended by carriage return and line feed. Label names are cut to 12 characters,
// with commas, quotes and control characters turned into blanks, so that every file reads back as written.
std::string mapFileText(const MapFile& map);
std::string mapLabelName(std::string name);

// The map list: the default view and the maps from the largest to the smallest (MapListEntry).
struct MapListReading {
    float lat = 0, lon = 0, range = 0;  // the default view
    std::vector<MapListEntry> entries;  // the kept entries (switched-off "*" entries left out), at most 140
    std::vector<std::string> problems;
};

MapListReading parseMapList(std::string text);
// A new list with the default view and no maps.
std::string mapListText(float lat, float lon, float range);
// The list with the entry added in its place by range (after the maps at least as large), replacing an entry
// of the same name; false when the text has no "* BEGIN *" line to add it after.
bool addMapListEntry(std::string& text, const MapListEntry& entry);

}  // namespace tavr
