// Lines on the earth for the map generator: clipping to a map's square, joining, and simplifying to a
// budget of points.
#pragma once
#include <cstddef>
#include <vector>

namespace tavr::mapgen {

struct Point {
    double lon = 0, lat = 0;  // degrees, east and north positive (as geographic data files have them)
    bool operator==(const Point&) const = default;
};
using Line = std::vector<Point>;

// The square a map covers: its centre and half-size in miles (minutes of latitude). Longitudes inside it
// are counted from the centre's meridian, so a map across the date line stays in one piece.
struct Square {
    double lat = 0, lon = 0, range = 0;
    double latHalf() const;  // degrees
    double lonHalf() const;  // degrees, at most 180
    double cosLat() const;
    // The longitude of a point as seen from the centre: within 180 degrees of it.
    double unwrap(double lon) const;
    bool contains(Point p) const;  // p.lon unwrapped
};

// The parts of a line inside the square, with unwrapped longitudes. Steps across the far side of the globe
// and edges along the date line or the poles (seams of the data, not features) are left out.
std::vector<Line> clipToSquare(const Line& line, const Square& square);

// Lines that meet end to end joined into one, so that a drawing needs fewer breaks.
std::vector<Line> joinLines(std::vector<Line> lines);

// For every point of a line, the tolerance (degrees of latitude) below which Douglas-Peucker keeps it
// (the ends, and the point farthest from the start of a closed ring, always: infinity), and how many
// splits deep it was found. Taking points by falling tolerance, the shallower first among equals, always
// gives a line Douglas-Peucker could have made, however many points are taken.
struct KeepRank {
    double tolerance = 0;
    int depth = 0;
};
std::vector<KeepRank> keepRanks(const Line& line, double cosLat);

// The extent of a line: the diagonal of its bounding box, degrees of latitude.
double extent(const Line& line, double cosLat);

}  // namespace tavr::mapgen
