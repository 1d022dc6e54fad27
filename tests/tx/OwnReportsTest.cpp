#include <gtest/gtest.h>

#include "core/ClockTexts.h"
#include "map/Map.h"
#include "tx/TxStation.h"

namespace tavr {
namespace {

using test::gaps;
using test::TxStation;

// The test configuration with another own record on its first line.
std::string withOwnRecord(const std::string& record) {
    const std::string& c = test::kTestConfiguration;
    return record + c.substr(c.find("\r\n"));
}

// The packets that carry the own position (or grid square) after the station started.
std::vector<std::string> ownReports(TxStation& t, const std::string& marker) {
    std::vector<std::string> out;
    for (const std::string& text : t.packetTexts())
        if (text.find(marker) != std::string::npos) out.push_back(text);
    return out;
}

TEST(PositionReport, ItsStampIsRenewedOnlyWhenItTellsNothing) {
    struct Case {
        const char* record;
        float utcOffset;
        bool gps;
        const char* report;
    };
    const Case cases[] = {
        {"N0CALL    010000 z010000/3512.34N/09712.34W-home", 0, false, "z091234/3512.34N/09712.34W-home"},
        {"N0CALL    010000 z010000/3512.34N/09712.34W-home   ", -5, false, "@091234/3512.34N/09712.34W-home"},
        // Course and speed given by hand, a weather report, a GPS fix: their stamps tell when.
        {"N0CALL    010000 @010000/3512.34N/09712.34W>045/030/mobile", 0, false,
         "@010000/3512.34N/09712.34W>045/030/mobile"},
        {"N0CALL    010000 z010000/3512.34N/09712.34W_090/005/g010t075", 0, false,
         "z010000/3512.34N/09712.34W_090/005/g010t075"},
        {"N0CALL    010000 z010000/3512.34N/09712.34W-home", 0, true, "z010000/3512.34N/09712.34W-home"},
        // A report made by the station itself is renewed even while moving.
        {"N0CALL    010000 z010000/3512.34N/09712.34W>045/030/mobile (auto)", 0, false,
         "z091234/3512.34N/09712.34W>045/030/mobile (auto)"},
        // A course of its own without speed is a station standing still.
        {"N0CALL    010000 z010000/3512.34N/09712.34W>045/000/parked", 0, false,
         "z091234/3512.34N/09712.34W>045/000/parked"},
    };
    for (const Case& c : cases) {
        TxStation t("", "2026-06-09 12:34:00", withOwnRecord(c.record));
        t.s.st.utcOffset = c.utcOffset;
        t.s.st.gpsMode = c.gps;
        t.run(8);
        const auto sent = ownReports(t, "3512.34N");
        ASSERT_EQ(sent.size(), 1u) << c.record;
        EXPECT_EQ(sent[0], c.report) << c.record;
        EXPECT_EQ(t.s.st.positList[0].col(18, 24), std::string(c.report).substr(0, 7)) << c.record;
    }
}

TEST(PositionReport, NothingGoesOutBeforeTheStationHasAPosition) {
    TxStation t("", "2026-06-15 12:00:00",
                withOwnRecord("N0CALL    151200 z151200/0000.00N/00000.00W/Default Posit"));
    t.run(400);
    EXPECT_TRUE(ownReports(t, "0000.00N").empty());
    EXPECT_EQ(t.sent(beaconText(t.s)).size(), 2u);
    // The period rules go on all the same: sending begins slowly once a position is set.
    EXPECT_EQ(t.s.st.positionPeriod, 318);
    // The TNC's own beacon is not given the unknown position either.
    for (const std::string& line : t.tnc().writtenLines()) EXPECT_NE(line.substr(0, 3), "BT ") << line;
    EXPECT_EQ(t.s.st.pendingTncCommand, "");
}

TEST(PositionReport, TheTncBeaconCommandInItsTwoForms) {
    TxStation t("", "2026-06-09 12:34:00", withOwnRecord("N0CALL    010000 z010000/3512.34N/09712.34W-home"));
    ProgramState& st = t.s.st;
    EXPECT_TRUE(st.dateFormatSwitch);  // the newer form is in use in this century
    st.nextPositionTime = t.s.now() - 1;
    transmitTurn(t.s);
    EXPECT_EQ(st.pendingTncCommand, "BT /091234/3512.34N/09712.34W-home");
    st.dateFormatSwitch = false;
    st.lastSentPosition.clear();
    st.nextPositionTime = t.s.now() - 1;
    transmitTurn(t.s);
    EXPECT_EQ(st.pendingTncCommand, "BT z091234/3512.34N/09712.34W/TAVR off. TNC only");
    // An unchanged report leaves the command that is waiting.
    st.pendingTncCommand = "BT kept";
    st.nextPositionTime = t.s.now() - 1;
    transmitTurn(t.s);
    EXPECT_EQ(st.pendingTncCommand, "BT kept");
}

TEST(BeaconText, ShownOnTheBottomRows) {
    TxStation t;
    t.s.st.latestList[0].setCol(26, 120, std::string(80, 'x') + "0123456789abcde");
    t.press("key b");
    EXPECT_EQ(t.row(24), " Beacon Text is: z151200/" + std::string(55, 'x'));
    EXPECT_EQ(t.at(25, 1, 66), std::string(25, 'x') + "0123456789abcde" + std::string(26, ' '));
    EXPECT_EQ(t.s.screen().pixel(0, 23 * 14 + 5), 10);
}

TEST(BeaconText, ANewTextIsSentAtOnceAndThenOnTheBeaconSequence) {
    TxStation t;
    t.run(30);
    t.script("key alt-B");
    t.script("line Net control tonight 2000z");
    t.run(3150);
    EXPECT_EQ(t.s.st.latestList[0].trimmed(), "N0CALL    151200 z151200/Net control tonight 2000z");
    // The new text is also the latest entry of the ALL list.
    EXPECT_EQ(t.s.st.allBeacons[t.s.st.allCount].trimmed(), t.s.st.latestList[0].trimmed());
    const auto sent = t.sent("z151200/Net control tonight 2000z");
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_LT(sent[0].at, 30 + 9.5);  // at the first turn after the key
    test::expectPeriods(gaps(sent), {18, 38, 78, 158, 318, 638, 900, 900}, "beacon");
}

TEST(BeaconText, EditingKeepsNinetyFiveCharactersAndAnEmptyLineNothing) {
    TxStation t;
    ProgramState& st = t.s.st;
    const LatestRecord before = st.latestList[0];
    st.beaconPeriod = 242;
    t.press("key alt-B\nline");
    EXPECT_EQ(st.latestList[0], before);
    EXPECT_EQ(st.beaconPeriod, 242);
    EXPECT_EQ(st.allCount, 0);
    EXPECT_EQ(t.row(23), std::string(80, ' '));  // the prompt is gone

    t.s.pf.clock().wait(120);  // the text takes the stamp of the edit
    renewClockTexts(t.s);
    const std::string text = std::string(60, 'a') + std::string(35, 'b') + "cdefg";
    t.press("key alt-B\nline " + text);
    EXPECT_EQ(st.latestList[0].str(), "N0CALL    151202 z151202/" + text.substr(0, 95));
    EXPECT_EQ(st.beaconPeriod, 8);
    EXPECT_EQ(st.nextBeaconTime, t.s.now());
    EXPECT_EQ(st.allCount, 1);
}

TEST(GridInBeacon, BothOwnRecordsCarryTheGridSquareAndComeBack) {
    TxStation t;
    ProgramState& st = t.s.st;
    st.curPosit = 5;
    t.press("key alt-G");
    EXPECT_TRUE(st.gridInBeacon);
    EXPECT_FALSE(st.beaconsOnly);
    EXPECT_EQ(st.curPosit, 0);
    EXPECT_EQ(st.latestList[0].trimmed(), "N0CALL    151200 @FM18lx]TAVR 4.05 on line.");
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151200 @FM18lx]3858.12N/07702.34W-TAVR 4.05 on line.");
    t.run(10);
    EXPECT_EQ(t.sent("@FM18lx]TAVR 4.05 on line.").size(), 2u);  // the beacon and the report alike

