// The station's screen: one indexed framebuffer (a palette number 0-15 per pixel) with the drawing
// primitives the map and list screens use, and the 25 x 80 text grid of what was last written in each cell.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavr {

enum class ScreenMode { Ega, Cga, Mono, Text };

class Framebuffer {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;
    static constexpr uint16_t kSolid = 0xFFFF;

    Framebuffer();

    // Switches the geometry (640 x 350 on Ega, 640 x 200 otherwise) and clears everything.
    void setMode(ScreenMode mode);
    ScreenMode mode() const { return mode_; }
    int width() const { return 640; }
    int height() const { return height_; }
    int rowHeight() const { return height_ == 350 ? 14 : 8; }
    // Width over height of one pixel on a 4:3 screen; circles are squashed by it to look round.
    double pixelAspect() const { return height_ == 350 ? 350.0 / 480.0 : 200.0 / 480.0; }

    uint8_t pixel(int x, int y) const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Drawing. Coordinates are rounded to the nearest pixel (ties to even); anything off screen is clipped.
    void clear();
    void pset(double x, double y, int colour);
    void line(double x1, double y1, double x2, double y2, int colour, uint16_t style = kSolid);
    void box(double x1, double y1, double x2, double y2, int colour);
    void fillBox(double x1, double y1, double x2, double y2, int colour);
    // Radius in horizontal pixels. With arc, only from start to end (radians, counter-clockwise as seen on
    // screen, 0 along +x, pi/2 up), passing through 0 when start > end.
    void circle(double x, double y, double r, int colour);
    void arc(double x, double y, double r, int colour, double start, double end);
    // Fills from (x, y) with colour, bounded by pixels of that same colour.
    void paint(double x, double y, int colour);

    // Text at the text cursor, in the current colours; rows and columns count from 1.
    void locate(int row, int col);
    int cursorRow() const { return row_; }
    int cursorCol() const { return col_; }
    // The text colours. The background is also the colour palette number 0 shows as, so a new background
    // changes the whole screen at once, as on the PC.
    void setColours(int fg, int bg);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    // The colour (0xRRGGBB) a palette number shows as.
    uint32_t rgb(int index) const;
    // Writes the bytes (PC character set) at the cursor, wrapping after column 80.
    void print(std::string_view text);
    // Moves the cursor to column 1 of the next row (the bottom row stays the bottom row).
    void newLine();
    void printAt(int row, int col, std::string_view text);
    // Moves text rows firstRow+1..lastRow (their pixels and their text) up one row and blanks lastRow in
    // the background colour: the scrolling of a terminal screen.
    void scrollUp(int firstRow, int lastRow);

    // What was last written to the text grid (blank after a clear).
    unsigned char cell(int row, int col) const;
    std::string textRow(int row) const;  // 80 bytes of the PC character set

    // Counts every change, so a window knows when to present.
    uint64_t version() const { return version_; }
    // Counts the clears: what was drawn before the last one is no longer on the screen.
    uint64_t screenNumber() const { return screenNumber_; }

private:
    void plot(int x, int y, int colour) {
        if (x < 0 || y < 0 || x >= 640 || y >= height_) return;
        if (mode_ == ScreenMode::Mono) colour = colour ? 15 : 0;
        pixels_[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] = static_cast<uint8_t>(colour & 15);
    }
    void drawGlyph(int row, int col, unsigned char ch);
    void ellipsePoints(double x, double y, double r, int colour, bool arc, double start, double end);

    ScreenMode mode_ = ScreenMode::Ega;
    int height_ = 350;
    std::vector<uint8_t> pixels_;
    std::array<std::array<unsigned char, kCols>, kRows> text_{};
    int row_ = 1, col_ = 1;
    int fg_ = 15, bg_ = 0;
    uint64_t version_ = 0;
    uint64_t screenNumber_ = 0;
};

// The sixteen colours as 0xRRGGBB.
extern const std::array<uint32_t, 16> kEgaPalette;

// Writes the screen as an indexed PNG; false when the file cannot be written.
bool writePng(const Framebuffer& fb, const std::string& path);
// The text grid, one row a line, turned from the PC character set into UTF-8 with trailing blanks kept.
std::string textGridDump(const Framebuffer& fb);
// One PC character-set byte as UTF-8.
std::string cp437ToUtf8(unsigned char c);

}  // namespace tavr
