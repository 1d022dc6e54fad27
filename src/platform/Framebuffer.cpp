#include "platform/Framebuffer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Cp437Table.h"
#include "platform/Font.h"

namespace tavr {

const std::array<uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
// Far-off coordinates (a projected station half a world away) are kept to this range before rounding.
constexpr double kLimit = 1e6;

// To the nearest pixel, ties to even: adding and taking away 1.5 * 2^52 leaves the whole number the
// processor rounds to, exactly, for anything within the limit; much cheaper than a call to nearbyint.
int nearestPixel(double v) {
    constexpr double kRound = 6755399441055744.0;
    return static_cast<int>((v + kRound) - kRound);
}
int toPixel(double v) { return nearestPixel(std::clamp(v, -kLimit, kLimit)); }

// A coordinate that is no number at all (computed from broken data) has no pixel: nothing is drawn.
bool noNumber(std::initializer_list<double> values) {
    for (double v : values)
        if (std::isnan(v)) return true;
    return false;
}

// Cuts the segment to the part within [lo, hi] along one axis of its parametric form p + t d, t in [t0, t1].
bool clipAxis(double p, double d, double lo, double hi, double& t0, double& t1) {
    if (d == 0) return p >= lo && p <= hi;
    double a = (lo - p) / d, b = (hi - p) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}
}  // namespace

Framebuffer::Framebuffer() { setMode(ScreenMode::Ega); }

void Framebuffer::setMode(ScreenMode mode) {
    mode_ = mode;
    height_ = mode == ScreenMode::Ega ? 350 : 200;
    clear();
}

void Framebuffer::clear() {
    const size_t n = static_cast<size_t>(640) * height_;
    pixels_.assign(n, 0);
    text_.fill(' ');
    for (Layer layer : {kPixels, kText}) {
        const size_t cells = layer == kPixels ? n : text_.size();
        if (touched_[layer].size() != cells) {
            cover_[layer].assign(cells, Cover{});
            touched_[layer].assign(cells, 0);
        } else if (anyTouched_) {
            std::fill(touched_[layer].begin(), touched_[layer].end(), 0);
        }
    }
    anyTouched_ = false;
    // The slots stay, with the room their lists took, for the pictures of the next screen.
    for (Picture& p : pictures_) free(p);
    drawing_ = 0;
    z_ = 0;
    row_ = col_ = 1;
    ++version_;
    ++screenNumber_;
}

uint8_t Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= 640 || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * 640 + x];
}

void Framebuffer::pset(double x, double y, int colour) {
    if (noNumber({x, y})) return;
    plot(toPixel(x), toPixel(y), colour);
    ++version_;
}

