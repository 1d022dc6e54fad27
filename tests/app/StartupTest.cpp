#include <gtest/gtest.h>

#include "app/Startup.h"
#include "core/ClockTexts.h"
#include "core/Config.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

const char* const kBanner = " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |*** ";

struct ModeCase {
    ScreenMode best;
    const char* kind;
    int rowHeight, height;
    float ymid, ys;
    bool mono;
};

TEST(StartUp, FallsBackThroughTheScreenModes) {
    const ModeCase cases[] = {
        {ScreenMode::Ega, "EGA", 14, 350, 175, 1, false},
        {ScreenMode::Cga, "CGA", 8, 200, 100, 0.5f, false},
        {ScreenMode::Mono, "CGA", 8, 200, 100, 0.5f, true},
    };
    for (const ModeCase& c : cases) {
        test::TestOptions o;
        o.best = c.best;
        test::TestStation t(o);
        t.configure();
        startUp(t.s);
        EXPECT_EQ(t.s.st.screenKind, c.kind);
        EXPECT_EQ(t.s.st.rowHeight, c.rowHeight);
        EXPECT_EQ(t.s.screen().height(), c.height);
        EXPECT_EQ(t.s.st.ymid, c.ymid);
        EXPECT_EQ(t.s.st.ys, c.ys);
        EXPECT_EQ(t.s.st.monoFallback, c.mono);
        // Start-up ends on the map screen: the light-red box of the cursor readout (white on two colours).
        EXPECT_EQ(t.s.st.viewMode, View::Map);
        EXPECT_EQ(t.s.screen().pixel(126, c.rowHeight), c.mono ? 15 : 12);
        EXPECT_EQ(t.s.screen().pixel(60, 3 * c.rowHeight), c.mono ? 15 : 12);
    }
}

TEST(StartUp, TheCommandTailChoosesTheConfigurationFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "\\CFIG403.TAV"}, {"/ABC", "\\CFIG403.ABC"}, {"/X", "\\CFIG403.X"}, {"x /GPSMORE", "\\CFIG403.GPS"},
    };
    for (auto [tail, name] : cases) EXPECT_EQ(configFileNameFor(tail), name) << tail;
    test::TestOptions o;
    o.commandTail = "/ABC";
    test::TestStation t(o);
    t.dir.write("CFIG403.ABC", test::kTestConfiguration);
    startUp(t.s);
    EXPECT_EQ(t.s.st.configFileName, "\\CFIG403.ABC");
    EXPECT_EQ(t.s.st.tncPort, "COM1:");
}

// A save killed midway (the power went, the process was killed) leaves its temporary file; the next start
// removes it from the station directory and the directories in it, and leaves every station file alone.
TEST(StartUp, RemovesTheTemporaryFilesOfWritesThatWereKilled) {
    test::TestStation t;
    t.configure();
    t.dir.write("CFIG403.TAV.tmp~", "N0CALL    half a confi");
    t.dir.write("BAKS/BK151200.BK.tmp~", " 3             2");
    t.dir.write("BAKS/FREQ146.BK", "a backup");
    t.dir.write("HSTS/TK151200.HST.tmp~", "N0CALL-9  15");
    startUp(t.s);
    for (const char* leftover : {"CFIG403.TAV.tmp~", "BAKS/BK151200.BK.tmp~", "HSTS/TK151200.HST.tmp~"})
        EXPECT_FALSE(t.dir.exists(leftover)) << leftover;
    EXPECT_EQ(t.dir.read("CFIG403.TAV"), test::kTestConfiguration);
    EXPECT_EQ(t.dir.read("BAKS/FREQ146.BK"), "a backup");
    EXPECT_EQ(t.s.pf.files().list("BAKS\\*.*"), (std::vector<std::string>{"FREQ146.BK"}));
}

TEST(StartUp, AMissingConfigurationIsReportedAndTheStationGoesOn) {
    test::TestOptions o;
    o.endWithScript = true;
    test::TestStation t(o);
    // The first-run questions: a callsign, no TNC, the clock on UTC, no second port.
    t.script("text " + t.dir.file("questions.txt") + "\nline N0CALL\nline n\nline 0\nline");
    startUp(t.s);
    EXPECT_TRUE(t.pf.script().empty());
    // While the questions are asked, row 25 says that packets wait (the map is drawn after them).
    EXPECT_EQ(t.dir.read("questions.txt").substr(24 * 81, 80), kBanner);
    EXPECT_TRUE(t.s.st.ownPositionUnset);
    // The error handler's two tones for the missing file (its text the questions then blank).
    ASSERT_GE(t.pf.tones().size(), 2u);
    EXPECT_EQ(t.pf.tones()[0].hz, 800);
    EXPECT_EQ(t.pf.tones()[1].hz, 400);
    EXPECT_EQ(t.s.st.lastError, 0);
    // Without a TNC nothing is opened and nothing is ever sent.
    EXPECT_FALSE(t.s.st.transmitEnabled);
    EXPECT_EQ(t.s.tnc, nullptr);
    EXPECT_EQ(t.pf.device(1), nullptr);
}

TEST(StartUp, TheOwnBeaconRecordSaysTheStationIsOnLine) {
    test::TestOptions o;
    o.clock = "2026-03-07 09:05:30";
    test::TestStation t(o);
    t.configure();
    startUp(t.s);
    t.s.st.myCall.assign("N0CALL");
    t.s.st.utcOffset = 0;
    renewClockTexts(t.s);
    EXPECT_EQ(onLineRecord(t.s.st), "N0CALL    070905 z070905/TAVR 4.05 on line.");
    t.s.st.utcOffset = -5;
    renewClockTexts(t.s);
    EXPECT_EQ(onLineRecord(t.s.st), "N0CALL    070905 @070905/TAVR 4.05 on line.");
}

}  // namespace
}  // namespace tavr
