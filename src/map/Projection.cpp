// Positions to pixels, the map cursor with its readout, zoom, and the range rings.
#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "geo/Geo.h"
#include "map/Map.h"

namespace tavr {

namespace {

// Pixel aspect of the 640 x 350 screen on a 4:3 monitor (48/35).
constexpr float kAspect = 1.3714286f;

// The readout rows, boxed in the top-left corner.
void drawReadout(Station& s, const LatLonText& pos) {
    Framebuffer& fb = s.screen();
    fb.printAt(1, 1, " Rng" + std::string(lastChars("  " + numberTextBare(s.st.range), 4)) + " Miles  ");
    fb.printAt(2, 1, " Lat  " + pos.lat.col(1, 2) + " " + pos.lat.col(3, 8));
    fb.printAt(3, 1, " Lon " + pos.lon.col(1, 3) + " " + pos.lon.col(4, 9));
    const ScreenArea a = readoutArea(s.st);
    fb.box(a.x1, a.y1, a.x2, a.y2, 12);
}

// Whole degrees from the centre to the cursor, 0 north, clockwise; dx is west-positive.
int bearingTo(float dx, float dy) {
    if (dx == 0) return dy >= 0 ? 0 : 180;
    const int b = static_cast<int>(std::floor(std::atan(dy / dx) * 57.3f)) + (dx > 0 ? 270 : 90);
    // Just east of due north the arctangent's slightly large factor gives -1; that is 359.
    return b < 0 ? b + 360 : b;
}

}  // namespace

ScreenArea readoutArea(const ProgramState& st) { return {0, 0, 126, 3 * st.rowHeight}; }

size_t clearOfReadoutAndScale(const ProgramState& st, int row, int col, size_t length) {
    for (const ScreenArea& a : {readoutArea(st), scaleBarArea(st)}) {
        const int top = a.y1 / st.rowHeight + 1, bottom = a.y2 / st.rowHeight + 1;
        const int left = a.x1 / 8 + 1, right = a.x2 / 8 + 1;
        if (row < top || row > bottom || col > right) continue;
        if (col >= left) return 0;
        length = std::min(length, static_cast<size_t>(left - col));
    }
    return length;
}

void setProjection(Station& s) {
    ProgramState& st = s.st;
    st.kx = 10000 / st.range;
    st.xk = kAspect * st.cosLat;
    st.stepDiv = st.kx * st.ys;
}

float projectX(const Station& s, float lon) { return (s.st.centreLon - lon) * s.st.kx * s.st.xk + 320; }

float projectY(const Station& s, float lat) { return (s.st.centreLat - lat) * s.st.kx * s.st.ys + s.st.ymid; }

void drawCursor(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    // The old circle is erased only while it is on the screen, not punched into a new one.
    if (st.cursorScreen == fb.screenNumber()) fb.circle(st.cursorX, st.cursorY, 4, 0);
    st.cursorX = projectX(s, st.cursorLon);
    st.cursorY = projectY(s, st.cursorLat);
    fb.circle(st.cursorX, st.cursorY, 4, 14);
    st.cursorScreen = fb.screenNumber();
    const LatLonText pos = formatLatLon(st.cursorLat, st.cursorLon);
    st.cursorPosition = "/" + pos.lat.str() + "/" + pos.lon.str();
    // While keys follow each other quickly only the circle moves; the text follows when they stop.
    st.readoutPending = elapsed(s.now(), st.lastKeyTime) <= 0.1f;
    // On a list screen the cursor is the list marker; the corner there belongs to the list's title.
    if (!st.readoutPending && st.viewMode == View::Map) drawReadout(s, pos);
}

void moveCursor(Station& s, float north, float west) {
    ProgramState& st = s.st;
    st.cursorLat += north / static_cast<double>(st.stepDiv);
    st.cursorLon += west / static_cast<double>(st.stepDiv);
    drawCursor(s);
}

void moveCursorTo(Station& s, int x, int y) {
    ProgramState& st = s.st;
    st.cursorLon = st.centreLon - (static_cast<float>(x) - 320) / (st.kx * st.xk);
    st.cursorLat = st.centreLat - (static_cast<float>(y) - st.ymid) / (st.kx * st.ys);
    drawCursor(s);
}

void zoomMap(Station& s, float factor) {
    ProgramState& st = s.st;
    st.range *= factor;
    st.centreLat = st.cursorLat;
    st.centreLon = st.cursorLon;
    selectMap(s);
}

void rangeRings(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    fb.circle(320, st.ymid, st.kx * st.range / 51, 7);
    fb.circle(320, st.ymid, st.kx * st.range / 102, 7);
    const float dx = (st.cursorLon - st.centreLon) * st.cosLat;
    const float dy = st.cursorLat - st.centreLat;
    const float distance = std::floor(std::sqrt(dx * dx + dy * dy) * 73);
    fb.printAt(4, 1, " B/R " + zeroFilled(std::to_string(bearingTo(dx, dy)), 3) + numberText(distance) + "mi");
    fb.box(0, 0, 126, 4 * st.rowHeight, 9);
}

}  // namespace tavr