void Framebuffer::line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
    if (noNumber({x1, y1, x2, y2})) return;
    const double right = 639.5, bottom = height_ - 0.5;
    const auto within = [&](double x, double y) { return x >= -0.5 && x <= right && y >= -0.5 && y <= bottom; };
    int ax, ay, bx, by, skipped = 0;
    if (within(x1, y1) && within(x2, y2)) {
        ax = nearestPixel(x1), ay = nearestPixel(y1), bx = nearestPixel(x2), by = nearestPixel(y2);
    } else {
        // Only the part on the screen is walked, so a line from far off costs no more than its visible
        // part. The pattern keeps its phase from the line's own start.
        auto far = [](double v) { return std::clamp(v, -1e9, 1e9); };
        x1 = far(x1), y1 = far(y1), x2 = far(x2), y2 = far(y2);
        const double dx = x2 - x1, dy = y2 - y1;
        double t0 = 0, t1 = 1;
        if (!clipAxis(x1, dx, -0.5, right, t0, t1) || !clipAxis(y1, dy, -0.5, bottom, t0, t1)) return;
        skipped = static_cast<int>(std::fmod(std::nearbyint(std::max(std::abs(dx), std::abs(dy)) * t0), 16));
        // An end that is not cut stays exactly where it was given.
        ax = toPixel(t0 == 0 ? x1 : x1 + dx * t0), ay = toPixel(t0 == 0 ? y1 : y1 + dy * t0);
        bx = toPixel(t1 == 1 ? x2 : x1 + dx * t1), by = toPixel(t1 == 1 ? y2 : y1 + dy * t1);
    }
    // Directions by arithmetic, as below: which way a map's next short line runs is anyone's guess.
    const int sx = 1 - 2 * static_cast<int>(ax >= bx), sy = 1 - 2 * static_cast<int>(ay >= by);
    // A solid horizontal line (the boxes around text rows) is one run of pixels.
    if (ay == by && style == kSolid) {
        if (ay < 0 || ay >= height_) return;
        const int from = std::max(std::min(ax, bx), 0), to = std::min(std::max(ax, bx), 639);
        const size_t first = static_cast<size_t>(ay) * 640 + static_cast<size_t>(from);
        const size_t last = first + static_cast<size_t>(to - from);
        if (drawing_ != 0) {
            for (size_t i = first; i <= last; ++i) putInPicture(kPixels, i, ink(colour));
        } else {
            std::fill(pixels_.begin() + static_cast<long>(first), pixels_.begin() + static_cast<long>(last) + 1, ink(colour));
            ownedByScreen(kPixels, first, last);
        }
        ++version_;
        return;
    }
    const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    int e = ex + ey;
    // A solid line whose ends are on the screen (a map's lines, mostly) is walked by the index of its cells.
    if (style == kSolid && std::min(ax, bx) >= 0 && std::max(ax, bx) < 640 && std::min(ay, by) >= 0 &&
        std::max(ay, by) < height_) {
        const uint8_t value = ink(colour);
        size_t i = static_cast<size_t>(ay) * 640 + static_cast<size_t>(ax);
        const long across = sx, down = sy * 640L;
        // The long axis moves at every step, so the count of steps is known, and the short one by a mask:
        // no branch but the loop's own, since the pattern of a map's many short lines is not one to predict.
        // Along either axis the error runs the same way once counted along the long one.
        const int xLong = -static_cast<int>(ex >= -ey);  // all ones when the long axis is x
        const int longer = (ex & xLong) | (-ey & ~xLong), shorter = (-ey & xLong) | (ex & ~xLong);
        const long along = (across & xLong) | (down & ~xLong), aside = (down & xLong) | (across & ~xLong);
        const auto walk = [&](auto write) {
            int error = longer - shorter;
            for (int n = longer;; --n) {
                write(i);
                if (n == 0) break;
                const int side = -static_cast<int>(2 * error <= longer);
                error += (longer & side) - shorter;
                i += static_cast<size_t>(along + (aside & side));
            }
        };
        if (drawing_ == 0 && !anyTouched_) {
            // No picture anywhere: straight into the pixels.
            uint8_t* const pixels = pixels_.data();
            walk([pixels, value](size_t at) { pixels[at] = value; });
        } else {
            walk([this, value](size_t at) { put(kPixels, at, value); });
        }
        ++version_;
        return;
    }
    int bit = 15 - skipped;
    for (;;) {
        if (style & (1u << bit)) plot(ax, ay, colour);
        bit = bit == 0 ? 15 : bit - 1;
        if (ax == bx && ay == by) break;
        const int e2 = 2 * e;
        if (e2 >= ey) {
            e += ey;
            ax += sx;
        }
        if (e2 <= ex) {
            e += ex;
            ay += sy;
        }
    }
    ++version_;
}

void Framebuffer::box(double x1, double y1, double x2, double y2, int colour) {
    line(x1, y1, x2, y1, colour);
    line(x2, y1, x2, y2, colour);
    line(x2, y2, x1, y2, colour);
    line(x1, y2, x1, y1, colour);
}

void Framebuffer::fillBox(double x1, double y1, double x2, double y2, int colour) {
    if (noNumber({x1, y1, x2, y2})) return;
    int ax = toPixel(x1), ay = toPixel(y1), bx = toPixel(x2), by = toPixel(y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    ax = std::max(ax, 0);
    ay = std::max(ay, 0);
    bx = std::min(bx, 639);
    by = std::min(by, height_ - 1);
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) plot(x, y, colour);
    ++version_;
}

