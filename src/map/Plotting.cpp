// The stations on the map: symbol in the colour of their report type and age, dead reckoning, course
// vectors, direction-finding bearing lines and callsigns, with the filters of J, "#" and "*".
#include <cmath>

#include "core/NumberText.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

// A course or speed field: 0 when it holds "%".
float fieldValue(const PositRecord& r, int from, int to) {
    const std::string_view f = r.view(from, to);
    return f.find('%') != std::string_view::npos ? 0 : static_cast<float>(leadingDecimal(f));
}

// What the map shows of a PositList entry.
struct Plot {
    LatLon pos;
    char code;
    int colour;
    float course, speed;
    float age;  // hours since the report's own time stamp
    bool marked;
};

Plot decode(const Station& s, int i, const LatLon& pos) {
    const ProgramState& st = s.st;
    const PositRecord& r = st.positList[i];
    Plot p{pos, r.at(44), 12, fieldValue(r, 45, 47), fieldValue(r, 49, 51), 0, st.positMarks[i]};
    const char flag = r.at(18);
    if (flag == '@' || flag == '!' || flag == 'z') p.colour = 15;
    if (flag == '*') p.colour = 13;
    if (flag == '[') p.colour = st.dateFormatSwitch ? 7 : 15;
    if (upper(r.col(45, 48)) == "WIDE") p.colour = 10;
    if (p.code == '_') p.colour = 9;
    if (flag == '-') p.code = ' ';  // a killed object: its dot alone
    const float heardAge = reportAgeHours(s, "@" + r.col(11, 16));
    if (heardAge > 2) p.colour = 7;
    if (flag == '+') p.colour = 14;
    // A report without a time of its own was made when it was heard.
    p.age = r.view(19, 24) == "******" ? heardAge : reportAgeHours(s, r.view(18, 24));
    return p;
}

// The change of latitude and longitude (degrees, west positive) after going miles along a course.
LatLon travel(const ProgramState& st, float course, float miles) {
    const float a = (90 - course) / 57.3f;
    return {std::sin(a) * miles / 60, std::cos(a) / (st.cosLat * 60) * miles};
}

// The pattern of a bearing line by the quality of the bearing: denser the better, solid at 8. A quality
// the bearing cannot have (above 8) draws the faintest visible line.
uint16_t bearingPattern(int quality) {
    if (quality == 8) return Framebuffer::kSolid;
    if (quality > 8) quality = 1;
    return static_cast<uint16_t>((1u << (2 * quality)) - 1);
}

void stationLabel(Station& s, const PositRecord& r, const Plot& p, float x, float y) {
    const ProgramState& st = s.st;
    // By text rows of the screen (8 pixels on the 640 x 200 one), so that a call stays on its station's row.
    const float rh = static_cast<float>(st.rowHeight);
    if (!(y > rh && y < 349 * st.rowScale && x > 8 && x < 616)) return;
    if ((p.code == '?' && st.range < 8) || (p.code == 'G' && st.range < 128) || p.code == ' ' ||
        (st.lastKey == "J" && p.age > 2) || (st.lastKey == "*" && !p.marked))
        return;
    std::string_view call = withoutTrailingBlanks(r.view(1, 9));
    // Three columns right of the symbol, cut at the right edge.
    const int row = static_cast<int>(std::nearbyint(y / rh));
    const int col = static_cast<int>(std::nearbyint(x / 8 + 3));
    call = call.substr(0, static_cast<size_t>(std::nearbyint((616 - x) / 8)));
    // A label running into the readout or the scale bar is cut before it.
    call = call.substr(0, clearOfReadoutAndScale(st, row, col, call.size()));
    if (!call.empty()) s.screen().printAt(row, col, call);
}