    // A beacon edited in grid mode keeps the square and becomes the own comment (36 characters).
    const std::string text = "Portable on the hill for the weekend, back Monday";
    t.press("key alt-B\nline " + text);
    EXPECT_EQ(st.latestList[0].trimmed(), "N0CALL    151200 @FM18lx]" + text);
    EXPECT_EQ(st.positList[0].col(45, 80), text.substr(0, 36));
    EXPECT_EQ(positionReport(t.s), "@FM18lx]" + text.substr(0, 36));

    t.s.pf.clock().wait(60);
    renewClockTexts(t.s);
    t.press("key alt-G");
    EXPECT_FALSE(st.gridInBeacon);
    EXPECT_EQ(st.latestList[0].trimmed(), "N0CALL    151200 z151201/" + text);
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151200 z151201/3858.12N/07702.34W-" + text.substr(0, 36));
    st.dateFormatSwitch = false;
    t.press("key alt-G");
    EXPECT_EQ(st.latestList[0].col(18, 25), "[FM18lx]");
}

TEST(GridInBeacon, WithoutAnOwnPositionItSaysSoAndSendsNoSquare) {
    TxStation t("", "2026-06-15 12:00:00", withOwnRecord("N0CALL    151200 z151200/0000.00N/00000.00W/NewUser"));
    ProgramState& st = t.s.st;
    t.press("key alt-G");
    EXPECT_FALSE(st.gridInBeacon);
    const std::string why = "Alt-G: the own position is not set yet (INS at the cursor or Ctrl-F sets it)";
    EXPECT_EQ(t.row(24), why + std::string(80 - why.size(), ' '));
    EXPECT_EQ(st.latestList[0].col(18, 25), "z151200/");
    t.press("key T");
    t.run(30);
    for (const std::string& text : t.packetTexts()) EXPECT_EQ(text.find("JJ00aa"), std::string::npos) << text;
    EXPECT_FALSE(t.sent("z151200/TAVR 4.05 on line.").empty());
}

// Pixels of a colour in a column of the screen, over the map between the top rows and the bottom rows.
int colourInColumn(TxStation& t, float x, int colour) {
    int n = 0;
    for (int y = 60; y < 300; ++y) n += t.s.screen().pixel(static_cast<int>(x), y) == colour;
    return n;
}

TEST(GridInBeacon, TurningItOnShowsTheSquareThatIsSentOverTheMap) {
    TxStation t;  // the map centred on 38.97 N 77.04 W at range 64, the own station at 3858.12N/07702.34W
    ASSERT_EQ(t.s.st.viewMode, View::Map);
    const float west = projectX(t.s, 78), east = projectX(t.s, 76);  // the square's edges
    const int before = colourInColumn(t, west, 1);
    t.s.st.cursorLat = 30;  // the cursor elsewhere: the locator is the own station's, as sent
    t.press("key alt-G");
    EXPECT_EQ(t.at(4, 1, 16), " Grid-SQ FM18lx ");
    EXPECT_EQ(t.s.screen().pixel(126, 50), 10);  // its box
    EXPECT_EQ(t.s.screen().pixel(60, 56), 10);
    EXPECT_GT(colourInColumn(t, west, 1), before + 200);
    EXPECT_GT(colourInColumn(t, east, 1), 200);
    EXPECT_EQ(t.at(24, 34, 8), "| othr |");  // the control panel: other packets processed
    t.press("key T");
    EXPECT_EQ(t.sent("@FM18lx]TAVR 4.05 on line.").size(), 2u);  // the beacon and the report alike

    // Turning it off renews no grid-square stamp and draws no squares.
    t.press("key Space");
    t.press("key alt-G");
    EXPECT_EQ(t.at(4, 1, 9), std::string(9, ' '));
    EXPECT_LT(colourInColumn(t, west, 1), 200);
}

}  // namespace
}  // namespace tavr
