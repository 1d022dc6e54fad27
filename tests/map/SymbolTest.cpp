#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// One picture's expected pixels, as offsets from the station's point. A lit point names its colour; the station's
// own colour (10 here) unless the picture paints that part in a fixed one.
struct Lit {
    int dx, dy;
    int colour = 10;
};
struct Spot {
    int dx, dy;
};
struct Shape {
    std::string codes;  // the codes that share this picture
    std::vector<Lit> lit;
    std::vector<Spot> empty;
    // Where circles and arcs squash differently on the 640 x 200 screen (its station at (320, 100)).
    std::vector<Lit> litShort = {};
    std::vector<Spot> emptyShort = {};
};

// The cloud of the cloudy, storm, cloud and partly cloudy pictures: the tops and ends of its five arcs and the
// ends of its two base lines; empty inside the cloud and between and beyond its base lines. Its far left
// (-34, 0) is checked with each picture, since the sun's ray covers it in yellow in the partly cloudy one.
const std::vector<Lit> kCloud = {{3, -13},   {17, -3}, {-11, -3}, {26, -12}, {42, 0},   {13, -7},
                                 {-21, -9},  {-8, 0},  {8, -29},  {26, -16}, {-8, -22}, {-12, -19},
                                 {-22, -12}, {-35, 2}, {17, 2},   {-15, 2},  {-12, 0},  {41, 0}};
const std::vector<Spot> kCloudEmpty = {{8, -20}, {26, -5}, {-21, -4}, {-11, -1}, {-5, 1},
                                       {10, 1},  {-15, 0}, {18, 2},   {-36, 2},  {0, 5}};
const std::vector<Lit> kCloudShort = {{3, -9}, {26, -7}, {-21, -5}, {-12, -16}};
const std::vector<Spot> kCloudEmptyShort = {{3, -13}, {26, -12}, {-21, -9}};
// Six slanting drops below the station: their ends and one pixel a third of the way down.
const std::vector<Lit> kRain = {{-30, 8}, {-35, 15}, {-32, 11}, {-16, 8}, {-21, 15}, {-2, 8}, {-7, 15},
                                {12, 8},  {7, 15},   {10, 11},  {26, 8},  {21, 15},  {40, 8}, {35, 15}};
const std::vector<Spot> kRainEmpty = {{-44, 8}, {54, 8}, {-25, 12}, {0, 5}};
// Three stars of four strokes each, around the station and 25 pixels right and 22 left of it.
const std::vector<Lit> kSnow = {{-5, -5},  {5, 5},   {-5, 5},  {5, -5},  {-3, -3},  {3, 3},  {-7, 0},  {7, 0},
                                {0, -6},   {0, 6},   {20, -5}, {30, 5},  {18, 0},   {32, 0}, {25, -6}, {25, 6},
                                {-27, -5}, {-17, 5}, {-29, 0}, {-15, 0}, {-22, -6}, {-22, 6}};
const std::vector<Spot> kSnowEmpty = {{4, -2}, {-4, 2}, {11, 0}, {-11, 0}, {0, -7}, {25, -7}, {-30, 0}, {33, 0}};
// The lower half of the sun and its lower rays, in yellow.
const std::vector<Lit> kLowerSun = {{0, 15, 14}, {20, 0, 14},   {-38, 0, 14},  {-30, 0, 14}, {30, 0, 14},
                                    {38, 0, 14}, {-25, 20, 14}, {-20, 15, 14}, {25, 20, 14}, {20, 15, 14},
                                    {0, 27, 14}, {0, 23, 14},   {0, 20, 14}};
// The three arcs of the hurricane's swirl: their extremes and their ends.
const std::vector<Lit> kSwirl = {{11, 0},  {-7, -13}, {-16, -11}, {-4, 7}, {5, 9},
                                 {23, -3}, {-4, -7},  {-13, 4},   {-4, 15}};
