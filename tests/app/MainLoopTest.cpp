#include <gtest/gtest.h>

#include <algorithm>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "map/MapTestSupport.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

// One pass of the loop, then, when it found nothing to do, the headless idle step (polling) or a sleep
// until the loop's next timer, a little after it as a real sleep ends, or until a time to look at the
// station (sleeping, as in the window). The time of day of the pass.
float pass(test::TestStation& t, bool sleeping, double until = kForever) {
    const float at = t.s.now();
    if (mainLoopPass(t.s)) return at;
    if (sleeping) t.pf.setNow(std::min(until, t.pf.clock().now() + nextTimerIn(t.s) + 0.001));
    else t.pf.clock().idle();
    return at;
}

// Runs the loop on the virtual clock for the given seconds; the number of passes it made.
int runFor(test::TestStation& t, double seconds, bool sleeping = false) {
    const double end = t.pf.clock().now() + seconds;
    int passes = 0;
    for (; t.pf.clock().now() < end; ++passes) pass(t, sleeping, end);
    return passes;
}

int countLines(SimTnc& tnc, const std::string& text) {
    int n = 0;
    for (const auto& l : tnc.writtenLines()) n += l == text;
    return n;
}

struct LoopStation : test::TestStation {
    explicit LoopStation(const std::string& clock = "2026-06-15 12:00:00")
        : test::TestStation(options(clock)) {
        s.st.tncAttached = true;
        s.st.tncPort = "COM1:";
        s.st.tncBaud = "9600";
        openChannel(s, kTncChannel, "COM1:", "9600");
        s.st.periodicTime = s.now();
    }
    static test::TestOptions options(const std::string& clock) {
        test::TestOptions o;
        o.tncScenario = "";
        o.clock = clock;
        return o;
    }
};

TEST(MainLoop, GeneralQueriesGoOutOnTwoSuccessivePeriodicPasses) {
    LoopStation t;
    t.s.st.queryRepeats = 2;
    runFor(t, 5.5);
    EXPECT_EQ(countLines(t.tnc(), "?TAVR?"), 1);
    runFor(t, 5.2);
    EXPECT_EQ(countLines(t.tnc(), "?TAVR?"), 2);
    runFor(t, 30);
    EXPECT_EQ(countLines(t.tnc(), "?TAVR?"), 2);
    EXPECT_EQ(t.s.st.queryRepeats, 0);
}

TEST(MainLoop, QueriesWaitWhileTransmissionIsOff) {
    LoopStation t;
    t.s.st.queryRepeats = 2;
    t.s.st.transmitEnabled = false;
    runFor(t, 30);
    EXPECT_EQ(countLines(t.tnc(), "?TAVR?"), 0);
    EXPECT_EQ(t.s.st.queryRepeats, 2);
    t.s.st.transmitEnabled = true;
    t.s.st.periodicTime = t.s.now();
    runFor(t, 5.5);
    EXPECT_EQ(countLines(t.tnc(), "?TAVR?"), 1);
}

// Every timer comes due as well for a loop that sleeps until the next one as for one that polls.
class Timers : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Loop, Timers, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sleeping" : "Polling"; });

TEST_P(Timers, ThePeriodicPassRunsEveryFiveSecondsAndAcrossMidnight) {
    LoopStation t("2026-06-15 23:59:50");
    t.s.st.periodicTime = t.s.now();
    runFor(t, 4.9, GetParam());
    EXPECT_EQ(t.s.st.dtg, "");  // not yet renewed
    runFor(t, 0.2, GetParam());
    EXPECT_EQ(t.s.st.dtg, "152359");
    const float before = t.s.st.periodicTime;
    runFor(t, 5.2, GetParam());  // now 00:00:00.3: the clock went back past midnight
    EXPECT_NE(t.s.st.periodicTime, before);
    EXPECT_LT(t.s.st.periodicTime, 1.0f);
    EXPECT_EQ(t.s.st.dtg, "160000");
}

TEST_P(Timers, APendingFixIsCommittedAfterASecond) {
    LoopStation t;
    ProgramState& st = t.s.st;
    st.pendingFix.assign("N0CALL-7  151200 z151200/3858.12N/07702.34W/GGA/NUL");
    st.pendingFixTime = t.s.now();
    runFor(t, 0.9, GetParam());
    EXPECT_EQ(st.positCount, 0);
    runFor(t, 0.2, GetParam());
    EXPECT_EQ(st.pendingFixTime, 0);
    ASSERT_EQ(st.positCount, 1);
    EXPECT_EQ(st.positList[1].view(1, 10), "N0CALL-7  ");
}

TEST_P(Timers, TheCursorReadoutFollowsWhenTheKeysPause) {
    test::TestStation t(test::noShippedData());
    test::showTestMap(t, test::testMap(100, "0,-1,15\n"), 64);
    t.s.st.periodicTime = t.s.now();
    t.s.st.lastKeyTime = t.s.now();
    t.script("key Up");
    t.pf.clock().wait(0.05);  // the key follows the one before quickly
    pass(t, GetParam());
    ASSERT_TRUE(t.s.st.readoutPending);
    EXPECT_EQ(t.at(2, 1, 16), " Lat  38 30   N ");
    runFor(t, 0.2, GetParam());
    EXPECT_FALSE(t.s.st.readoutPending);
    EXPECT_EQ(t.at(2, 1, 16), " Lat  38 31.92N ");
}

