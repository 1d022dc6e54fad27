/*
 * Cuts lines given in degrees to a square, joins the pieces end to end and ranks their points for
 * simplification. A line goes through clipToSquare, then joinLines, then keepRanks and extent;
 * clipping unwraps the longitudes, and the later steps take them as they stand. Distances are
 * measured on a plane, with longitudes shrunk by a cosine the caller passes in, so they come out
 * in degrees of latitude. No state is kept between calls.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace tavr::mapgen {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// Liang-Barsky: the part of the segment a-b inside the box, as fractions t0 <= t1 of the way; false if none.
bool clipSegment(Point a, Point b, double west, double east, double south, double north, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.lon - a.lon, dy = b.lat - a.lat;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.lon - west, east - a.lon, a.lat - south, north - a.lat};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this pair of edges never crosses them: it is either wholly
        // outside, or this edge sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // A negative p means the segment enters across this edge, a positive one that it leaves.
        // From longitude -5 to 15 in a box from 0 to 10, west gives -5 / -20 = 0.25 for t0 and
        // east 15 / 20 = 0.75 for t1.
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

Point along(Point a, Point b, double t) { return {a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t}; }

bool seam(Point a, Point b) {
    const auto onDateLine = [](Point p) { return std::fabs(p.lon) >= 179.9999; };
    const auto atPole = [](Point p) { return std::fabs(p.lat) >= 89.99; };
    // The exact match of longitudes keeps a line that crosses the date line from counting as a
    // seam.
    return (onDateLine(a) && onDateLine(b) && a.lon == b.lon) || (atPole(a) && atPole(b));
}

double distanceToSegment(Point p, Point a, Point b, double cosLat) {
    const double ax = a.lon * cosLat, ay = a.lat, bx = b.lon * cosLat, by = b.lat;
    const double px = p.lon * cosLat, py = p.lat;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // When a and b coincide, t is 0 and the result is the distance to that point; keepRanks uses
    // this to find the far side of a ring.
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

double Square::latHalf() const { return range / 60; }
// The lower bound keeps the division in lonHalf finite at the poles.
double Square::cosLat() const { return std::max(std::cos(lat * kDegree), 1e-6); }
double Square::lonHalf() const { return std::min(range / 60 / cosLat(), 180.0); }

double Square::unwrap(double l) const {
    // fmod leaves a difference between -360 and 360, so one correction is enough. From a centre at
    // 170, -175 gives -345, then 15, and so 185.
    double d = std::fmod(l - lon, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return lon + d;
}

bool Square::contains(Point p) const {
    return std::fabs(p.lat - lat) <= latHalf() && std::fabs(unwrap(p.lon) - lon) <= lonHalf();
}

std::vector<Line> clipToSquare(const Line& line, const Square& sq) {
    const double west = sq.lon - sq.lonHalf(), east = sq.lon + sq.lonHalf();
    const double south = sq.lat - sq.latHalf(), north = sq.lat + sq.latHalf();
    std::vector<Line> out;
    Line piece;
    const auto endPiece = [&] {
        if (piece.size() >= 2) out.push_back(std::move(piece));
        piece.clear();
    };
    for (size_t i = 1; i < line.size(); ++i) {
        const Point a{sq.unwrap(line[i - 1].lon), line[i - 1].lat};
        const Point b{sq.unwrap(line[i].lon), line[i].lat};
        double t0 = 0, t1 = 0;
        // After unwrapping, a step of more than 180 degrees crosses the meridian opposite the
        // centre; drawn, it would run right across the map.
        if (std::fabs(b.lon - a.lon) > 180 || seam(line[i - 1], line[i]) ||
            !clipSegment(a, b, west, east, south, north, t0, t1)) {
            endPiece();
            continue;
        }
        const Point from = t0 > 0 ? along(a, b, t0) : a;
        // A segment that starts where the last one ended continues the piece; otherwise the line
        // has come in from outside and a new piece begins.
        if (piece.empty() || !(piece.back() == from)) {
            endPiece();
            piece.push_back(from);
        }
        piece.push_back(t1 < 1 ? along(a, b, t1) : b);
        if (t1 < 1) endPiece();
    }
    endPiece();
    return out;
}

std::vector<Line> joinLines(std::vector<Line> lines) {
    // Ends are matched exactly: lines cut from one data set share their end points bit for bit.
    std::map<std::pair<double, double>, std::vector<size_t>> ends;
    // Every line needs at least one point here; clipToSquare returns none with fewer than two.
    for (size_t i = 0; i < lines.size(); ++i) {
        ends[{lines[i].front().lon, lines[i].front().lat}].push_back(i);
        ends[{lines[i].back().lon, lines[i].back().lat}].push_back(i);
    }
    std::vector<bool> used(lines.size(), false);
    const auto extendForward = [&](Line& line) {
        // A line that has closed stops growing, so a ring takes in no other line touching its
        // start.
        while (!(line.front() == line.back())) {
            const std::vector<size_t>& at = ends[{line.back().lon, line.back().lat}];
            const auto next = std::find_if(at.begin(), at.end(), [&](size_t j) { return !used[j]; });
            if (next == at.end()) return;
            used[*next] = true;
            Line other = lines[*next];
            if (!(other.front() == line.back())) std::reverse(other.begin(), other.end());
            // The first point of the other line is the shared one and must not appear twice.
            line.insert(line.end(), other.begin() + 1, other.end());
        }
    };
    std::vector<Line> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        Line line = lines[i];
        std::reverse(line.begin(), line.end());
        extendForward(line);  // backward, that is
        std::reverse(line.begin(), line.end());
        extendForward(line);
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<KeepRank> keepRanks(const Line& line, double cosLat) {
    const double always = std::numeric_limits<double>::infinity();
    std::vector<KeepRank> rank(line.size());
    if (line.empty()) return rank;
    rank.front().tolerance = rank.back().tolerance = always;
    struct Span {
        size_t a, b;
        double parent;
        int depth;
    };
    std::vector<Span> todo;
    if (line.size() >= 4 && line.front() == line.back()) {
        // A closed ring: split it at the point farthest from its start first.
        size_t far = 1;
        for (size_t i = 1; i + 1 < line.size(); ++i)
            if (distanceToSegment(line[i], line[0], line[0], cosLat) >
                distanceToSegment(line[far], line[0], line[0], cosLat))
                far = i;
        rank[far].tolerance = always;
        todo.push_back({0, far, always, 1});
        todo.push_back({far, line.size() - 1, always, 1});
    } else {
        todo.push_back({0, line.size() - 1, always, 1});
    }
    while (!todo.empty()) {
        const Span s = todo.back();
        todo.pop_back();
        if (s.b < s.a + 2) continue;
        size_t best = s.a + 1;
        // Starting below zero lets a point lying exactly on the chord be chosen too, so every
        // inner point gets a rank.
        double bestDistance = -1;
        for (size_t i = s.a + 1; i < s.b; ++i) {
            const double d = distanceToSegment(line[i], line[s.a], line[s.b], cosLat);
            if (d > bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // A point is kept only while the split that found it is kept.
        const double t = std::min(bestDistance, s.parent);
        // With a parent at 0.2, a point 0.5 away gets 0.2 as well, and its greater depth sorts it
        // after the parent.
        rank[best] = {t, s.depth};
        todo.push_back({s.a, best, t, s.depth + 1});
        todo.push_back({best, s.b, t, s.depth + 1});
    }
    return rank;
}

double extent(const Line& line, double cosLat) {
    double west = line.front().lon, east = west, south = line.front().lat, north = south;
    for (const Point& p : line) {
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
        south = std::min(south, p.lat);
        north = std::max(north, p.lat);
    }
    return std::hypot((east - west) * cosLat, north - south);
}

}  // namespace tavr::mapgen