const std::vector<Lit> kSwirlShort = {{11, 0}, {-16, -6}, {-4, 3}, {-13, 4}, {-4, 11}};
// The diamond of four lines: its corners and the middle of each side.
const std::vector<Lit> kDiamond = {{0, -6}, {8, 0}, {-8, 0}, {0, 6}, {4, -3}, {-4, -3}, {4, 3}, {-4, 3}};
const std::vector<Spot> kAroundDiamond = {{0, -7}, {0, 7}, {9, 0}, {-9, 0}, {6, -3}, {-6, 3}};
// The red pennant on its staff: the staff from (-10, -20) through the station to (10, 20), the top edge and the
// slanting lower edge, filled.
const std::vector<Lit> kPennant = {{-10, -20, 12}, {-8, -16, 12}, {-6, -12, 12}, {-5, -10, 12}, {5, 10, 12},
                                   {10, 20, 12},   {10, -20, 12}, {3, -15, 12},  {-4, -10, 12}, {-5, -15, 12},
                                   {0, -17, 12},   {-4, -13, 12}, {5, -19, 12}};
const std::vector<Spot> kPennantEmpty = {{5, -12}, {11, -20}, {-11, -20}, {-10, -18}, {10, 18}, {11, 20}};
// The hull of the yacht and the ship with its raised bow.
const std::vector<Lit> kHull = {{-8, 3}, {8, 5}, {-8, 5}, {0, 4}, {10, 4}, {12, 3}, {11, 3}};
const std::vector<Spot> kAroundHull = {{13, 3}, {11, 5}, {-9, 4}, {0, 6}};
// Two wheels under a bar.
const std::vector<Lit> kWheels = {{-8, -1}, {8, 2}, {5, 0}, {-5, 2}, {-7, 4}, {-1, 4}, {1, 4}, {7, 4}, {-4, 6}, {4, 6}};
const std::vector<Spot> kBetweenWheels = {{-4, 4}, {4, 4}, {0, 4}, {0, 7}, {9, 0}, {-9, 0}};

