// The map labels and map list entries as the program state keeps them; map/MapFile.h reads them from the
// files and writes them back.
#pragma once
#include <cstddef>
#include <string>

namespace tavr {

constexpr size_t kLabelNameLength = 12;

struct MapLabel {
    std::string name;    // at most kLabelNameLength characters
    float lat = 0, lon = 0;  // degrees, north and west positive
    float maxRange = 0;  // shown while the view range is at most this, miles
    bool operator==(const MapLabel&) const = default;
};

// The map list: the default view and the maps from the largest to the smallest.
constexpr size_t kMapNameLength = 12;
constexpr size_t kMapListCapacity = 140;

struct MapListEntry {
    std::string name;  // the map file's name, at most kMapNameLength characters
    float lat = 0, lon = 0;
    float range = 0;   // half-size of the map, miles
    bool operator==(const MapListEntry&) const = default;
};

}  // namespace tavr
