// Map files in the cache, the drawing of a map with its labels and status lines, the map features and
// the search-grid overlay.
#include <algorithm>
#include <cmath>

#include "core/ClockTexts.h"
#include "core/DataFile.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "map/MapFile.h"
#include "tables/Tables.h"

namespace tavr {

namespace {

// A map holds at most this many records and labels; a larger file is cut there, with a notice.
constexpr size_t kMapRecordLimit = 1'000'000;
constexpr size_t kMapLabelLimit = 10'000;

// The colour and visibility of the lines after a colour record: hidden by the feature switches, bright
// colours dimmed while the map borders are shown or Dim is on.
struct Pen {
    int colour;
    bool visible;
};

Pen penFor(const ProgramState& st, int colour) {
    const MapFeatures& f = st.features;
    const bool road = std::find(std::begin(kRoadColours), std::end(kRoadColours), colour) != std::end(kRoadColours);
    const bool visible = !(road && !f.road) && !(colour == kWaterColour && !f.water) &&
                         !(colour == kBorderColour && !f.border);
    return {colour > 8 && (st.showBorders || f.dim) ? colour - 8 : colour, visible};
}

void drawLines(Station& s, const MapSlot& m) {
    const ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const float fy = st.kx / m.S, fx = fy * st.xk;
    const float ox = projectX(s, m.refLon), oy = projectY(s, m.refLat);
    // Lines before the first colour record are drawn as if the map began with white; every polyline
    // starts at its own first point.
    Pen pen = penFor(st, 15);
    bool open = false;
    float lastX = 0, lastY = 0;
    for (const MapPoint& p : m.points) {
        if (p.x == 0) {
            pen = penFor(st, p.y);
            open = false;
            continue;
        }
        const float x = static_cast<float>(p.x) * fx + ox, y = static_cast<float>(p.y) * fy + oy;
        if (open && pen.visible) fb.line(lastX, lastY, x, y, pen.colour);
        lastX = x;
        lastY = y;
        open = true;
    }
}

}  // namespace

// "|<--" at row 25 column 16 to the "|" at column 40, with the bar's box under it.
ScreenArea scaleBarArea(const ProgramState& st) { return {120, 24 * st.rowHeight, 327, 25 * st.rowHeight - 1}; }

namespace {

void drawStatusLines(Station& s, const MapSlot& m) {
    const ProgramState& st = s.st;
    const MapFeatures& f = st.features;
    Framebuffer& fb = s.screen();
    fb.printAt(25, 16, "|<--" + numberText(st.range) + "Statute Mi -->");
    fb.printAt(25, 40, "|");
    fb.box(120, 348 * st.rowScale, 320, 349 * st.rowScale, 14);
    std::string off;
    for (const auto& [on, letter] : {std::pair{f.all, "A "}, {f.border, "B "}, {f.call, "C "}, {f.heading, "H "},
                                     {f.label, "L "}, {f.road, "R "}, {f.water, "W "}})
        if (!on) off += letter;
    if (!off.empty()) {
        fb.printAt(1, 18, " Features OFF = " + off);
        fb.box(136, 0, 384, st.rowHeight - 1, 14);
    }
    // The map's own problem first: it is about what is on the screen.
    if (!m.problem.empty())
        fb.printAt(24, 1, ("Unusable data left out of " + m.name + ": " + m.problem).substr(0, 80));
    else if (!st.mapListProblem.empty())
        fb.printAt(24, 1, ("Unusable data left out of " + st.mapListFileName + ": " + st.mapListProblem).substr(0, 80));
}

// One area of the grid file: its name, north-west corner and size in quarter-degree cells.
struct GridArea {
    std::string name;
    float latN, lonW;
    int columns, rows;
};

bool gridArea(const std::string& entry, GridArea& a) {
    const FixedText<24> e(entry);
    if (e.blank()) return false;
    auto count = [&](int from, int to) {
        return static_cast<int>(std::clamp(leadingDecimal(e.view(from, to)), 0.0, 99.0));
    };
    a = {e.col(1, 6), boundedMapNumber(static_cast<float>(leadingDecimal(e.view(8, 12)))),
         boundedMapNumber(static_cast<float>(leadingDecimal(e.view(14, 18)))), count(20, 21), count(23, 24)};
    return true;
}

// The grid file is read while the table has not got its first area; false when the file is missing.
bool readCapGrid(Station& s) {
    ProgramState& st = s.st;
    if (st.capGrid[0].starts_with("ALB")) return true;
    InputFile f(s, "CAPGRID.dat", true);
    for (std::string& e : st.capGrid) e = f.ok() && !f.eof() ? f.readItem().substr(0, 24) : "";
    return f.ok();
}

}  // namespace

void loadMap(Station& s) {
    ProgramState& st = s.st;
    // The next unused slot, then the least used one (the first of equals).
    int slot = st.nextSlot;
    if (slot >= kMapSlots) {
        slot = 0;
        float least = 9999;
        for (int i = 0; i < kMapSlots; ++i) {
            if (st.mapCache[i].usage < least) {
                least = st.mapCache[i].usage;
                slot = i;
            }
        }
        for (MapSlot& m : st.mapCache) m.usage = 1;
    }
    const std::string name = st.mapList[st.currentMap].name;
    s.screen().printAt(25, 1, "   ******   LOADING  NEW  MAP  (" + name + ")  INTO  ON-LINE  MEMORY   ******   ");
    boxTextRow(s, 25, 11);
    InputFile f(s, inDirectory(name, "MAPS"), true);
    if (!f.ok()) {
        s.pf.clock().wait(1);
        return;
    }
    st.mapsEverLoaded = true;
    const MapFileReading r = parseMapFile(f.text());
    MapSlot& m = st.mapCache[slot];
    m.refLat = boundedMapNumber(r.map.refLat);
    m.refLon = boundedMapNumber(r.map.refLon);
    m.S = r.map.S > 0 ? r.map.S : 1;
    m.problem = r.problems.empty() ? "" : r.problems.front();
    const size_t records = std::min(r.map.records.size(), kMapRecordLimit);
    if (records < r.map.records.size() && m.problem.empty())
        m.problem = "more than " + std::to_string(kMapRecordLimit) + " records";
    // The points are kept as screen-scaled 16-bit pairs; a colour record keeps its colour as its y.
    m.points.resize(records);
    for (size_t i = 0; i < records; ++i) {
        const MapRecord& rec = r.map.records[i];
        const float y = rec.isColour() ? rec.colour : std::nearbyint(rec.py * st.ys);
        m.points[i] = {rec.px, static_cast<int16_t>(std::clamp(y, -32768.0f, 32767.0f))};
    }
    m.labels.assign(r.map.labels.begin(),
                    r.map.labels.begin() + static_cast<std::ptrdiff_t>(std::min(r.map.labels.size(), kMapLabelLimit)));
    for (MapLabel& l : m.labels) {
        l.name.resize(withoutTrailingBlanks(l.name).size());
        l.lat = boundedMapNumber(l.lat);
        l.lon = boundedMapNumber(l.lon);
    }
    if (m.labels.size() < r.map.labels.size() && m.problem.empty())
        m.problem = "more than " + std::to_string(kMapLabelLimit) + " labels";
    m.name = name;
    st.nextSlot = slot + 1;
}

void drawMap(Station& s, int slot) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    MapSlot& m = st.mapCache[slot];
    startPage(s, View::Map);
    setProjection(s);
    std::string wanted = st.mapList[st.currentMap].name;
    wanted.resize(12, ' ');
    fb.printAt(1, 54, " ReDrawing " + wanted);
    // Labels first, so that the lines are drawn over them.
    if (st.features.label) drawMapLabels(s, slot);
    renewClockTexts(s);
    // A coarse map is not drawn when zoomed in far beyond its resolution.
    if (st.features.all && st.range >= 320 / m.S) drawLines(s, m);
    m.usage += 1;
    drawStatusLines(s, m);
    drawBorders(s);
    showTrackMemory(s);
}