template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        // Three upright bars.
        {"!",
         {{-7, -5}, {-5, 5}, {-6, 0}, {-2, -5}, {2, 5}, {0, -4}, {7, -5}, {5, 5}, {6, 0}},
         {{-4, 0}, {-3, 3}, {3, -3}, {4, 0}, {-8, 0}, {8, 0}, {0, -6}, {0, 6}}},
        {"\"", kRain, kRainEmpty + std::vector<Spot>{{0, -5}, {-30, 5}}},
        // A five-pointed star drawn in one stroke, its middle filled and its points left open.
        {"#",
         {{0, -6}, {6, 6}, {-6, 6}, {8, -1}, {-8, -1}, {3, 0}, {-3, 0}, {-4, 5}, {4, 1}, {0, 3}, {4, 5}, {-4, 1},
          {-6, 0}, {0, 2}, {2, 0}, {-2, 0}},
         {{0, -3}, {-3, 3}, {3, 3}, {0, -7}, {9, -1}, {-9, -1}, {0, 5}}},
        // The yellow sun: an open circle with eight rays.
        {"$",
         std::vector<Lit>{{20, 0, 14}, {-20, 0, 14}, {0, -15, 14}, {-25, -20, 14}, {-22, -17, 14}, {-20, -15, 14},
                          {25, -20, 14}, {22, -17, 14}, {20, -15, 14}, {0, -27, 14}, {0, -24, 14}, {0, -20, 14}} +
             kLowerSun,
         {{10, 0}, {0, 8}, {-10, -5}, {0, -17}, {-25, 0}, {0, -29}, {-40, 0}},
         {{0, -8, 14}, {0, 8, 14}, {20, 0, 14}, {0, -20, 14}},
         {{0, -12}, {0, -15}, {0, 15}}},
        // Three open circles of radius 4, one above and two below.
        {"%",
         {{4, -3}, {-4, -3}, {0, -6}, {0, 3}, {-8, 3}, {-4, 0}, {-4, 6}, {8, 3}, {4, 0}, {4, 6}},
         {{0, -3}, {-4, 3}, {4, 3}, {0, -7}, {-9, 3}, {9, 3}},
         {{4, -3}, {0, -5}, {-4, 5}, {4, 5}, {8, 3}, {-8, 3}},
         {{0, -6}, {-4, 6}, {4, 6}}},
        {"&", kDiamond + std::vector<Lit>{{0, -4}, {0, 4}, {5, 0}, {-5, 0}, {3, 1}}, kAroundDiamond},
        // Filled wings across an open fuselage.
        {"'",
         {{-8, 2}, {8, 2}, {-4, 0}, {4, 0}, {-6, 1}, {-2, -1}, {0, 2}, {-3, 1}, {3, 1}, {0, -8}, {0, -5}, {-2, 8},
          {2, 8}, {0, 8}, {-2, 5}, {2, 5}},
         {{0, 5}, {0, 6}, {-9, 2}, {9, 2}, {0, -9}, {0, 9}, {-4, -2}, {5, -1}, {-3, 4}}},
        {"(`", kCloud + std::vector<Lit>{{-34, 0}}, kCloudEmpty, kCloudShort, kCloudEmptyShort},
        // The upper half of a circle of radius 8, and a little past it on the left.
        {")", {{8, 0}, {0, -6}, {-8, 0}}, {{0, 6}, {0, -3}, {0, -7}}, {{0, -3}}, {{0, -4}, {0, 3}}},
        {"*", kSnow, kSnowEmpty},
        // A filled cross.
        {"+",
         {{-3, -5}, {3, 5}, {0, -5}, {-7, -2}, {7, 2}, {5, 0}, {-5, 1}},
         {{-4, -3}, {4, -3}, {-4, 3}, {4, 3}, {0, -6}, {8, 0}, {-8, 0}, {0, 6}}},
        // A filled hook: a bar along the bottom and one up the right.
        {",",
         {{-7, 1}, {-7, 5}, {7, 5}, {1, -5}, {7, -5}, {4, -2}, {-4, 3}},
         {{-3, -2}, {-7, 0}, {0, -5}, {-8, 3}, {8, 0}, {0, 6}}},
        // A house: a roof over an open box.
        {"-",
         {{0, -8}, {-1, -7}, {-3, -5}, {-7, -1}, {3, -5}, {7, -1}, {-6, -2}, {-5, -2}, {5, -2}, {-5, 4}, {5, 4},
          {0, -2}, {0, 4}, {-5, 1}, {5, 1}},
         {{-3, 2}, {3, 1}, {0, 3}, {0, -5}, {-6, 0}, {0, 5}, {0, -9}, {-7, 1}}},
        // A diagonal cross.
        {".",
         {{-5, -5}, {5, 5}, {-5, 5}, {5, -5}, {3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {2, 2}},
         {{3, 0}, {0, 3}, {-3, 0}, {0, -3}, {6, 6}, {-6, -6}}},
        // A filled disc of radius 4.
        {"/",
         {{4, 0}, {-4, 0}, {0, -3}, {0, 3}, {2, 0}, {-2, 0}, {2, 1}, {-2, -1}},
         {{5, 0}, {-5, 0}, {0, -4}, {0, 4}, {4, -2}},
         {{4, 0}, {-4, 0}, {0, -2}, {0, 2}, {2, -1}},
         {{0, -3}, {0, 3}, {5, 0}}},
        // The fire: a red bar, an upright brown bar and two brown discs, a red disc over them, six yellow arcs.
        {":",
         {{-16, -3, 12}, {16, 0, 12},   {-10, -1, 12}, {10, -1, 12},  {5, -1, 12},    {-3, -1, 12},  {3, -1, 6},
          {3, -20, 6},   {0, -22, 6},   {2, -16, 6},   {4, -12, 6},   {-9, -10, 6},   {-10, -11, 6}, {-15, -8, 6},
          {7, -4, 6},    {12, -4, 6},   {14, -6, 6},   {0, -6, 4},    {-3, -4, 4},    {3, -8, 4},    {10, -20, 14},
          {-4, -38, 14}, {-6, -20, 14}, {5, -35, 14},  {-2, -14, 14}, {-15, -16, 14}, {6, -14, 14},  {14, -14, 14}},
         {{0, -26}, {0, -24}, {-18, -1}, {18, -1}, {0, 3}, {15, -6}, {-16, -8}},
         {{5, -29, 14}, {3, -20, 6}, {10, -20, 14}},
         {{5, -35}}},
        // The portable station's tent: two pairs of poles meeting at the top, with no floor.
        {";",
         {{0, -10}, {-5, 0}, {5, 0}, {-4, 0}, {4, 0}, {0, -9}, {-2, -6}, {2, -6}, {-3, -4}, {3, -4}, {-4, -2}, {4, -2},
          {-2, -5}, {2, -5}},
         {{0, -4}, {-3, 0}, {3, 0}, {0, -11}, {-6, 0}, {6, 0}}},
        {"=",
         kWheels,
         kBetweenWheels + std::vector<Spot>{{0, -2}},
         {{-4, 5}, {4, 5}, {-7, 4}, {7, 4}},
         {{-4, 6}, {4, 6}}},
        // The wheels under a round cab.
        {">",
         kWheels + std::vector<Lit>{{0, -5}, {-4, -2}, {4, -2}},
         kBetweenWheels + std::vector<Spot>{{0, -3}, {-2, -3}, {0, -6}},
         {{-4, 5}, {4, 5}, {0, -4}, {-4, -2}, {4, -2}},
         {{-4, 6}, {0, -5}}},
        // The swirl around a filled disc, or without it.
        {"@",
         kSwirl + std::vector<Lit>{{4, 0}, {-4, 0}, {0, -3}, {0, 3}, {2, 0}, {-2, 1}},
         {{0, -5}, {6, 0}, {0, 5}, {-6, 0}},
         kSwirlShort + std::vector<Lit>{{4, 0}, {0, -2}, {0, 2}},
         {{-7, -13}, {0, -3}}},
        {"H", kSwirl, {{3, 0}, {-3, 0}, {0, -2}, {0, 3}, {6, 0}}, kSwirlShort, {{-7, -13}, {0, -2}}},
        // A wide open box above and right of the station.
        {"O",
         {{-25, 10}, {50, -20}, {-25, -20}, {50, 10}, {0, 10}, {0, -20}, {-25, 0}, {50, 0}},
         {{10, -5}, {40, 0}, {-20, 5}, {51, 0}, {-26, 0}, {0, 11}, {0, -21}}},
        // Five rings, each twice as wide as the last.
        {"Q",
         {{4, 0}, {8, 0}, {16, 0}, {32, 0}, {64, 0}, {-64, 0}, {0, -3}, {0, -6}, {0, -12}, {0, -23}, {0, -47}, {0, 47}},
         {{2, 0}, {6, 0}, {12, 0}, {24, 0}, {48, 0}, {65, 0}, {0, -9}, {0, -18}, {0, -35}, {0, -48}, {0, 48}},
         {{64, 0}, {0, -2}, {0, -3}, {0, -7}, {0, -13}, {0, -27}, {0, 27}},
         {{0, -5}, {0, -10}, {0, -20}, {0, -28}, {0, -47}}},
        {"T", kCloud + kRain + std::vector<Lit>{{-34, 0}}, kCloudEmpty, kCloudShort + kRain, kCloudEmptyShort},
        // A filled disc of radius 8.
        {"W_",
         {{8, 0}, {-8, 0}, {0, -6}, {0, 6}, {5, 0}, {-5, 0}, {0, -4}, {0, 4}, {4, 3}},
         {{9, 0}, {-9, 0}, {0, -7}, {0, 7}, {8, -4}},
         {{8, 0}, {0, -3}, {0, 3}, {5, -2}},
         {{0, -4}, {0, 4}, {0, -6}}},
        // A filled sail between the mast and its stay, on the hull.
        {"Y",
         kHull + std::vector<Lit>{{5, -8}, {5, 3}, {5, -2}, {0, -3}, {-3, 0}, {-6, 3}, {2, -5}, {3, 0}, {-2, 1}, {4, 2},
                                  {3, -2}, {4, -6}},
         kAroundHull + std::vector<Spot>{{6, 0}, {7, -2}, {-5, 0}, {0, -6}, {10, 2}, {5, -9}}},
        // A filled square of 13 x 13.
        {"[", {{-6, -6}, {6, 6}, {6, -6}, {-6, 6}, {0, -6}, {4, -5}, {-4, 4}}, {{7, 0}, {0, -7}, {-7, 0}, {0, 7}}},
        // A filled triangle.
        {"\\",
         {{0, -5}, {-7, 5}, {7, 5}, {0, 5}, {0, -3}, {-3, 3}, {4, 4}},
         {{0, -6}, {-8, 5}, {8, 5}, {0, 6}, {-5, -2}, {5, -2}}},
        // An open square crossed by its diagonals.
        {"]",
         {{-6, -6}, {6, 6}, {6, -6}, {-6, 6}, {0, -6}, {6, 0}, {3, 3}, {-3, 3}, {-3, -3}, {3, -3}, {5, 5}, {-5, -5}},
         {{0, -4}, {4, 0}, {-4, 0}, {0, 4}, {7, 0}, {0, 7}}},
        {"a", kPennant, kPennantEmpty + std::vector<Spot>{{0, -10}}},
        {"e", kSnow + kRain, kSnowEmpty},
        // The pennant with a second one below it, bounded by the staff, filled too.
        {"g",
         kPennant + std::vector<Lit>{{-4, -10, 12}, {10, -10, 12}, {16, -10, 12}, {8, -5, 12}, {5, -5, 12}, {0, -7, 12},
                                     {10, -9, 12}, {2, -3, 12}},
         kPennantEmpty + std::vector<Spot>{{10, -5}, {17, -10}, {3, 3}}},
        // An open circle of radius 8.
        {"o",
         {{8, 0}, {-8, 0}, {0, -6}, {0, 6}},
         {{0, -4}, {4, 0}, {-4, 0}, {0, 4}, {9, 0}, {0, -7}},
         {{8, 0}, {-8, 0}, {0, -3}, {0, 3}},
         {{0, -4}, {0, 4}, {0, -6}}},
        // The cloud in the station's colour with the lower half of the sun and its lower rays over it in yellow:
        // no upper half and no upper rays.
        {"p",
         kCloud + kLowerSun + std::vector<Lit>{{34, 0, 14}, {-34, 0, 14}, {25, 0}},
         {{0, -15}, {0, -20}, {0, -24}, {-25, -20}, {-5, 1}},
         {{3, -9}, {0, 8, 14}},
         {{0, 15}}},
        // A ship: the hull, a filled cabin and a slanting funnel.
        {"s", kHull + std::vector<Lit>{{-2, -1}, {6, 3}, {6, -1}, {2, 1}, {-2, 2}, {2, -5}, {3, -4}, {4, -2}, {7, 2}},
         kAroundHull + std::vector<Spot>{{-3, 0}, {0, -2}, {1, -5}, {8, 0}, {7, -1}}},
        // The lower half of a circle of radius 8.
        {"u", {{-8, 0}, {0, 6}, {8, 0}}, {{0, -6}, {-7, -3}, {0, -3}}, {{0, 3}}, {{0, -3}, {0, 6}}},
        // Two rows of waves: lower half circles of radius 10 at three and four places.
        {"w",
         {{0, 7}, {-20, 7}, {20, 7}, {-10, 17}, {-30, 17}, {10, 17}, {30, 17}, {10, 0}, {-10, 0}, {-30, 0}, {30, 0},
          {-40, 10}, {40, 10}},
         {{0, -7}, {-20, -7}, {20, -7}, {0, 4}, {-10, 12}, {10, 12}, {-10, 7}},
         {{0, 4}, {-20, 4}, {20, 4}, {-10, 14}, {-30, 14}, {10, 14}, {30, 14}},
         {{0, 7}, {-10, 17}, {30, 17}}},
        {"x", kDiamond, kAroundDiamond + std::vector<Spot>{{0, -4}, {0, 4}, {4, 0}, {-4, 0}}},
        // Three filled bars across.
        {"z",
         {{-7, -5}, {7, -4}, {0, -5}, {-7, -1}, {7, 1}, {5, 0}, {-7, 4}, {7, 5}, {0, 4}},
         {{0, -3}, {-5, -2}, {5, 2}, {0, 3}, {0, 6}, {0, -6}, {8, 0}, {-8, 0}}},
        // The diamond with an upright cross in it.
        {"}", kDiamond + std::vector<Lit>{{-7, 0}, {7, 0}, {-5, 0}, {5, 0}, {0, -4}, {0, 4}},
         kAroundDiamond + std::vector<Spot>{{3, -2}, {-3, 2}, {3, 2}, {-3, -2}}},
    };
    return all;
}

