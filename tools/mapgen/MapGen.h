// A map file made from geographic data: lines clipped to the map's square, simplified to a budget of
// records, every value inside the file's 16-bit integers, and labels that do not crowd each other.
#pragma once
#include <string>
#include <vector>

#include "Geometry.h"
#include "map/MapFile.h"

namespace tavr::mapgen {

struct ColouredLines {
    int colour = 15;
    std::vector<Line> lines;
};

struct LabelPlace {
    std::string name;
    Point point;
    double maxRange = 0;  // miles, before crowding is taken into account
};

struct MapOptions {
    Square square;
    size_t budget = 1500;    // records of the vector part, colour records and the terminating record included
    double resolution = 0;   // points per degree; 0 for the finest that keeps every value in 16 bits
    size_t maxLabels = 99;
    std::string comment;
};

// The finest resolution of 1, 2 or 5 times a power of ten that keeps the square inside 16-bit values.
double finestResolution(const Square& square);

// The largest range at which a label shows, by population or by area (a power of two, at least 1).
double cityRange(double population);
double areaRange(double squareMiles);
// The area of a ring in square miles, and the point the label of an area is put at.
double ringArea(const Line& ring);
Point labelPoint(const std::vector<Line>& outlines);

MapFile makeMap(const std::vector<ColouredLines>& layers, std::vector<LabelPlace> labels, const MapOptions& options);

}  // namespace tavr::mapgen