TEST_P(Timers, HardwareSinglePortModeDropsDtrForTwoSeconds) {
    LoopStation t;
    ProgramState& st = t.s.st;
    st.hardwareSinglePortMode = st.singlePortMode = st.auxActive = true;
    st.auxReadInterval = 22;  // between two periodic passes
    st.gpsReadTime = t.s.now();
    const float start = t.s.now();
    float dropped = -1, raised = -1;
    std::string notice;
    int noticeBox = -1;
    while (t.s.now() - start < 70) {
        const int before = t.tnc().modemControl();
        const float at = pass(t, GetParam());
        const int after = t.tnc().modemControl();
        if ((before & 1) && !(after & 1) && dropped < 0) {
            dropped = at - start;
            notice = t.at(1, 60, 21);  // until the next ToGo box fills the notice area
            noticeBox = t.s.screen().pixel(404, 5);
        }
        if (!(before & 1) && (after & 1) && raised < 0) raised = at - start;
    }
    // DTR stays on for the read interval, is dropped a little over 2 seconds, then comes back with RTS.
    EXPECT_NEAR(dropped, 22, 0.05);
    EXPECT_NEAR(raised - dropped, 2, 0.05);
    EXPECT_GT(raised - dropped, 2);
    EXPECT_EQ(t.tnc().modemControl() & 3, 3);
    EXPECT_EQ(notice, " Toggling for NMEA...");
    EXPECT_EQ(noticeBox, 10);
}

TEST_P(Timers, TheWeatherStationIsReadEveryReadInterval) {
    test::TestOptions o;
    o.auxReplay = "@0 *40C9A00000123\n@1 *40C9A00000123\n@25 *40C9A00000124\n";
    test::TestStation t(o);
    ProgramState& st = t.s.st;
    st.wxStationMode = st.auxActive = true;
    st.auxReadInterval = 20;
    openChannel(t.s, kAuxChannel, "COM2:", "2400");
    st.periodicTime = st.auxReadTime = t.s.now();
    runFor(t, 19.9, GetParam());
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 32);  // two lines wait for the interval
    runFor(t, 0.2, GetParam());
    // The reader takes lines, up to their carriage return, while more than 19 characters wait.
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 17);
    runFor(t, 19.6, GetParam());
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 33);
    runFor(t, 0.6, GetParam());
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 17);
}

TEST(MainLoop, ALoopThatSleepsUntilItsTimersWakesAFewTimesForEachPeriodicPass) {
    LoopStation t;
    t.s.st.transmitEnabled = false;
    const int passes = runFor(t, 60, true);
    EXPECT_GE(passes, 12);
    EXPECT_LE(passes, 24);  // polling, the loop makes a pass every hundredth of a second
    EXPECT_GT(runFor(t, 60, false), 5000);
}

TEST(MainLoop, TheLoopSetsThePaceFactorByBand) {
    LoopStation t;
    t.s.st.hfMode = true;
    runFor(t, 5.1);
    EXPECT_EQ(t.s.st.paceFactor, 2);
    t.s.st.hfMode = false;
    runFor(t, 5.1);
    EXPECT_EQ(t.s.st.paceFactor, 1);
}

TEST(MainLoop, NoLineSwitchingUntilTheSecondPortIsActive) {
    LoopStation t;
    t.s.st.hardwareSinglePortMode = true;  // as after shift-F7: the second port is not active
    runFor(t, 40);
    EXPECT_EQ(t.tnc().modemControl(), 3);
}

// The second port, as satellite-navigation receiver: whole lines once more than 32 characters wait.
TEST(MainLoop, SatelliteNavigationLinesAreReadWhenMoreThan32CharactersWait) {
    test::TestOptions o;
    o.auxReplay = "@0 " + std::string(30, 'A') + "\n@10 " + std::string(30, 'B') + "\n";
    test::TestStation t(o);
    ProgramState& st = t.s.st;
    st.satnavMode = st.gpsMode = st.auxActive = true;
    openChannel(t.s, kAuxChannel, "COM2:", "600");
    st.periodicTime = t.s.now();
    runFor(t, 1);
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 32);  // 30 characters and CR LF: left waiting
    runFor(t, 10);
    // 64 waiting: a line up to its carriage return is taken on each pass while more than 32 wait,
    // so both lines go and only the last line feed is left.
    EXPECT_EQ(charsWaiting(t.s, kAuxChannel), 1);
}

// A read of the GPS receiver holds the loop for up to three seconds: the periodic pass follows it at once,
// so that the clock, the ToGo box and a report of the new fix are not left waiting.
TEST(MainLoop, APeriodicPassFollowsEveryReadOfTheGps) {
    const std::string gga = "$GPGGA,120000,3858.12,N,07702.34,W,1,05,1.5,100,M,,,,*00";
    test::TestOptions o;
    o.auxReplay = "@0 " + gga + "\n@0 " + gga + "\n";
    test::TestStation t(o);
    ProgramState& st = t.s.st;
    st.gpsMode = st.auxActive = true;
    openChannel(t.s, kAuxChannel, "COM2:", "4800");
    t.pf.clock().wait(2);
    st.periodicTime = t.s.now() - 2;  // the next periodic pass is not due for three seconds
    ASSERT_TRUE(mainLoopPass(t.s));
    EXPECT_GT(st.gpsReadTime, 0);  // the second sentence, after the line end of the first, was a fix
    EXPECT_GE(st.periodicTime, st.gpsReadTime);
    EXPECT_EQ(t.at(1, 52, 8), "At 1200 ");
}

}  // namespace
}  // namespace tavr