void drawMapLabels(Station& s, int slot) {
    for (const MapLabel& l : s.st.mapCache[slot].labels)
        if (l.maxRange >= s.st.range) placeLabel(s, projectX(s, l.lon), projectY(s, l.lat), l.name, 0);
}

void selectMapFeatures(Station& s) {
    MapFeatures& f = s.st.features;
    openPrompt(s);
    s.screen().print("Select: All, Boarder, Call, Dim, Heading, Label, MsgTrc, Road, Water, Tint ? _");
    const std::string key = readOneKey(s);
    s.screen().printAt(1, 18, std::string(32, ' '));
    closePrompt(s);
    if (key.empty()) return;
    enum class Outcome { Redraw, Replot, Labels } outcome = Outcome::Redraw;
    // A feature switched on that only adds to the screen is drawn over it; anything else redraws the map.
    auto flip = [&](bool& on, Outcome whenOn) {
        on = !on;
        if (on) outcome = whenOn;
    };
    switch (key.size() == 1 ? key[0] : 0) {
        case 'D': flip(f.dim, Outcome::Redraw); break;
        case 'W': flip(f.water, Outcome::Redraw); break;
        case 'R': flip(f.road, Outcome::Redraw); break;
        case 'B': flip(f.border, Outcome::Redraw); break;
        case 'C': flip(f.call, Outcome::Replot); break;
        case 'L': flip(f.label, Outcome::Labels); break;
        case 'H': flip(f.heading, Outcome::Replot); break;
        case 'T':
            f.tint = !f.tint;
            s.screen().setColours(f.tint ? 8 : 15, f.tint ? 15 : 0);
            break;
        case 'A':
            f.all = !f.all;
            f.water = f.road = f.border = f.call = f.label = f.heading = f.all;
            if (f.all) f.dim = false;
            break;
        default: break;  // MsgTrc, and any other key, only redraws
    }
    if (outcome == Outcome::Replot) plotAllStations(s);
    else if (outcome == Outcome::Labels) drawMapLabels(s, shownMapSlot(s.st));
    else selectMap(s);
}

