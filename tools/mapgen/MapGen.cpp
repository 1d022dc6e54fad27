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
    std::vector<KeepRank> rank;
    double size;
    std::vector<bool> keep;  // the points written
};

// Takes whole pieces (a colour record and the points a piece always keeps) by their size and the other
// points by their tolerance, the most visible first, until the budget is spent; nothing finer than the
// floor, which rounding would lose anyway.
void spendBudget(std::vector<Piece>& pieces, size_t budget, double floor) {
    constexpr size_t kWhole = std::numeric_limits<size_t>::max();
    struct Candidate {
        double key;
        int depth;  // 0 for a whole piece, which comes before its points
        size_t piece, point;
    };
    std::vector<Candidate> candidates;
    for (size_t p = 0; p < pieces.size(); ++p) {
        Piece& piece = pieces[p];
        piece.keep.assign(piece.line.size(), false);
        if (piece.size < floor) continue;
        candidates.push_back({piece.size, 0, p, kWhole});
        for (size_t i = 0; i < piece.rank.size(); ++i)
            if (std::isfinite(piece.rank[i].tolerance) && piece.rank[i].tolerance >= floor)
                candidates.push_back({piece.rank[i].tolerance, piece.rank[i].depth, p, i});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.key != b.key) return a.key > b.key;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.piece != b.piece ? a.piece < b.piece : a.point < b.point;
    });
    size_t used = 1;  // the terminating record
    for (const Candidate& c : candidates) {
        Piece& piece = pieces[c.piece];
        if (c.point == kWhole) {
            size_t cost = 1;
            for (const KeepRank& r : piece.rank) cost += std::isinf(r.tolerance);
            if (used + cost > budget) return;
            used += cost;
            for (size_t i = 0; i < piece.rank.size(); ++i) piece.keep[i] = std::isinf(piece.rank[i].tolerance);
        } else {
            if (used + 1 > budget) return;
            ++used;
            piece.keep[c.point] = true;
        }
    }
}

// Whether two labels keep clear of each other on every view of range R (miles) that shows them both. The
// station prints a label on the text row of its point, ending just left of it, so two labels are apart
// when their points are a row or more apart, or when the one to the east starts a blank column or more
// after the other ends. A degree is 10000 / R pixels high and 48/35 of that times the cosine of the view's
// centre wide; a view showing them has its centre within half a screen (175 pixels) of both.
bool keepClear(const LabelPlace& a, const LabelPlace& b, double R) {
    constexpr double kRowPixels = 14, kCellPixels = 8, kAspect = 48.0 / 35, kHalfScreen = 175;
    constexpr double kSlack = 1;  // a pixel to spare for the station's single-precision arithmetic
    const double perDegree = 10000 / R;
    if (std::fabs(a.point.lat - b.point.lat) * perDegree >= kRowPixels + kSlack) return true;
    const double farthest = std::max(std::fabs(a.point.lat), std::fabs(b.point.lat)) + kHalfScreen / perDegree;
    const double cosView = std::cos(std::min(farthest, 90.0) * kDegree);
    const LabelPlace& east = a.point.lon > b.point.lon ? a : b;
    const double apart = std::fabs(a.point.lon - b.point.lon) * perDegree * kAspect * cosView;
    return apart >= kCellPixels * (static_cast<double>(east.name.size()) + 2) + kSlack;
}

// Labels in order of importance; each shows only up to the largest range at which it keeps clear of the
// more important ones shown there, and not at all when that is below a mile.
std::vector<MapLabel> placeLabels(std::vector<LabelPlace> places, const MapOptions& o) {
    std::stable_sort(places.begin(), places.end(),
                     [](const LabelPlace& a, const LabelPlace& b) { return a.maxRange > b.maxRange; });
    std::vector<LabelPlace> kept;
    for (LabelPlace p : places) {
        p.name = mapLabelName(p.name);
        if (p.name.empty() || !o.square.contains(p.point)) continue;
        p.point.lon = o.square.unwrap(p.point.lon);
        for (const LabelPlace& k : kept) {
            // The station draws no view as large as the map's own range on this map.
            double R = std::min({p.maxRange, k.maxRange, o.square.range});
            const double first = R;
            while (R >= 1 && !keepClear(p, k, R)) R = powerOfTwoBelow(R) < R ? powerOfTwoBelow(R) : R / 2;
            if (R < first) p.maxRange = std::min(p.maxRange, R);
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
            Piece p{layer.colour, std::move(l), {}, 0, {}};
            p.rank = keepRanks(p.line, cosLat);
            p.size = extent(p.line, cosLat);
            pieces.push_back(std::move(p));
        }
    }
    spendBudget(pieces, o.budget, 0.5 / S);

    MapFile map;
    map.refLat = static_cast<float>(sq.lat);
    map.refLon = static_cast<float>(-sq.lon);
    map.S = static_cast<float>(S);
    map.range = static_cast<float>(sq.range);
    map.comment = o.comment;
    for (const Piece& p : pieces) {
        std::vector<MapRecord> points;
        for (size_t i = 0; i < p.line.size(); ++i) {
            if (!p.keep[i]) continue;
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