void courseVector(Station& s, const Plot& p, float x, float y, int colour) {
    const ProgramState& st = s.st;
    if (p.course != 0 && p.speed >= 0 && st.features.heading && p.code != ' ') {
        const float length = std::log(p.speed + 2) * 9, a = (90 - p.course) / 57.3f;
        s.screen().line(x, y, x + std::cos(a) * length / st.cosLat, y - std::sin(a) * length * st.ys, colour);
    }
}

void drawEntry(Station& s, int i) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    LatLon pos;
    if (!stationPosition(s, i, pos)) return;
    Plot p = decode(s, i, pos);
    if (!(st.showAllStations || p.marked || st.justSymbol == std::string_view(&p.code, 1) || st.lastKey == "*"))
        return;
    float x = projectX(s, pos.lon), y = projectY(s, pos.lat);
    // Where a moving station should be by now, at most four ranges along its course.
    if (p.speed != 0 && p.course != 0 && st.deadReckoning && p.code != '_') {
        const LatLon d = travel(st, p.course, std::min(p.speed * p.age, 4 * st.range));
        const float nx = projectX(s, pos.lon - d.lon), ny = projectY(s, pos.lat + d.lat);
        fb.circle(x, y, 3, 15);
        fb.line(x, y, nx, ny, 7);
        x = nx;
        y = ny;
        p.colour = 11;
    }
    const PositRecord& r = st.positList[i];
    drawSymbol(s, std::string_view(&p.code, 1), x, y, p.colour, r.at(34));
    courseVector(s, p, x, y, 15);
    if (p.code == '\\') {
        const float bearing = static_cast<float>(leadingDecimal(r.view(53, 55)));
        const float q0 = static_cast<float>(leadingDecimal(r.view(57, 59)));
        if (bearing > 0 && q0 >= 1 && st.dfDisplay) {
            const LatLon d = travel(st, bearing, 4 * st.range);
            const int quality = static_cast<int>(q0 - std::floor(q0 / 100) * 100);
            fb.line(x, y, projectX(s, pos.lon - d.lon), projectY(s, pos.lat + d.lat), 14, bearingPattern(quality));
        }
    }
    if (st.features.call) stationLabel(s, r, p, x, y);
}

// A station is one picture on the map, so that drawing it again (it moved, or its report changed) takes
// its earlier symbol, lines and label away. A replayed track leaves every position it shows.
void plotEntry(Station& s, int i) {
    Framebuffer& fb = s.screen();
    if (i < 0 || i >= kReplaySlot) return drawEntry(s, i);
    const std::string_view key = s.st.positList[i].view(1, 10);
    fb.beginPicture(key);
    drawEntry(s, i);
    fb.endPicture();
}

}  // namespace

bool stationPosition(const Station& s, int i, LatLon& pos) {
    if (i < 0 || i >= kPositEntries) return false;
    const PositRecord& r = s.st.positList[i];
    const char ns = upper(r.at(33));
    if (ns != 'N' && ns != 'S') return false;
    latLonFromRecord(r.view(), pos);
    return pos.lat != 0 || pos.lon != 0;
}

void drawCourseVector(Station& s, int i, int colour) {
    LatLon pos;
    if (!stationPosition(s, i, pos)) return;
    courseVector(s, decode(s, i, pos), projectX(s, pos.lon), projectY(s, pos.lat), colour);
}

void plotAllStations(Station& s) {
    for (int i = 0; i <= s.st.positCount && i < kPositEntries; ++i) plotEntry(s, i);
}

void plotStation(Station& s) { plotEntry(s, s.st.curPosit); }

void justOneSymbol(Station& s) {
    ProgramState& st = s.st;
    const char code = chooseSymbol(s);
    st.showAllStations = code == 0;
    if (code != 0) st.justSymbol = std::string(1, code);
    if (st.viewMode != View::Posits) selectMap(s);
    else if (code != 0) showPositsOfSymbol(s, code);
}

void showMarkedStations(Station& s) {
    s.st.showAllStations = false;
    selectMap(s);
}

}  // namespace tavr