void Framebuffer::ellipsePoints(double x, double y, double r, int colour, bool isArc, double start, double end) {
    if (noNumber({x, y, r, start, end})) return;
    const double rx = std::abs(r), ry = std::abs(r) * pixelAspect();
    constexpr double twoPi = 2 * std::numbers::pi;
    if (!isArc) {
        start = 0;
        end = twoPi;
    } else if (start > end) {
        end += twoPi;
    }
    const int steps = std::max(8, static_cast<int>(std::ceil((end - start) * std::min(rx, kLimit) * 2)));
    double px = x + rx * std::cos(start), py = y - ry * std::sin(start);
    plot(toPixel(px), toPixel(py), colour);
    for (int i = 1; i <= steps; ++i) {
        const double a = start + (end - start) * i / steps;
        const double nx = x + rx * std::cos(a), ny = y - ry * std::sin(a);
        if (toPixel(nx) != toPixel(px) || toPixel(ny) != toPixel(py)) line(px, py, nx, ny, colour);
        px = nx;
        py = ny;
    }
    ++version_;
}

void Framebuffer::circle(double x, double y, double r, int colour) { ellipsePoints(x, y, r, colour, false, 0, 0); }

void Framebuffer::arc(double x, double y, double r, int colour, double start, double end) {
    ellipsePoints(x, y, r, colour, true, start, end);
}

void Framebuffer::paint(double x, double y, int colour) {
    if (noNumber({x, y})) return;
    const int sx = toPixel(x), sy = toPixel(y);
    if (sx < 0 || sy < 0 || sx >= 640 || sy >= height_) return;
    const uint8_t fill = ink(colour);
    auto index = [](int px, int py) { return static_cast<size_t>(py) * 640 + static_cast<size_t>(px); };
    auto at = [&](int px, int py) { return pixels_[index(px, py)]; };
    if (at(sx, sy) == fill) return;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (at(px, py) == fill) continue;
        int left = px, right = px;
        while (left > 0 && at(left - 1, py) != fill) --left;
        while (right < 639 && at(right + 1, py) != fill) ++right;
        for (int i = left; i <= right; ++i) put(kPixels, index(i, py), fill);
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= height_) continue;
            for (int i = left; i <= right; ++i)
                if (at(i, ny) != fill && (i == left || at(i - 1, ny) == fill)) stack.emplace_back(i, ny);
        }
    }
    ++version_;
}

void Framebuffer::locate(int row, int col) {
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
}

void Framebuffer::setColours(int fg, int bg) {
    fg_ = fg & 15;
    if ((bg & 15) != bg_) ++version_;  // the whole screen changes colour
    bg_ = bg & 15;
}

// Each byte of a glyph row spread to the eight pixel bytes it covers, 0xFF for a set bit, the leftmost
// pixel first in memory.
constexpr std::array<uint64_t, 256> kSpread = [] {
    std::array<uint64_t, 256> t{};
    for (int bits = 0; bits < 256; ++bits)
        for (int c = 0; c < 8; ++c) {
            const int shift = std::endian::native == std::endian::little ? 8 * c : 8 * (7 - c);
            if (bits & (0x80 >> c)) t[static_cast<size_t>(bits)] |= uint64_t{0xFF} << shift;
        }
    return t;
}();

// A text cell always lies inside the screen (rows 1-25, columns 1-80), so its rows are written whole:
// text is drawn for every line the station hears.
uint32_t Framebuffer::rgb(int index) const { return kEgaPalette[index == 0 ? bg_ : index & 15]; }

void Framebuffer::drawGlyph(int row, int col, unsigned char ch) {
    const int h = rowHeight();
    const uint8_t* bits = h == 14 ? kFont14[ch] : kFont8[ch];
    const uint64_t fg = uint64_t{0x0101010101010101} * ink(fg_), bg = uint64_t{0x0101010101010101} * ink(bg_);
    size_t at = static_cast<size_t>(row - 1) * h * 640 + static_cast<size_t>(col - 1) * 8;
    if (drawing_ == 0 && !anyTouched_) {
        // No picture anywhere: the rows go straight into the pixels.
        uint8_t* p = pixels_.data() + at;
        for (int r = 0; r < h; ++r, p += 640) {
            const uint64_t mask = kSpread[bits[r]];
            const uint64_t pixels = (fg & mask) | (bg & ~mask);
            std::memcpy(p, &pixels, 8);
        }
        return;
    }
    for (int r = 0; r < h; ++r, at += 640) {
        const uint64_t mask = kSpread[bits[r]];
        const uint64_t pixels = (fg & mask) | (bg & ~mask);
        if (drawing_ != 0) {
            uint8_t eight[8];
            std::memcpy(eight, &pixels, 8);
            for (size_t i = 0; i < 8; ++i) putInPicture(kPixels, at + i, eight[i]);
        } else {
            std::memcpy(&pixels_[at], &pixels, 8);
            ownedByScreen(kPixels, at, at + 7);
        }
    }
}

