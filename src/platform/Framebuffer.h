// The station's screen: one indexed framebuffer (a palette number 0-15 per pixel) with the drawing
// primitives the map and list screens use, and the 25 x 80 text grid of what was last written in each cell.
#pragma once
#include <algorithm>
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

    // Pictures: drawings that can be taken off the screen again, such as a station plotted on the map.
    // Everything drawn between beginPicture and endPicture, pixels and text, belongs to the picture of that
    // name. Taking it off puts back what it covered: what was drawn outside pictures, and the pictures
    // drawn before it where it lay over them; whatever was drawn over it later stays. A clear ends them all.
    void beginPicture(std::string_view name);  // takes off an earlier picture of the same name first
    void endPicture();
    void takeOff(std::string_view name);

private:
    // Pictures and the screen's own drawing are kept apart in two layers of cells: the pixels and the
    // text grid, each a byte a cell.
    enum Layer { kPixels, kText };
    // A byte written to cell i of a layer, in the open picture if any.
    void put(Layer layer, size_t i, uint8_t value) {
        if (drawing_ != 0) return putInPicture(layer, i, value);
        (layer == kPixels ? pixels_.data() : text_.data())[i] = value;
        if (touched_[layer][i]) ownedByScreen(layer, i);
    }
    uint8_t ink(int colour) const {
        return static_cast<uint8_t>((mode_ == ScreenMode::Mono ? (colour ? 15 : 0) : colour) & 15);
    }
    void plot(int x, int y, int colour) {
        if (x < 0 || y < 0 || x >= 640 || y >= height_) return;
        put(kPixels, static_cast<size_t>(y) * 640 + static_cast<size_t>(x), ink(colour));
    }
    void putInPicture(Layer layer, size_t i, uint8_t value);
    // A cell of a layer written by the screen itself, over whatever picture lay there.
    void ownedByScreen(Layer layer, size_t i) { cover_[layer][i] = Cover{z_, 0, cover_[layer][i].under}; }
    // Cells first..last of a layer taken as the screen's own (what scrolled or was blitted there).
    void ownedByScreen(Layer layer, size_t first, size_t last) {
        if (!anyTouched_) return;
        for (size_t i = first; i <= last; ++i)
            if (touched_[layer][i]) ownedByScreen(layer, i);
    }
    void drawGlyph(int row, int col, unsigned char ch);
    void ellipsePoints(double x, double y, double r, int colour, bool arc, double start, double end);

    struct Picture {
        std::string name;  // empty for a free slot
        uint32_t z = 0;    // pictures and the writes outside them are ordered by z
        std::array<std::vector<std::pair<uint32_t, uint8_t>>, 2> drawn;  // per layer: cell and byte, in order
    };
    void release(size_t slot, bool restore);
    static void free(Picture& p);  // the slot free again, keeping the room of its lists

    ScreenMode mode_ = ScreenMode::Ega;
    int height_ = 350;
    std::vector<uint8_t> pixels_;
    std::array<unsigned char, kRows * kCols> text_{};  // row by row
    int row_ = 1, col_ = 1;
    int fg_ = 15, bg_ = 0;
    uint64_t version_ = 0;
    uint64_t screenNumber_ = 0;
    // Per layer and cell, kept together since they are read together.
    struct Cover {
        uint32_t stamp = 0;  // the z of the last write outside pictures
        uint16_t owner = 0;  // 0 the screen itself, else a picture slot + 1
        uint8_t under = 0;   // under a picture: what the screen holds there
    };
    std::array<std::vector<Cover>, 2> cover_;
    // Only the cells a picture has drawn on since the last clear keep that bookkeeping (1; 2 while a
    // picture taken off opens them): a cell no picture ever covered needs none, so text and maps drawn
    // outside pictures cost a pixel write each.
    std::array<std::vector<uint8_t>, 2> touched_;
    bool anyTouched_ = false;
    std::vector<Picture> pictures_;
    uint16_t drawing_ = 0;  // the open picture's slot + 1
    uint32_t z_ = 0;
};

// The sixteen colours as 0xRRGGBB.
extern const std::array<uint32_t, 16> kEgaPalette;

// The screen as an indexed PNG image; empty when it cannot be made.
std::string pngImage(const Framebuffer& fb);
// Writes the screen as an indexed PNG; false when the file cannot be written.
bool writePng(const Framebuffer& fb, const std::string& path);
// The text grid, one row a line, turned from the PC character set into UTF-8 with trailing blanks kept.
std::string textGridDump(const Framebuffer& fb);
// One PC character-set byte as UTF-8.
std::string cp437ToUtf8(unsigned char c);
// UTF-8 text in the PC character set, a byte a character. A letter the set lacks becomes the letter
// without its accent and a typographic quote or dash the plain one; other characters it lacks, control
// characters and broken sequences are left out.
std::string pcCharacters(std::string_view utf8);

}  // namespace tavr
