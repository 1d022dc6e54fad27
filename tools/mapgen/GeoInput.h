// Geographic data read from GeoJSON or TopoJSON text: the lines to draw and the named features to label.
#pragma once
#include <string>
#include <vector>

#include "Geometry.h"

namespace tavr::mapgen {

struct GeoLine {
    Line points;
    // How many areas have this line on their outline: 1 for a coast or a plain line, 2 for a border
    // between two areas (TopoJSON keeps each shared border once; GeoJSON cannot tell, so always 1).
    int areas = 1;
};

struct GeoFeature {
    std::string name;
    double population = 0;
    std::vector<Line> outlines;  // outer rings of an area; empty for a point
    Point point;                 // a point feature's position
};

struct GeoData {
    std::vector<GeoLine> lines;
    std::vector<GeoFeature> features;
};

// Reads a GeoJSON object (FeatureCollection, Feature or geometry) or a TopoJSON Topology; with a TopoJSON
// file only the named object when `object` is not empty. Names come from the property nameKey. Throws
// std::runtime_error with a reason on text that is not such data.
GeoData readGeoData(const std::string& text, const std::string& object, const std::string& nameKey);

}  // namespace tavr::mapgen