void Framebuffer::print(std::string_view text) {
    for (char c : text) {
        if (col_ > kCols) newLine();
        const auto ch = static_cast<unsigned char>(c);
        put(kText, static_cast<size_t>(row_ - 1) * kCols + static_cast<size_t>(col_ - 1), ch);
        drawGlyph(row_, col_, ch);
        ++col_;
    }
    ++version_;
}

void Framebuffer::newLine() {
    row_ = std::min(row_ + 1, kRows);
    col_ = 1;
}

void Framebuffer::printAt(int row, int col, std::string_view text) {
    locate(row, col);
    print(text);
}

void Framebuffer::scrollUp(int firstRow, int lastRow) {
    firstRow = std::clamp(firstRow, 1, kRows);
    lastRow = std::clamp(lastRow, firstRow, kRows);
    const auto rowStart = [&](int r) { return static_cast<size_t>(r - 1) * rowHeight() * width(); };
    const auto at = [&](int r) { return pixels_.begin() + static_cast<long>(rowStart(r)); };
    std::copy(at(firstRow + 1), at(lastRow + 1), at(firstRow));
    std::fill(at(lastRow), at(lastRow + 1), static_cast<uint8_t>(bg_));
    const auto cells = [&](int r) { return text_.begin() + (r - 1) * kCols; };
    std::copy(cells(firstRow + 1), cells(lastRow + 1), cells(firstRow));
    std::fill(cells(lastRow), cells(lastRow + 1), ' ');
    ownedByScreen(kPixels, rowStart(firstRow), rowStart(lastRow + 1) - 1);
    ownedByScreen(kText, static_cast<size_t>(firstRow - 1) * kCols, static_cast<size_t>(lastRow) * kCols - 1);
    ++version_;
}

void Framebuffer::putInPicture(Layer layer, size_t i, uint8_t value) {
    uint8_t& cell = (layer == kPixels ? pixels_.data() : text_.data())[i];
    Cover& c = cover_[layer][i];
    if (!touched_[layer][i]) {
        // Whatever the screen wrote here before lies under every picture that will draw here.
        touched_[layer][i] = 1;
        anyTouched_ = true;
        c = Cover{};
    }
    if (c.owner == 0) c.under = cell;
    cell = value;
    c.owner = drawing_;
    pictures_[drawing_ - 1].drawn[layer].emplace_back(static_cast<uint32_t>(i), value);
}

void Framebuffer::beginPicture(std::string_view name) {
    takeOff(name);
    // A screen that hears ever new stations keeps a bounded number of pictures: the oldest becomes part of
    // the screen itself.
    constexpr size_t kMostPictures = 512;
    std::vector<size_t> used;
    size_t slot = pictures_.size();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        if (!pictures_[i].name.empty()) used.push_back(i);
        else if (slot == pictures_.size()) slot = i;
    }
    if (used.size() >= kMostPictures) {
        slot = *std::min_element(used.begin(), used.end(),
                                 [&](size_t a, size_t b) { return pictures_[a].z < pictures_[b].z; });
        release(slot, false);
    }
    if (slot == pictures_.size()) pictures_.emplace_back();
    pictures_[slot].name = name.empty() ? std::string(" ") : std::string(name);
    pictures_[slot].z = ++z_;
    drawing_ = static_cast<uint16_t>(slot + 1);
}

void Framebuffer::endPicture() {
    drawing_ = 0;
    ++z_;  // what is drawn from now on lies over the picture
}

