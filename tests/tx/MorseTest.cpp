#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tx/TxStation.h"

namespace tavr {
namespace {

using test::TestStation;
using test::TxStation;

constexpr double kTick = 1 / 18.2;

// International Morse code, as a listener would take it down.
const std::map<std::string, char> kCodes = {
    {".-", 'A'},     {"-...", 'B'},   {"-.-.", 'C'},   {"-..", 'D'},    {".", 'E'},      {"..-.", 'F'},
    {"--.", 'G'},    {"....", 'H'},   {"..", 'I'},     {".---", 'J'},   {"-.-", 'K'},    {".-..", 'L'},
    {"--", 'M'},     {"-.", 'N'},     {"---", 'O'},    {".--.", 'P'},   {"--.-", 'Q'},   {".-.", 'R'},
    {"...", 'S'},    {"-", 'T'},      {"..-", 'U'},    {"...-", 'V'},   {".--", 'W'},    {"-..-", 'X'},
    {"-.--", 'Y'},   {"--..", 'Z'},   {"-----", '0'},  {".----", '1'},  {"..---", '2'},  {"...--", '3'},
    {"....-", '4'},  {".....", '5'},  {"-....", '6'},  {"--...", '7'},  {"---..", '8'},  {"----.", '9'},
    {".-.-.-", '.'}, {"--..--", ','}, {"-...-", '='},  {"-..-.", '/'},  {"..--..", '?'},
};

// Takes the recorded tones down by their lengths and the silences between them: one tick between the
// elements of a character, three after a character, eight more for each blank.
std::string listen(const std::vector<HeadlessPlatform::Tone>& tones, size_t from = 0) {
    std::string text, code;
    double end = -1;
    for (size_t i = from; i < tones.size(); ++i) {
        const auto& t = tones[i];
        if (t.hz != 800) continue;
        EXPECT_TRUE(t.ticks == 1 || t.ticks == 3) << t.ticks;
        if (end >= 0) {
            const long gap = std::lround((t.time - end) / kTick);
            if (gap != 1) {
                EXPECT_EQ((gap - 3) % 11, 0) << "silence of " << gap << " ticks";
                text += kCodes.count(code) ? kCodes.at(code) : '#';
                text += std::string(static_cast<size_t>((gap - 3) / 11), ' ');
                code.clear();
            }
        }
        code += t.ticks == 1 ? '.' : '-';
        end = t.time + t.ticks * kTick;
    }
    if (!code.empty()) text += kCodes.count(code) ? kCodes.at(code) : '#';
    return text;
}

TEST(Morse, ElementsAndSilencesInClockTicks) {
    TestStation t;
    const double start = t.pf.clock().now();
    sendMorse(t.s, "9e");
    const auto& tones = t.pf.tones();
    ASSERT_EQ(tones.size(), 6u);
    // Dash dash dash dash dot, a unit apart; three ticks after the character, then the E.
    const double starts[] = {0, 4, 8, 12, 16, 20};
    const double ticks[] = {3, 3, 3, 3, 1, 1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(tones[i].hz, 800);
        EXPECT_EQ(tones[i].ticks, ticks[i]);
        EXPECT_NEAR((tones[i].time - start) / kTick, starts[i], 0.01) << i;
    }
    // Nothing else ran until the last silence was over.
    EXPECT_NEAR((t.pf.clock().now() - start) / kTick, 24, 0.01);
    EXPECT_EQ(t.at(1, 60, 20), " Paused - Sending CW");
    EXPECT_EQ(t.s.screen().pixel(404, 7), 14);
}

TEST(Morse, EveryCharacterOfTheTableAndNothingElse) {
    TestStation t;
    // (A ":" after the callsign field: a message, every character sent.)
    sendMorse(t.s, "de N0CALL-5  :abc xyz 0123456789 .,=/? [A-B]");
    EXPECT_EQ(listen(t.pf.tones()), "DE N0CALL5  ABC XYZ 0123456789 .,=/? AB");
}

TEST(Morse, ABeaconIsAnnouncedWithoutItsStampsAndAMessageInFull) {
    TxStation t;
    t.s.st.cwIdEnabled = true;
    announceInMorse(t.s, LatestRecord("N0CALL-5  151200 z151200/Hello net"));
    EXPECT_EQ(listen(t.pf.tones()), "DE N0CALL5 HELLO NET");

    const size_t before = t.pf.tones().size();
    t.hearLine("N0CALL-5>TAVR,RELAY*:N0CALL   :Meet at 7?{3");
    EXPECT_EQ(listen(t.pf.tones(), before), "DE N0CALL5  MEET AT 7?");
    EXPECT_EQ(t.packetTexts().back(), "N0CALL-5 :ack3");  // the acknowledgement follows the announcement

    // Off, nothing is announced.
    t.s.st.cwIdEnabled = false;
    const size_t quiet = t.pf.tones().size();
    announceInMorse(t.s, LatestRecord("N0CALL-5  151200 z151200/Hello net"));
    EXPECT_EQ(t.pf.tones().size(), quiet);
}

}  // namespace
}  // namespace tavr
