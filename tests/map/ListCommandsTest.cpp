// The list marker and the commands on the station under it, on the POSITS and LATEST screens.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Dispatcher.h"
#include "map/MapTestSupport.h"
#include "tables/Tables.h"

namespace tavr::test {
namespace {

std::string posit(const char* call, const char* lat, const char* lon) {
    char text[96];
    std::snprintf(text, sizeof text, "%-9s 151200 *151200/%s\\%s/object of %s", call, lat, lon, call);
    return text;
}

// The test map at range 64, three stations and their LATEST entries; keys go through the dispatcher.
struct ListCommands : ::testing::Test {
    void SetUp() override {
        ProgramState& st = t.s.st;
        st.positList[0].assign(posit("N0CALL", "3830.00N", "07700.00W"));
        const char* calls[] = {"N0CALL-1", "N0CALL-2", "N0CALL-3"};
        for (int i = 1; i <= 3; ++i) {
            st.positList[i].assign(posit(calls[i - 1], "3900.00N", i == 1 ? "07630.00W" : "07700.00W"));
            st.latestList[i].assign(std::string(calls[i - 1]) + "   151200 beacon of " + calls[i - 1]);
        }
        st.positCount = st.latestCount = 3;
        st.latestList[4].assign("NOCALL    151200 heard, no position");
        st.latestCount = 4;
        showTestMap(t, testMap(1000, "0,-1,15\n"), 64);
    }
    void press(const std::string& script) { test::press(t, script); }
    // Three Down presses move the marker 15 pixels: from the first list row to the next.
    void markEntry1() { press("key Down\nkey Down\nkey Down"); }
    ProgramState& st() { return t.s.st; }
    static TestOptions options() {
        TestOptions o = noShippedData();
        o.endWithScript = true;
        return o;
    }
    TestStation t{options()};
};

TEST_F(ListCommands, TheMarkerStartsOnTheFirstRowWithoutTheMapsReadout) {
    press("type P");
    EXPECT_EQ(listRowIndex(t.s, st().cursorY), 0);
    EXPECT_NEAR(st().cursorY, 77, 0.01);  // the middle of the first list row
    EXPECT_EQ(t.row(1).find("Rng"), std::string::npos);
    markEntry1();
    EXPECT_EQ(listRowIndex(t.s, st().cursorY), 1);
    EXPECT_EQ(t.row(2).find("Lat"), std::string::npos);
}

TEST_F(ListCommands, MarksTrackAndAlarmOnThePositsRow) {
    press("type P");
    markEntry1();
    press("key Enter\ntype #");
    EXPECT_TRUE(st().positMarks[1]);
    EXPECT_EQ(t.row(7).substr(0, 20), "N0CALL-1 #151200 *15");
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    EXPECT_EQ(listRowIndex(t.s, st().cursorY), 2);  // the marker went on a row
    press("key Enter\ntype T");
    EXPECT_EQ(st().trackedPosit, 2);
    EXPECT_EQ(t.at(8, 10, 1), "T");
    press("key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Enter\ntype A");
    EXPECT_EQ(st().alarmPosit, 1);
    EXPECT_EQ(t.at(7, 10, 1), "A");
    // The same again takes the alarm (and its sounding) off; the row's mark is then blank.
    st().alarmActive = true;
    press("key Up\nkey Up\nkey Up\nkey Enter\ntype A");
    EXPECT_EQ(st().alarmPosit, -1);
    EXPECT_FALSE(st().alarmActive);
    EXPECT_EQ(t.at(7, 10, 1), " ");
}

TEST_F(ListCommands, ThePromptOfThePositsList) {
    press("type P");
    markEntry1();
    t.script("key Enter");
    EXPECT_THROW(dispatchKey(t.s), StationExit);  // waiting for the command key
    EXPECT_EQ(t.row(25).substr(0, 79),
              " CMDS:  Alarm, Change, Delete, Kill, Move, QuitXmit, Show, Track, Uplink, #Mark");
    EXPECT_EQ(st().curPosit, 1);
}

TEST_F(ListCommands, DeleteKeepsTheMarkerOnItsRow) {
    press("type P");
    markEntry1();
    press("key Enter\ntype D");
    EXPECT_EQ(st().positCount, 2);
    EXPECT_EQ(t.row(7).substr(0, 8), "N0CALL-2");
    EXPECT_EQ(listRowIndex(t.s, st().cursorY), 1);
    // Not the own station.
    press("key Up\nkey Up\nkey Up\nkey Enter\ntype D");
    EXPECT_EQ(st().positCount, 2);
}

TEST_F(ListCommands, ShowAndMoveGoToTheMap) {
    press("type P");
    markEntry1();
    press("key Enter\ntype S");
    EXPECT_EQ(st().viewMode, View::Map);
    EXPECT_EQ(st().positList[1].at(34), '/');
    EXPECT_FLOAT_EQ(st().centreLat, 39);
    EXPECT_FLOAT_EQ(st().centreLon, 76.5f);
    EXPECT_EQ(t.at(22, 1, 16), "Cursr@ N0CALL-1 ");
    press("type P");
    markEntry1();
    press("key Enter\ntype M");
    EXPECT_TRUE(st().hooked);
    EXPECT_EQ(st().hookedPosit, 1);
    EXPECT_EQ(t.at(22, 1, 16), "Hooked N0CALL-1 ");
}

TEST_F(ListCommands, NothingUnderTheMarker) {
    press("type P");
    for (int i = 0; i < 20; ++i) press("key Down");  // below the last entry
    press("key Enter");
    EXPECT_EQ(t.row(25).find("CMDS"), std::string::npos);
}

TEST_F(ListCommands, LatestShowsDeletesAndCreatesPositions) {
    press("type L");
    markEntry1();
    t.script("key Enter");
    EXPECT_THROW(dispatchKey(t.s), StationExit);
    EXPECT_EQ(t.row(25).substr(0, 79),
              "*****|   HOOKED COMMANDS:   Show,  All beacons,  Create posit,  Delete   |*****");
    EXPECT_EQ(t.s.screen().pixel(638, 24 * 14 + 5), 11);
    EXPECT_EQ(st().curLatest, 1);
    press("key Enter\ntype S");
    EXPECT_EQ(st().viewMode, View::Map);
    EXPECT_FLOAT_EQ(st().centreLon, 76.5f);
    EXPECT_EQ(t.at(22, 1, 16), "Cursr@ N0CALL-1 ");
    // Delete on the LATEST list, the marker staying on its row.
    press("type L");
    markEntry1();
    press("key Enter\ntype D");
    EXPECT_EQ(st().latestCount, 3);
    EXPECT_EQ(t.row(7).substr(0, 8), "N0CALL-2");
    EXPECT_EQ(listRowIndex(t.s, st().cursorY), 1);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
    // Create posit for a station heard without a position: a new entry, hooked on the map.
    press("key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\ntype C");
    EXPECT_EQ(st().positCount, 4);
    EXPECT_EQ(st().positList[4].col(1, 9), "NOCALL   ");
    EXPECT_TRUE(st().hooked);
    EXPECT_EQ(st().hookedPosit, 4);
    EXPECT_EQ(t.at(22, 1, 16), "Hooked NOCALL   ");
}

TEST_F(ListCommands, AllBeaconsOfTheListedStation) {
    st().allBeacons[1].assign("N0CALL-1  151200 first beacon of N0CALL-1");
    st().allBeacons[2].assign("N0CALL-2  151200 first beacon of N0CALL-2");
    st().allCount = 2;
    press("type L");
    markEntry1();
    press("key Enter\ntype A");
    EXPECT_EQ(t.at(3, 30, 20), " ONLY FROM  N0CALL-1");
    EXPECT_EQ(t.row(5).substr(0, 40), "N0CALL-1  151200 first beacon of N0CALL-");
    EXPECT_EQ(t.row(6).find("N0CALL-2"), std::string::npos);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace tavr::test