void drawDegreeLines(Station& s, double lonStep, double latStep, int colour,
                     const std::function<uint16_t(long long)>& style) {
    const ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const double bottom = 350.0 * st.ys;
    // The multiples of step between the degrees at the two screen edges, at most a line a pixel.
    auto lines = [&](double step, double a, double b, double pixels, auto draw) {
        const long long first = static_cast<long long>(std::ceil(std::min(a, b) / step));
        const long long last = static_cast<long long>(std::floor(std::max(a, b) / step));
        if (!(last - first < pixels)) return;
        for (long long k = first; k <= last; ++k)
            if (const uint16_t pattern = style(k)) draw(static_cast<double>(k) * step, pattern);
    };
    const double perLon = static_cast<double>(st.kx) * st.xk, perLat = static_cast<double>(st.kx) * st.ys;
    if (perLon > 0)
        lines(lonStep, st.centreLon + 320 / perLon, st.centreLon - 320 / perLon, 640, [&](double lon, uint16_t p) {
            const float x = projectX(s, static_cast<float>(lon));
            fb.line(x, 0, x, bottom, colour, p);
        });
    if (perLat > 0)
        lines(latStep, st.centreLat + st.ymid / perLat, st.centreLat - (bottom - st.ymid) / perLat, bottom,
              [&](double lat, uint16_t p) {
                  const float y = projectY(s, static_cast<float>(lat));
                  fb.line(0, y, 639, y, colour, p);
              });
}

void drawCapGrid(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const bool haveFile = readCapGrid(s);
    // Eighths of a degree, the quarters solid, the others dotted when zoomed in far enough to tell them.
    if (st.range <= 64)
        drawDegreeLines(s, 0.125, 0.125, 13, [&](long long k) -> uint16_t {
            return k % 2 == 0 ? Framebuffer::kSolid : st.range <= 16 ? 4369 : 0;
        });
    if (st.viewMode != View::Map) return;
    GridArea a{}, under{};
    bool cursorInArea = false;
    for (const std::string& entry : st.capGrid) {
        if (!gridArea(entry, a)) continue;
        const float lonE = a.lonW - static_cast<float>(a.columns) * 0.25f;
        const float latS = a.latN - static_cast<float>(a.rows) * 0.25f;
        fb.box(projectX(s, a.lonW), projectY(s, a.latN), projectX(s, lonE), projectY(s, latS), 14);
        if (st.range > 64) placeLabel(s, projectX(s, lonE), projectY(s, latS), a.name, 1);
        if (lonE < st.cursorLon && st.cursorLon < a.lonW && latS < st.cursorLat && st.cursorLat < a.latN) {
            under = a;
            cursorInArea = true;
        }
    }
    if (st.range <= 64 && cursorInArea) {
        for (int row = 0; row < under.rows; ++row) {
            for (int col = 0; col < under.columns; ++col) {
                std::string number = std::to_string(row * under.columns + col + 1);
                number.insert(0, 3 - std::min<size_t>(number.size(), 3), ' ');
                placeLabel(s, projectX(s, under.lonW - static_cast<float>(col + 1) * 0.25f),
                           projectY(s, under.latN - static_cast<float>(row + 1) * 0.25f), number, 1);
            }
        }
    }
    if (!haveFile) fb.printAt(24, 1, " No search-grid areas: the file CAPGRID.dat is missing ");
}

}  // namespace tavr