TEST_F(Symbols, EveryPictureHasTheShapeOfItsCode) {
    std::string covered;
    for (const Shape& shape : shapes()) covered += shape.codes;
    std::ranges::sort(covered);
    std::string codes = kCodes;
    std::ranges::sort(codes);
    EXPECT_EQ(covered, codes);

    t.s.st.range = 64;
    const auto check = [&](const char* screen, char code, int x, int y, const std::vector<Lit>& lit,
                           const std::vector<Spot>& empty) {
        fb().clear();
        drawSymbol(t.s, std::string(1, code), static_cast<float>(x), static_cast<float>(y), 10);
        for (const Lit& p : lit)
            EXPECT_EQ(int{px(x + p.dx, y + p.dy)}, p.colour) << screen << code << " at " << p.dx << ", " << p.dy;
        for (const Spot& p : empty)
            EXPECT_EQ(int{px(x + p.dx, y + p.dy)}, 0) << screen << code << " at " << p.dx << ", " << p.dy;
        EXPECT_EQ(px(x + 1, y), 15) << screen << code;  // the centre dot, drawn last
        // A fill that escaped its outline would run to the screen's edges.
        const Drawn d = drawn();
        EXPECT_GE(d.left, x - 64) << screen << code;
        EXPECT_LE(d.right, x + 64) << screen << code;
        EXPECT_GE(d.top, y - 47) << screen << code;
        EXPECT_LE(d.bottom, y + 47) << screen << code;
    };
    for (const Shape& shape : shapes())
        for (char code : shape.codes) check("", code, 320, 175, shape.lit, shape.empty);

    // The sheet of every picture, for people to look at, beside the program in the build directory.
    fb().clear();
    for (size_t i = 0; i < kCodes.size(); ++i) {
        const float x = 40 + static_cast<float>(i % 8) * 80, y = 40 + static_cast<float>(i / 8) * 58;
        drawSymbol(t.s, kCodes.substr(i, 1), x, y, 10);
    }
    EXPECT_TRUE(writePng(fb(), (std::filesystem::path(TAVR_BINARY).parent_path() / "symbol-sheet.png").string()));

    useCgaScreen(t);
    for (const Shape& shape : shapes())
        if (!shape.litShort.empty() || !shape.emptyShort.empty())
            for (char code : shape.codes) check("short screen: ", code, 320, 100, shape.litShort, shape.emptyShort);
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
