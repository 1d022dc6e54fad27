#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Framebuffer.h"

namespace tavr {
namespace {

int countColour(const Framebuffer& fb, int colour) {
    int n = 0;
    for (uint8_t p : fb.pixels()) n += p == colour;
    return n;
}

TEST(Framebuffer, ModesSetTheGeometryAndClear) {
    Framebuffer fb;
    EXPECT_EQ(fb.height(), 350);
    EXPECT_EQ(fb.rowHeight(), 14);
    fb.pset(10, 10, 4);
    fb.setMode(ScreenMode::Cga);
    EXPECT_EQ(fb.height(), 200);
    EXPECT_EQ(fb.rowHeight(), 8);
    EXPECT_EQ(fb.pixel(10, 10), 0);
    EXPECT_EQ(fb.pixels().size(), 640u * 200u);
}

TEST(Framebuffer, LinesAreInclusiveAndFollowTheirStyle) {
    Framebuffer fb;
    fb.line(10, 20, 25, 20, 12);
    EXPECT_EQ(countColour(fb, 12), 16);
    EXPECT_EQ(fb.pixel(10, 20), 12);
    EXPECT_EQ(fb.pixel(25, 20), 12);
    fb.clear();
    // 0xF0F0: four pixels on, four off, starting with the leftmost bit.
    fb.line(0, 5, 15, 5, 9, 0xF0F0);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(fb.pixel(x, 5), (x / 4) % 2 == 0 ? 9 : 0) << x;
    fb.clear();
    fb.line(3, 3, 3, 9, 2);  // vertical, drawn either way
    fb.line(5, 9, 5, 3, 2);
    EXPECT_EQ(countColour(fb, 2), 14);
}

// A solid line on the screen is walked in the pixels themselves: it covers exactly what two patterns that
// share the solid line's pixels between them cover, in every direction and at the edges of the screen.
TEST(Framebuffer, SolidLinesCoverWhatTheirPatternsCover) {
    const double ends[][4] = {{10, 10, 300, 40}, {300, 40, 10, 10}, {20, 5, 27, 300},  {27, 300, 20, 5},
                              {0, 349, 639, 0},  {639, 0, 0, 349}, {5, 100, 5, 100}, {100, 7, 101, 200},
                              {639, 349, 600, 349}, {3.4, 9.6, 200.5, 120.5}};
    for (const auto& e : ends) {
        Framebuffer solid, patterned;
        solid.line(e[0], e[1], e[2], e[3], 9);
        patterned.line(e[0], e[1], e[2], e[3], 9, 0xAAAA);
        patterned.line(e[0], e[1], e[2], e[3], 9, 0x5555);
        EXPECT_TRUE(solid.pixels() == patterned.pixels()) << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
    }
    // Every short line from one point, in all directions, the diagonals and the ties between the axes among them.
    Framebuffer solid, patterned;
    for (int dx = -13; dx <= 13; ++dx) {
        for (int dy = -13; dy <= 13; ++dy) {
            solid.clear();
            patterned.clear();
            solid.line(100, 100, 100 + dx, 100 + dy, 9);
            patterned.line(100, 100, 100 + dx, 100 + dy, 9, 0xAAAA);
            patterned.line(100, 100, 100 + dx, 100 + dy, 9, 0x5555);
            EXPECT_TRUE(solid.pixels() == patterned.pixels()) << "100,100 to " << 100 + dx << "," << 100 + dy;
        }
    }
}

TEST(Framebuffer, CoordinatesRoundToNearestEvenAndClipOffScreen) {
    Framebuffer fb;
    fb.pset(2.5, 3.5, 7);  // ties go to even: (2, 4)
    EXPECT_EQ(fb.pixel(2, 4), 7);
    fb.pset(-1, 5, 7);
    fb.pset(640, 5, 7);
    fb.pset(5, 1e12, 7);
    EXPECT_EQ(countColour(fb, 7), 1);
    // A line from far away still draws its visible part and ends where it should.
    fb.clear();
    fb.line(-1e9, 100, 100, 100, 3);
    EXPECT_EQ(fb.pixel(0, 100), 3);
    EXPECT_EQ(fb.pixel(100, 100), 3);
    EXPECT_EQ(fb.pixel(101, 100), 0);
}

TEST(Framebuffer, LinesCutAtTheScreenKeepTheirCourseAndPattern) {
    Framebuffer fb;
    // From 2 million pixels left to the middle of the screen, rising one pixel in four: where it enters
    // the screen it stands 80 pixels below its end, as the whole line would.
    fb.line(-2e6, 175 + 5e5 + 80, 320, 175 + 80 - 80, 3);
    EXPECT_EQ(fb.pixel(0, 255), 3);
    EXPECT_EQ(fb.pixel(320, 175), 3);
    EXPECT_EQ(countColour(fb, 3), 321);
    // A dotted line entering the screen keeps the phase it had from its start, 3 pixels in 16.
    fb.clear();
    fb.line(-64, 10, 639, 10, 4, 0x7000);
    EXPECT_EQ(fb.pixel(1, 10), 4);
    EXPECT_EQ(fb.pixel(0, 10), 0);
    EXPECT_EQ(fb.pixel(4, 10), 0);
    EXPECT_EQ(countColour(fb, 4), 120);
}

TEST(Framebuffer, TheBackgroundColourIsWhatBlackShowsAs) {
    Framebuffer fb;
    EXPECT_EQ(fb.rgb(0), 0x000000u);
    EXPECT_EQ(fb.rgb(14), 0xFFFF55u);
    fb.setColours(8, 15);
    EXPECT_EQ(fb.rgb(0), 0xFFFFFFu);
    EXPECT_EQ(fb.rgb(8), 0x555555u);
}

TEST(Framebuffer, BoxesOutlineAndFill) {
    Framebuffer fb;
    fb.box(10, 10, 20, 15, 14);
    EXPECT_EQ(fb.pixel(10, 10), 14);
    EXPECT_EQ(fb.pixel(20, 15), 14);
    EXPECT_EQ(fb.pixel(15, 12), 0);
    EXPECT_EQ(countColour(fb, 14), 2 * 11 + 2 * 4);
    fb.fillBox(20, 15, 10, 10, 5);  // corners in any order
    EXPECT_EQ(countColour(fb, 5), 11 * 6);
}

TEST(Framebuffer, CirclesAreSquashedByThePixelAspect) {
    Framebuffer fb;
    fb.circle(320, 175, 100, 15);
    // Horizontal radius 100 pixels, vertical 100 x 350/480 = 72.9.
    EXPECT_EQ(fb.pixel(420, 175), 15);
    EXPECT_EQ(fb.pixel(220, 175), 15);
    EXPECT_EQ(fb.pixel(320, 102), 15);
    EXPECT_EQ(fb.pixel(320, 248), 15);
    EXPECT_EQ(fb.pixel(320, 75), 0);
    fb.setMode(ScreenMode::Cga);
    fb.circle(320, 100, 96, 15);  // 96 x 200/480 = 40
    EXPECT_EQ(fb.pixel(320, 60), 15);
    EXPECT_EQ(fb.pixel(320, 140), 15);
}

TEST(Framebuffer, ArcsRunCounterClockwiseFromStartToEnd) {
    Framebuffer fb;
    const double pi = std::numbers::pi;
    fb.arc(320, 175, 50, 10, 0, pi / 2);  // right to top
    EXPECT_EQ(fb.pixel(370, 175), 10);
    EXPECT_EQ(fb.pixel(320, 139), 10);
    EXPECT_EQ(fb.pixel(270, 175), 0);
    EXPECT_EQ(fb.pixel(320, 211), 0);
    fb.clear();
    fb.arc(320, 175, 50, 10, 3 * pi / 2, pi / 2);  // start > end: through angle 0
    EXPECT_EQ(fb.pixel(370, 175), 10);
    EXPECT_EQ(fb.pixel(270, 175), 0);
}

TEST(Framebuffer, PaintFillsUpToPixelsOfItsOwnColour) {
    Framebuffer fb;
    fb.box(100, 100, 110, 110, 4);
    fb.pset(105, 105, 2);  // other colours inside are painted over
    fb.paint(105, 103, 4);
    EXPECT_EQ(fb.pixel(105, 105), 4);
    EXPECT_EQ(countColour(fb, 4), 11 * 11);
    EXPECT_EQ(fb.pixel(99, 105), 0);
    fb.paint(0, 0, 4);  // outside: everything but the filled box region
    EXPECT_EQ(countColour(fb, 4), 640 * 350);
}

TEST(Framebuffer, TextKeepsTheGridAndDrawsTheGlyphCells) {
    Framebuffer fb;
    fb.setColours(14, 1);
    fb.printAt(2, 79, "ABC");  // wraps after column 80
    EXPECT_EQ(fb.cell(2, 79), 'A');
    EXPECT_EQ(fb.cell(2, 80), 'B');
    EXPECT_EQ(fb.cell(3, 1), 'C');
    EXPECT_EQ(fb.cursorRow(), 3);
    EXPECT_EQ(fb.cursorCol(), 2);
    // The cell of "A" (row 2, column 79) is background blue with yellow glyph pixels.
    int yellow = 0, blue = 0;
    for (int y = 14; y < 28; ++y)
        for (int x = 78 * 8; x < 79 * 8; ++x) (fb.pixel(x, y) == 14 ? yellow : blue) += 1;
    EXPECT_GT(yellow, 10);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(yellow + blue, 8 * 14);
    fb.newLine();
    fb.locate(25, 1);
    fb.newLine();  // the bottom row stays the bottom row
    EXPECT_EQ(fb.cursorRow(), 25);
    fb.clear();
    EXPECT_EQ(fb.textRow(2), std::string(80, ' '));
}

TEST(Framebuffer, ScrollingMovesTextAndPixelsUpWithinTheRows) {
    for (const ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
        Framebuffer fb;
        fb.setMode(mode);
        const int h = fb.rowHeight();
        fb.setColours(15, 1);
        fb.printAt(1, 1, "top");
        fb.printAt(2, 1, "second");
        fb.printAt(24, 1, "last");
        fb.printAt(25, 1, "banner");
        fb.pset(5, 24 * h - 1, 12);  // the bottom pixel row of row 24
        fb.setColours(15, 0);
        fb.scrollUp(1, 24);
        EXPECT_EQ(fb.textRow(1).substr(0, 6), "second");
        EXPECT_EQ(fb.textRow(23).substr(0, 4), "last");
        EXPECT_EQ(fb.textRow(24), std::string(80, ' '));
        EXPECT_EQ(fb.textRow(25).substr(0, 6), "banner");  // below the scrolled rows
        EXPECT_EQ(fb.pixel(5, 23 * h - 1), 12);
        // The blue cells of "last" moved with it; the new bottom row is all background.
        const auto blueIn = [&](int row) {
            int n = 0;
            for (int y = (row - 1) * h; y < row * h; ++y)
                for (int x = 0; x < 32; ++x) n += fb.pixel(x, y) == 1;
            return n;
        };
        EXPECT_GT(blueIn(23), 32);
        EXPECT_EQ(blueIn(24), 0);
        EXPECT_GT(blueIn(25), 32);
    }
}

TEST(Framebuffer, TextDumpIsUtf8OfThePcCharacterSet) {
    Framebuffer fb;
    fb.printAt(1, 1, std::string("38") + static_cast<char>(248) + "F");
    const std::string dump = textGridDump(fb);
    EXPECT_EQ(dump.substr(0, 6), "38\xC2\xB0" "F ");
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
}

// A picture taken off shows again what it covered: the screen's own drawing and the pictures under it,
// but never over what was drawn on top of it later.
TEST(Framebuffer, PicturesTakenOffShowWhatTheyCovered) {
    Framebuffer fb;
    fb.line(0, 10, 100, 10, 6);
    fb.beginPicture("A");
    fb.fillBox(10, 5, 30, 15, 12);
    fb.printAt(3, 3, "AAA");
    fb.endPicture();
    fb.beginPicture("B");
    fb.fillBox(20, 5, 40, 15, 14);
    fb.paint(35, 0, 9);  // a fill bounded by nothing of its colour: the whole screen around it
    fb.printAt(3, 4, "BB");
    fb.endPicture();
    fb.printAt(3, 5, "x");   // over the second B
    fb.pset(35, 12, 2);      // over a pixel of B
    EXPECT_EQ(fb.pixel(200, 200), 9);
    fb.takeOff("B");
    EXPECT_EQ(fb.pixel(25, 10), 12);  // A lay under B
    EXPECT_EQ(fb.pixel(35, 10), 6);   // the line under B
    EXPECT_EQ(fb.pixel(35, 5), 0);
    EXPECT_EQ(fb.pixel(200, 200), 0);
    EXPECT_EQ(fb.pixel(35, 12), 2);   // drawn later, it stays
    EXPECT_EQ(fb.textRow(3).substr(0, 6), "  AAx ");
    fb.takeOff("B");  // once gone, nothing more happens
    EXPECT_EQ(fb.pixel(25, 10), 12);
    fb.takeOff("A");
    EXPECT_EQ(fb.pixel(25, 10), 6);
    EXPECT_EQ(fb.pixel(15, 7), 0);
    EXPECT_EQ(fb.textRow(3).substr(0, 6), "    x ");
    // The cells of the text taken off are the screen's background again.
    int lit = 0;
    for (int y = 28; y < 42; ++y)
        for (int x = 16; x < 32; ++x) lit += fb.pixel(x, y) != 0;
    EXPECT_EQ(lit, 0);
}

TEST(Framebuffer, APictureDrawnAgainReplacesItselfAndAClearEndsThemAll) {
    Framebuffer fb;
    fb.beginPicture("N0CALL-9");
    fb.fillBox(100, 100, 110, 110, 12);
    fb.endPicture();
    // Drawn over by the screen, then by another picture: taking that one off shows the screen's pixel.
    fb.pset(105, 105, 3);
    fb.beginPicture("N0CALL-5");
    fb.fillBox(100, 100, 110, 110, 14);
    fb.endPicture();
    fb.takeOff("N0CALL-5");
    EXPECT_EQ(fb.pixel(105, 105), 3);
    EXPECT_EQ(fb.pixel(102, 102), 12);
    fb.beginPicture("N0CALL-9");
    fb.fillBox(200, 100, 210, 110, 12);
    fb.endPicture();
    EXPECT_EQ(fb.pixel(102, 102), 0);
    EXPECT_EQ(fb.pixel(105, 105), 3);
    EXPECT_EQ(fb.pixel(205, 105), 12);
    fb.clear();
    fb.fillBox(200, 100, 210, 110, 5);
    fb.takeOff("N0CALL-9");
    EXPECT_EQ(fb.pixel(205, 105), 5);
    // A screen of ever new pictures keeps the newest; the oldest become part of the screen itself.
    for (int i = 0; i < 600; ++i) {
        fb.beginPicture("N0CALL-" + std::to_string(i));
        fb.pset(i, 10, 12);
        fb.endPicture();
    }
    fb.takeOff("N0CALL-0");
    fb.takeOff("N0CALL-599");
    EXPECT_EQ(fb.pixel(0, 10), 12);
    EXPECT_EQ(fb.pixel(599, 10), 0);
}

TEST(Framebuffer, TextOfOtherCharacterSetsComesInPcCharacters) {
    EXPECT_EQ(pcCharacters("N0CALL-9 38\xC2\xB0"), "N0CALL-9 38\xF8");                       // the degree sign
    EXPECT_EQ(pcCharacters("C\xC3\xB4te d'Ivoire"), "C\x93te d'Ivoire");                    // in the set
    EXPECT_EQ(pcCharacters("K\xC4\xAB" "hei S\xC3\xA3o \xC4\xB0zmir Ba\xC5\x9F" "rah"), "Kihei Sao Izmir Basrah");
    EXPECT_EQ(pcCharacters("\xC5\x81\xC3\xB3" "d\xC5\xBA"), "L\xA2" "dz");
    EXPECT_EQ(pcCharacters("Xi\xE2\x80\x99" "an \xE2\x80\x98" "Ewa \xCA\xBB" "a a\xE2\x80\x93" "b"), "Xi'an 'Ewa 'a a-b");
    EXPECT_EQ(pcCharacters("\xE2\x82\xAC\x01\t\x7F" "a\xC3"), "a");  // no euro, no controls, nothing half
}

// A position computed from broken data may be no number at all; nothing is drawn for it.
TEST(Framebuffer, CoordinatesThatAreNoNumberDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Framebuffer fb;
    fb.line(nan, 10, 100, 10, 15);
    fb.line(100, nan, 100, 10, 15);
    fb.circle(320, 175, nan, 15);
    fb.arc(nan, 175, 10, 15, 0, 1);
    fb.fillBox(nan, 0, 639, 349, 15);
    fb.paint(nan, 10, 15);
    EXPECT_EQ(countColour(fb, 15), 0);
}

TEST(Framebuffer, MonoModeHasTwoColours) {
    Framebuffer fb;
    fb.setMode(ScreenMode::Mono);
    fb.line(0, 0, 10, 0, 4);
    EXPECT_EQ(fb.pixel(5, 0), 15);
    fb.line(0, 0, 10, 0, 0);
    EXPECT_EQ(fb.pixel(5, 0), 0);
}

}  // namespace
}  // namespace tavr
