#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "map/Map.h"
#include "map/MapTestSupport.h"

namespace tavr::test {
namespace {

// Every code that has a picture.
const std::string kCodes = "!\"#$%&'()*+,-./:;=>@HOQTW_Y[\\]`aegopsuwxz}";

class Symbols : public ::testing::Test {
protected:
    Framebuffer& fb() { return t.s.screen(); }
    uint8_t px(int x, int y) { return fb().pixel(x, y); }
    // The colours on screen and where the lit pixels lie.
    struct Drawn {
        std::set<int> colours;
        int left = 640, right = -1, top = 350, bottom = -1, count = 0;
    };
    Drawn drawn() {
        Drawn d;
        for (int y = 0; y < fb().height(); ++y)
            for (int x = 0; x < 640; ++x)
                if (const int c = fb().pixel(x, y)) {
                    d.colours.insert(c);
                    d.left = std::min(d.left, x);
                    d.right = std::max(d.right, x);
                    d.top = std::min(d.top, y);
                    d.bottom = std::max(d.bottom, y);
                    ++d.count;
                }
        return d;
    }
    TestStation t;
};

TEST_F(Symbols, EveryPictureStaysNearItsStationAndAddsToTheCentreDot) {
    t.s.st.range = 64;
    for (char c : kCodes) {
        fb().clear();
        drawSymbol(t.s, std::string(1, c), 320, 175, 10);
        const Drawn d = drawn();
        // A fill that escaped its outline would run to the screen's edges.
        EXPECT_GE(d.left, 320 - 64) << c;
        EXPECT_LE(d.right, 320 + 64) << c;
        EXPECT_GE(d.top, 175 - 47) << c;
        EXPECT_LE(d.bottom, 175 + 47) << c;
        EXPECT_GT(d.count, 12) << c;
        EXPECT_EQ(px(321, 175), 15) << c;  // the centre dot, drawn last
    }
    // The sheet of every picture, for people to look at, beside the program in the build directory.
    fb().clear();
    for (size_t i = 0; i < kCodes.size(); ++i) {
        const float x = 40 + static_cast<float>(i % 8) * 80, y = 40 + static_cast<float>(i / 8) * 58;
        drawSymbol(t.s, kCodes.substr(i, 1), x, y, 10);
    }
    EXPECT_TRUE(writePng(fb(), (std::filesystem::path(TAVR_BINARY).parent_path() / "symbol-sheet.png").string()));
}

TEST_F(Symbols, FilledBoxStaysInsideItsOutline) {
    drawSymbol(t.s, "[", 320, 175, 10);
    EXPECT_EQ(px(320 + 4, 175 - 5), 10);
    EXPECT_EQ(px(320 - 6, 175 + 6), 10);  // the 13 x 13 outline
    EXPECT_EQ(px(320 + 7, 175), 0);
    EXPECT_EQ(px(320, 175 - 7), 0);
    EXPECT_EQ(drawn().count, 13 * 13);
}

TEST_F(Symbols, CirclesAreRoundOnEitherScreen) {
    drawSymbol(t.s, "o", 320, 175, 10);
    EXPECT_EQ(px(328, 175), 10);
    EXPECT_EQ(px(312, 175), 10);
    EXPECT_EQ(px(320, 175 - 6), 10);  // 8 x 0.729 = 5.8 up and down on the tall screen
    EXPECT_EQ(px(320, 175 + 6), 10);
    EXPECT_EQ(px(320, 175 - 7), 0);
    useCgaScreen(t);
    drawSymbol(t.s, "o", 320, 100, 10);
    EXPECT_EQ(px(328, 100), 10);
    EXPECT_EQ(px(320, 100 - 3), 10);  // 8 x 0.417 = 3.3 on the short one
    EXPECT_EQ(px(320, 100 - 4), 0);
}

TEST_F(Symbols, ArcsRunCounterClockwiseAndThroughAngleZero) {
    drawSymbol(t.s, "u", 320, 175, 10);  // from 3.2 through 0: the lower half
    EXPECT_EQ(px(320, 175 + 6), 10);
    EXPECT_EQ(px(320, 175 - 6), 0);
    fb().clear();
    drawSymbol(t.s, ")", 320, 175, 10);  // from 0 to 3.2: the upper half
    EXPECT_EQ(px(320, 175 - 6), 10);
    EXPECT_EQ(px(320, 175 + 6), 0);
}

TEST_F(Symbols, NamedColoursOverrideTheStationColour) {
    for (char c : std::string(":$a")) {
        fb().clear();
        drawSymbol(t.s, std::string(1, c), 320, 175, 10);
        EXPECT_EQ(drawn().colours.count(10), 0u) << c;
    }
    fb().clear();
    drawSymbol(t.s, ":", 320, 175, 10);
    EXPECT_EQ(px(320 - 14, 175 - 1), 12);  // the red base of the fire
    EXPECT_EQ(px(320 + 3, 175 - 20), 6);   // the brown log
    EXPECT_EQ(px(320, 175 - 6), 4);        // the red flame filled over it
    EXPECT_EQ(drawn().colours, (std::set<int>{4, 6, 12, 14, 15}));
}

TEST_F(Symbols, ABlankCodeShowsTheDotWhiteOrRedWhenTinted) {
    for (const char* code : {" ", ""}) {
        fb().clear();
        drawSymbol(t.s, code, 320, 175, 10);
        const Drawn d = drawn();
        EXPECT_EQ(d.colours, std::set<int>{15}) << code;
        EXPECT_LE(d.right - d.left, 2);
    }
    fb().setColours(8, 15);
    fb().clear();
    drawSymbol(t.s, "/", 320, 175, 10);
    EXPECT_EQ(drawn().colours, (std::set<int>{4, 10}));
}

TEST_F(Symbols, OtherStationsSymbolsGetTheNearestPictureOrAPlainMarker) {
    t.s.st.range = 64;
    auto pixels = [&](std::string_view code, char table) {
        fb().clear();
        drawSymbol(t.s, code, 320, 175, 10, table);
        return fb().pixels();
    };
    // Every code of either table, and of an overlay, is drawn beyond the centre dot and near its station.
    for (const char table : {'/', '\\', 'S', '3'}) {
        for (char c = '!'; c <= '~'; ++c) {
            if (table == '/' && (c == 'G' || c == '?')) continue;  // the grid squares' own circles
            pixels(std::string(1, c), table);
            const Drawn d = drawn();
            EXPECT_GT(d.count, 12) << table << c;
            EXPECT_GE(d.left, 320 - 64) << table << c;
            EXPECT_LE(d.right, 320 + 64) << table << c;
            EXPECT_EQ(px(321, 175), 15) << table << c;
        }
    }
    struct Case {
        const char* code;
        char table;
        const char* like;  // the primary code whose picture it gets
    };
    const Case cases[] = {
        {"k", '/', ">"},   // a truck: the vehicle
        {"^", '/', "'"},   // a large aircraft: the aircraft
        {"7", '/', "o"},   // a numbered circle: the circle
        {"K", '/', "-"},   // a school: the house
        {"D", '/', "/"},   // no meaning of its own: the plain marker
        {">", '\\', ">"},  // a car with an overlay
        {"#", 'S', "#"},   // a digipeater with the overlay S
        {"a", '\\', "x"},  // the diamond of an emergency service, not the advisory pennant of "a"
        {"`", '\\', "\""},  // rain
        {"G", '\\', "*"},  // snow showers, not a grid square
        {"Z", '\\', "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(pixels(c.code, c.table), pixels(c.like, '/')) << c.code << c.table;
    // The primary table's own pictures stand, whatever the station's table column held before.
    EXPECT_EQ(pixels("O", '/'), pixels("O", ' '));
    EXPECT_NE(pixels("O", '/'), pixels("O", '\\'));
}

TEST_F(Symbols, GridSquareCirclesGrowWithTheViewAndVanishWhenZoomedIn) {
    t.s.st.range = 128;
    drawSymbol(t.s, "G", 320, 175, 10);
    // Radius 96 around (358.4, 162.2), in the dot's colour and without a dot.
    EXPECT_EQ(px(358 + 96, 162), 15);
    EXPECT_EQ(px(358 - 96, 162), 15);
    EXPECT_EQ(px(321, 175), 0);
    EXPECT_EQ(drawn().colours, std::set<int>{15});
    fb().clear();
    t.s.st.range = 64;
    drawSymbol(t.s, "G", 320, 175, 10);
    EXPECT_EQ(drawn().count, 0);
    t.s.st.range = 8;
    drawSymbol(t.s, "?", 320, 175, 10);
    // Radius 64 around (364.8, 171.8).
    EXPECT_EQ(px(365 + 64, 172), 15);
    EXPECT_EQ(px(365, 172 - 47), 15);
    fb().clear();
    t.s.st.range = 4;
    drawSymbol(t.s, "?", 320, 175, 10);
    EXPECT_EQ(drawn().count, 0);
}

TEST_F(Symbols, PicturesAtTheScreenEdgeDrawWhatFallsOnScreen) {
    drawSymbol(t.s, "Q", 0, 175, 10);
    EXPECT_EQ(px(64, 175), 10);
    EXPECT_EQ(px(0, 175 - 47), 10);  // the top of the 64-pixel circle
    EXPECT_EQ(drawn().right, 64);     // nothing wraps round to the other edge
    fb().clear();
    // A box cut by the left edge is filled as far as the edge.
    drawSymbol(t.s, "[", 2, 175, 10);
    EXPECT_EQ(px(0, 175 + 3), 10);
    EXPECT_EQ(px(8, 175 + 3), 10);
    EXPECT_EQ(px(9, 175 + 3), 0);
    EXPECT_EQ(drawn().count, 9 * 13);
}

}  // namespace
}  // namespace tavr::test
