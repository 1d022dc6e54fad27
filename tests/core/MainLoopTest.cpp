#include <gtest/gtest.h>

#include "core/MainLoop.h"
#include "core/Startup.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

// Runs the loop on the virtual clock for the given seconds, idling when a pass found nothing to do.
void runFor(test::TestStation& t, double seconds) {
    const double end = t.pf.clock().now() + seconds;
    while (t.pf.clock().now() < end)
        if (!mainLoopPass(t.s)) t.pf.clock().idle();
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

TEST(MainLoop, ThePeriodicPassRunsEveryFiveSecondsAndAcrossMidnight) {
    LoopStation t("2026-06-15 23:59:50");
    t.s.st.periodicTime = t.s.now();
    runFor(t, 4.9);
    EXPECT_EQ(t.s.st.dtg, "");  // not yet renewed
    runFor(t, 0.2);
    EXPECT_EQ(t.s.st.dtg, "152359");
    const float before = t.s.st.periodicTime;
    runFor(t, 5.2);  // now 00:00:00.3: the clock went back past midnight
    EXPECT_NE(t.s.st.periodicTime, before);
    EXPECT_LT(t.s.st.periodicTime, 1.0f);
    EXPECT_EQ(t.s.st.dtg, "160000");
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

TEST(MainLoop, HardwareSinglePortModeDropsDtrForTwoSeconds) {
    LoopStation t;
    ProgramState& st = t.s.st;
    st.hardwareSinglePortMode = st.singlePortMode = st.auxActive = true;
    st.gpsReadTime = t.s.now();
    const float start = t.s.now();
    float dropped = -1, raised = -1;
    std::string notice;
    int noticeBox = -1;
    while (t.s.now() - start < 70) {
        const int before = t.tnc().modemControl();
        if (!mainLoopPass(t.s)) t.pf.clock().idle();
        const int after = t.tnc().modemControl();
        if ((before & 1) && !(after & 1) && dropped < 0) {
            dropped = t.s.now() - start;
            notice = t.at(1, 60, 21);  // until the next ToGo box fills the notice area
            noticeBox = t.s.screen().pixel(404, 5);
        }
        if (!(before & 1) && (after & 1) && raised < 0) raised = t.s.now() - start;
    }
    // DTR stays on for the read interval, is dropped a little over 2 seconds, then comes back with RTS.
    EXPECT_NEAR(dropped, 30, 0.05);
    EXPECT_NEAR(raised - dropped, 2, 0.05);
    EXPECT_GT(raised - dropped, 2);
    EXPECT_EQ(t.tnc().modemControl() & 3, 3);
    EXPECT_EQ(notice, " Toggling for NMEA...");
    EXPECT_EQ(noticeBox, 10);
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

}  // namespace
}  // namespace tavr