void Framebuffer::takeOff(std::string_view name) {
    if (name.empty()) name = " ";
    for (size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i].name == name) return release(i, true);
}

// Frees a picture's slot. Restoring, the cells it still holds show what lies under them again: the
// screen's own, and over that the earlier pictures there in the order they were drawn, unless the screen
// drew there after them. Else its cells stay as they are, as the screen's own drawn when it was.
void Framebuffer::release(size_t slot, bool restore) {
    Picture& gone = pictures_[slot];
    const auto id = static_cast<uint16_t>(slot + 1);
    std::vector<size_t> under;
    for (size_t k = 0; k < pictures_.size(); ++k)
        if (!pictures_[k].name.empty() && pictures_[k].z < gone.z) under.push_back(k);
    std::sort(under.begin(), under.end(), [&](size_t a, size_t b) { return pictures_[a].z < pictures_[b].z; });
    constexpr uint8_t kOpened = 2;
    for (Layer layer : {kPixels, kText}) {
        uint8_t* values = layer == kPixels ? pixels_.data() : text_.data();
        std::vector<Cover>& cover = cover_[layer];
        uint8_t* touched = touched_[layer].data();
        for (const auto& [i, value] : gone.drawn[layer]) {
            Cover& c = cover[i];
            if (c.owner != id) continue;
            c.owner = 0;
            if (restore) {
                values[i] = c.under;
                touched[i] = kOpened;
            } else {
                c.stamp = gone.z;
            }
        }
        if (!restore) continue;
        for (size_t k : under)
            for (const auto& [i, value] : pictures_[k].drawn[layer])
                if (touched[i] == kOpened && pictures_[k].z > cover[i].stamp) {
                    values[i] = value;
                    cover[i].owner = static_cast<uint16_t>(k + 1);
                }
        for (const auto& [i, value] : gone.drawn[layer]) touched[i] = 1;
    }
    free(gone);
    ++version_;
}

void Framebuffer::free(Picture& p) {
    p.name.clear();
    for (auto& list : p.drawn) list.clear();
}

unsigned char Framebuffer::cell(int row, int col) const {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return ' ';
    return text_[static_cast<size_t>(row - 1) * kCols + static_cast<size_t>(col - 1)];
}

std::string Framebuffer::textRow(int row) const {
    if (row < 1 || row > kRows) return std::string(kCols, ' ');
    const auto from = text_.begin() + (row - 1) * kCols;
    return std::string(from, from + kCols);
}

std::string cp437ToUtf8(unsigned char c) {
    uint32_t u = kCp437[c];
    if (c == 0) u = ' ';
    std::string out;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

namespace {

// The letters of U+00C0 to U+017F without their accents ("_" for what is no letter of the Latin alphabet).
constexpr std::string_view kLatin1Letters = "AAAAAAACEEEEIIIIDNOOOOO_OUUUUY_saaaaaaaceeeeiiiidnooooo_ouuuuy_y";
constexpr std::string_view kExtendedALetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatin1Letters.size() == 64 && kExtendedALetters.size() == 128);

char pcCharacter(uint32_t code) {
    if (code < 32 || code == 127) return 0;
    for (int c = 32; c < 256; ++c)
        if (c != 127 && kCp437[c] == code) return static_cast<char>(c);
    if (code >= 0xC0 && code < 0x180) {
        const char letter = code < 0x100 ? kLatin1Letters[code - 0xC0] : kExtendedALetters[code - 0x100];
        return letter == '_' ? 0 : letter;
    }
    switch (code) {
    case 0x2018: case 0x2019: case 0x02BB: case 0x02BC: return '\'';  // quotes and the Hawaiian okina
    case 0x201C: case 0x201D: return '"';
    case 0x2013: case 0x2014: return '-';
    default: return 0;
    }
}

}  // namespace

std::string pcCharacters(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += length;
        if (const char c = pcCharacter(code)) out += c;
    }
    return out;
}

std::string textGridDump(const Framebuffer& fb) {
    std::string out;
    for (int r = 1; r <= Framebuffer::kRows; ++r) {
        for (unsigned char c : fb.textRow(r)) out += cp437ToUtf8(c);
        out += '\n';
    }
    return out;
}

}  // namespace tavr
