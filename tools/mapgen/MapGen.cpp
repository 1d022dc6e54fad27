#include "MapGen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavr::mapgen {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kLargest = 32000;  // a little inside 16 bits, so that rounding never steps out

double powerOfTwoBelow(double v) { return v >= 1 ? std::exp2(std::floor(std::log2(v))) : 0; }

struct Piece {
    int colour;
    Line line;
    std::vector<double> tolerance;
    double size;
};

// Records written for a tolerance: per piece large enough to see, a colour record and the points kept.
size_t recordsAt(const std::vector<Piece>& pieces, double tolerance) {
    size_t n = 1;  // the terminating record
    for (const Piece& p : pieces) {
        if (p.size < tolerance) continue;
        n += 1;
        for (double t : p.tolerance) n += t > tolerance;
    }
    return n;
}

// Labels in order of importance; each shows only up to the range at which it keeps clear of the more
// important ones (about 40 pixels between the points).
std::vector<MapLabel> placeLabels(std::vector<LabelPlace> places, const MapOptions& o) {
    std::stable_sort(places.begin(), places.end(),
                     [](const LabelPlace& a, const LabelPlace& b) { return a.maxRange > b.maxRange; });
    const double cosLat = o.square.cosLat();
    std::vector<LabelPlace> kept;
    for (LabelPlace p : places) {
        p.name = mapLabelName(p.name);
        if (p.name.empty() || !o.square.contains(p.point)) continue;
        p.point.lon = o.square.unwrap(p.point.lon);
        for (const LabelPlace& k : kept) {
            const double miles = std::hypot((p.point.lon - k.point.lon) * 60 * cosLat, (p.point.lat - k.point.lat) * 60);
            p.maxRange = std::min(p.maxRange, powerOfTwoBelow(miles * 5));
        }
        if (p.maxRange >= 1) kept.push_back(p);
        if (kept.size() == o.maxLabels) break;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const LabelPlace& a, const LabelPlace& b) { return a.maxRange > b.maxRange; });
    std::vector<MapLabel> out;
    for (const LabelPlace& k : kept)
        out.push_back({k.name, static_cast<float>(k.point.lat), static_cast<float>(-k.point.lon),
                       static_cast<float>(k.maxRange)});
    return out;
}

}  // namespace

double finestResolution(const Square& square) {
    const double most = kLargest / std::max(square.latHalf(), square.lonHalf());
    double step = std::pow(10.0, std::floor(std::log10(most)));
    for (double f : {5.0, 2.0, 1.0})
        if (f * step <= most) return f * step;
    return step;
}

// Both at most 8192, the largest view.
double cityRange(double population) {
    return std::clamp(powerOfTwoBelow(8 * std::sqrt(population / 1000)), 1.0, 8192.0);
}
double areaRange(double squareMiles) { return std::clamp(powerOfTwoBelow(2 * std::sqrt(squareMiles)), 1.0, 8192.0); }

double ringArea(const Line& ring) {
    constexpr double kEarthRadius = 60 / kDegree;  // miles, a mile being a minute of latitude
    double sum = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const Point a = ring[i], b = ring[i + 1];
        double dLon = std::fmod(b.lon - a.lon, 360.0);
        if (dLon > 180) dLon -= 360;
        if (dLon < -180) dLon += 360;
        sum += dLon * kDegree * (std::sin(a.lat * kDegree) + std::sin(b.lat * kDegree)) / 2;
    }
    return std::fabs(sum) * kEarthRadius * kEarthRadius;
}

Point labelPoint(const std::vector<Line>& outlines) {
    const Line* largest = nullptr;
    for (const Line& l : outlines)
        if (!largest || ringArea(l) > ringArea(*largest)) largest = &l;
    if (!largest || largest->empty()) return {};
    // The centre of gravity of the ring as drawn on a plain latitude/longitude grid.
    // Longitudes run on across the date line, so that an area astride it keeps its middle.
    Square around{largest->front().lat, largest->front().lon, 0};
    Line ring;
    for (const Point& p : *largest) {
        ring.push_back({around.unwrap(p.lon), p.lat});
        around.lon = ring.back().lon;
    }
    double x = 0, y = 0, twiceArea = 0;
    const Point o = ring.front();
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const double ax = ring[i].lon - o.lon, ay = ring[i].lat - o.lat;
        const double bx = ring[i + 1].lon - o.lon, by = ring[i + 1].lat - o.lat;
        const double cross = ax * by - bx * ay;
        twiceArea += cross;
        x += (ax + bx) * cross;
        y += (ay + by) * cross;
    }
    if (std::fabs(twiceArea) < 1e-12) return o;
    return {o.lon + x / (3 * twiceArea), o.lat + y / (3 * twiceArea)};
}

MapFile makeMap(const std::vector<ColouredLines>& layers, std::vector<LabelPlace> labels, const MapOptions& o) {
    const Square& sq = o.square;
    const double cosLat = sq.cosLat();
    const double S = o.resolution > 0 ? o.resolution : finestResolution(sq);

    std::vector<Piece> pieces;
    for (const ColouredLines& layer : layers) {
        std::vector<Line> inside;
        for (const Line& l : layer.lines)
            for (Line& piece : clipToSquare(l, sq)) inside.push_back(std::move(piece));
        for (Line& l : joinLines(std::move(inside))) {
            Piece p{layer.colour, std::move(l), {}, 0};
            p.tolerance = keepTolerances(p.line, cosLat);
            p.size = extent(p.line, cosLat);
            pieces.push_back(std::move(p));
        }
    }

    // The smallest tolerance that fits the budget; never finer than half a step of the resolution.
    double low = 0.5 / S, high = 360;
    if (recordsAt(pieces, low) > o.budget) {
        for (int i = 0; i < 60; ++i) {
            const double mid = (low + high) / 2;
            (recordsAt(pieces, mid) > o.budget ? low : high) = mid;
        }
        low = high;
    }

    MapFile map;
    map.refLat = static_cast<float>(sq.lat);
    map.refLon = static_cast<float>(-sq.lon);
    map.S = static_cast<float>(S);
    map.range = static_cast<float>(sq.range);
    map.comment = o.comment;
    for (const Piece& p : pieces) {
        if (p.size < low) continue;
        std::vector<MapRecord> points;
        for (size_t i = 0; i < p.line.size(); ++i) {
            if (!(p.tolerance[i] > low)) continue;
            // Eastward and southward of the reference point; a point on its meridian moves a step east,
            // as x 0 marks a colour record.
            const double x = std::clamp(std::round((p.line[i].lon - sq.lon) * S), -kLargest, kLargest);
            const double y = std::clamp(std::round((sq.lat - p.line[i].lat) * S), -kLargest, kLargest);
            const MapRecord r{static_cast<int16_t>(x == 0 ? 1 : x), static_cast<float>(y), 0};
            if (points.empty() || !(points.back() == r)) points.push_back(r);
        }
        if (points.size() < 2) continue;
        map.records.push_back({0, 0, static_cast<int16_t>(p.colour)});
        map.records.insert(map.records.end(), points.begin(), points.end());
    }
    map.records.push_back({0, -1, 0});
    map.labels = placeLabels(std::move(labels), o);
    return map;
}

}  // namespace tavr::mapgen
