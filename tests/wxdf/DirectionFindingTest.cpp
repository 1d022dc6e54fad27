#include <gtest/gtest.h>

#include <algorithm>

#include "wxdf/WxDf.h"
#include "wxdf/WxDfStation.h"

namespace tavr {
namespace {

using test::SecondPort;
using test::WxDfStation;

constexpr const char* kMobile = "N0CALL    151200 z151200/3858.12N/07702.34W>300/010/mobile";

// The virtual clock moved on to a time of day (of the next day when it is earlier than now), and the
// periodic pass that sees the new hour.
void periodicPassAt(WxDfStation& t, float secondsOfDay) {
    float ahead = secondsOfDay - t.s.now();
    if (ahead < 0) ahead += 86400;
    t.pf.setNow(t.pf.clock().now() + ahead);
    periodicPass(t.s);
}

TEST(BeamHeading, TypedHeadingsBecomeTheOwnBearing) {
    struct Case {
        const char* keys;    // after ctrl-B: the heading, the quality key and the permanence key
        const char* report;  // the own record from its symbol on
        bool permanent;
    };
    const Case cases[] = {
        // Relative to the course 300: 100 more is 40.
        {"line 100R\nkey Enter\nkey T", "\\300/010/040/908/DF Bearing & Quality", false},
        {"line 100r\nkey 5\nkey P", "\\300/010/040/905/DF Bearing & Quality", true},
        {"line 45\nkey 9\nkey P", "\\300/010/045/000/DF Bearing & Quality", true},
        {"line 270\nkey A\nkey X", "\\300/010/270/000/DF Bearing & Quality", false},
        // No key at all for the quality and the permanence: 8 and temporary.
        {"line 359", "\\300/010/359/908/DF Bearing & Quality", false},
        // Bearings are whole degrees around the circle: one to the left of the course, a fraction, a turn more.
        {"line -330R\nkey 1\nkey P", "\\300/010/330/901/DF Bearing & Quality", true},
        {"line 45.7\nkey 2\nkey P", "\\300/010/045/902/DF Bearing & Quality", true},
        {"line 400\nkey 2\nkey P", "\\300/010/040/902/DF Bearing & Quality", true},
        {"line 60R\nkey 8\nkey P", "\\300/010/360/908/DF Bearing & Quality", true},
        // A heading of 0, or none, leaves the report as it was.
        {"line 0", ">300/010/mobile", true},
        {"line north", ">300/010/mobile", true},
    };
    for (const Case& c : cases) {
        WxDfStation t;
        t.st.positList[0].assign(kMobile);
        t.st.beamCancelTime = 0;
        t.press(std::string("key ctrl-B\n") + c.keys);
        EXPECT_EQ(t.own(44), c.report) << c.keys;
        EXPECT_EQ(t.own(1).substr(0, 43), std::string(kMobile).substr(0, 43)) << c.keys;
        EXPECT_EQ(t.st.beamCancelTime == 0, c.permanent) << c.keys;
        EXPECT_EQ(t.row(23), std::string(80, ' ')) << c.keys;
        if (c.report[0] == '\\') {
            EXPECT_NEAR(t.st.beamCancelTime, c.permanent ? 0 : t.s.now(), 16) << c.keys;
            EXPECT_FLOAT_EQ(t.st.positionPeriod, 5) << c.keys;
        }
    }
}

// A station standing still has a comment where a moving one has its course and speed: its bearing goes
// out after a course and speed of 0, not after the first characters of its comment.
TEST(BeamHeading, AFixedStationsBearingFollowsACourseAndSpeedOfNothing) {
    WxDfStation t;
    t.st.positList[0].assign("N0CALL    151200 z151200/3858.12N/07702.34W-Home station");
    t.press("key ctrl-B\nline 100R\nkey 6\nkey P");
    EXPECT_EQ(t.own(44), "\\000/000/100/906/DF Bearing & Quality");
    t.run(6);
    const std::vector<std::string> packets = t.packets();
    EXPECT_NE(std::find(packets.begin(), packets.end(), "z151200/3858.12N/07702.34W\\000/000/100/906/DF Bearing & Quality"),
              packets.end());
}

TEST(BeamHeading, TheQuestionsStandInThePromptBox) {
    WxDfStation t;
    t.press("key ctrl-B\ntext " + t.dir.file("heading.txt") + "\nline 45\ntext " + t.dir.file("quality.txt") +
            "\nkey 7\ntext " + t.dir.file("permanence.txt") + "\nkey P");
    const auto row23 = [&](const char* file) { return t.dir.read(file).substr(22 * 81, 80); };
    EXPECT_EQ(row23("heading.txt").substr(0, 38), " Beam Heading (end with R if Relative)");
    EXPECT_EQ(row23("quality.txt").substr(0, 28), " Enter 1 to 8 Quality (8)? _");
    EXPECT_EQ(row23("permanence.txt").substr(0, 58), " (P)ermanent  or  (T)emporary (canceled after 3 hrs)(T)? _");
}

TEST(BeamHeading, GoesOutAtTheNextTurnAndEndsWeatherReporting) {
    std::string lines;
    for (int at = 0; at <= 100; at += 2) lines += "@" + std::to_string(at) + " *40C9A00000123\n";
    WxDfStation t(SecondPort::WeatherStation, lines);
    t.run(30);
    ASSERT_EQ(t.own(44).substr(0, 4), "_090");
    EXPECT_EQ(t.row(24).substr(0, 6), "| WX  ");
    const size_t tones = t.pf.tones().size(), sent = t.packets().size();
    t.press("key ctrl-B\nline 45\nkey Enter\nkey P");
    EXPECT_FALSE(t.st.wxStationMode);
    EXPECT_EQ(t.row(23).substr(1, 78),
              "Your WX reporting is NOW OFF.  You must ReSTART TAVR to resume WX reporting...");
    ASSERT_EQ(t.pf.tones().size(), tones + 2);
    EXPECT_EQ(t.pf.tones()[tones].hz, 800);
    EXPECT_EQ(t.row(24).substr(0, 6), "| TNC ");
    // The weather station's lines are no longer read into the report, which goes out at the next turn.
    t.run(6);
    EXPECT_EQ(t.own(44), "\\090/012/045/908/DF Bearing & Quality");
    const std::vector<std::string> packets = t.packets();
    ASSERT_GT(packets.size(), sent);
    EXPECT_TRUE(packets.back().ends_with("/3858.12N/07702.34W\\090/012/045/908/DF Bearing & Quality"))
        << packets.back();
    t.run(60);
    EXPECT_EQ(t.own(44), "\\090/012/045/908/DF Bearing & Quality");
}

TEST(BeamHeading, ATemporaryHeadingIsCanceledAtTheFirstHourlyTickAfterThreeHours) {
    struct Case {
        const char* entered;
        std::vector<float> ticks;  // seconds of the day: the last one cancels
        const char* permanence;
    };
    const Case cases[] = {
        {"2026-06-15 10:00:00", {11 * 3600 + 30, 12 * 3600 + 30, 13 * 3600 + 30}, "T"},
        // Across midnight the hours are counted on: 1.5 and 2.5 hours are not 3.
        {"2026-06-15 22:30:00", {23 * 3600 + 30, 30, 3600 + 30, 2 * 3600 + 30}, "T"},
    };
    for (const Case& c : cases) {
        WxDfStation t(SecondPort::None, "", c.entered);
        t.st.positList[0].assign(kMobile);
        t.press(std::string("key ctrl-B\nline 45\nkey Enter\nkey ") + c.permanence);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            periodicPassAt(t, c.ticks[i]);
            const bool last = i + 1 == c.ticks.size();
            EXPECT_EQ(t.own(44),
                      last ? "\\Beam heading canceled after 3 hours" : "\\300/010/045/908/DF Bearing & Quality")
                << c.entered << " tick " << i;
        }
        EXPECT_EQ(t.st.beamCancelTime, 0);
    }
}

TEST(BeamHeading, OnlyATemporaryHeadingStillInTheReportIsCanceled) {
    WxDfStation t(SecondPort::None, "", "2026-06-15 10:00:00");
    t.st.positList[0].assign(kMobile);
    t.press("key ctrl-B\nline 45\nkey Enter\nkey P");
    periodicPassAt(t, 14 * 3600 + 30);
    EXPECT_EQ(t.own(44), "\\300/010/045/908/DF Bearing & Quality");
    // A weather report typed over a temporary heading is left alone.
    t.press("key ctrl-B\nline 45\nkey Enter\nkey T");
    t.press("key alt-E\nline 90\nline 5\nline 70\nline\nline\nline\nline");
    periodicPassAt(t, 18 * 3600 + 30);
    EXPECT_EQ(t.own(44), "_090/005/T070/WX rept");
}

// The Doppler unit's characters on the second port, read as the main loop reads them.
class DopplerSamples : public ::testing::Test {
protected:
    std::string read(const std::string& samples, float interval, bool gps = false) {
        t.st.positList[0].assign(gps ? kMobile : "N0CALL    151200 z151200/3858.12N/07702.34W-Home station");
        t.st.auxReadInterval = interval;
        t.st.gpsMode = gps;
        t.s.screen().clear();
        t.send(samples);
        readDopplerUnit(t.s);
        readChars(t.s, kAuxChannel, charsWaiting(t.s, kAuxChannel));
        return t.own(44);
    }
    WxDfStation t{SecondPort::DopplerUnit};
};

TEST_F(DopplerSamples, TheirVectorAverageGivesBearingHitsAndQuality) {
    struct Case {
        std::string samples;
        float interval;
        bool gps;
        const char* result;
    };
    const Case cases[] = {
        // Four times east; fewer than one sample a second makes no whole hit.
        {"DDDD", 10, false, "090/008"},
        // North and south cancel out.
        {"@H", 10, false, "090/000"},
        {std::string(45, 'A'), 10, false, "022/408"},
        // The unit's own figures for pi/2, 22.5 degrees and the degrees of a radian put south and west a hair short.
        {"HHHH", 10, false, "179/008"},
        {"LLLL", 10, false, "269/008"},
        // The second form of the characters runs anticlockwise: "a" is 337.5, "o" 22.5, the grave accent north.
        {"aaaa", 10, false, "337/008"},
        {"oooo", 10, false, "022/008"},
        {"````", 10, false, "359/008"},
        // North in both forms, a hair apart: the average lies just west of north, not outside the circle.
        {"@@@`", 10, false, "359/007"},
        // Everything else is no sample.
        {std::string("xxDD!!DD\x00\xff\r\nPp_", 15), 10, false, "090/008"},
        {"DDDDAAAAHH", 1, false, "072/802"},
        // With a GPS the bearing is taken from the own course: 300 and 90 make 30.
        {"DDDD", 10, true, "030/008"},
        // A read interval of nothing counts every burst as full of hits.
        {"DDDD", 0, false, "090/808"},
    };
    for (const Case& c : cases) {
        const std::string own = read(c.samples, c.interval, c.gps);
        EXPECT_EQ(own.substr(8), "/" + std::string(c.result) + "/Doppler DF Brg/Qual") << c.samples;
        EXPECT_EQ(own[0], '\\') << c.samples;
        EXPECT_EQ(t.at(1, 17, 34), " DF Bearing/Hits-Quality = " + std::string(c.result)) << c.samples;
        EXPECT_EQ(t.s.screen().pixel(132, 7), 13) << c.samples;
    }
}

TEST_F(DopplerSamples, ABurstWithoutSamplesChangesNothing) {
    for (const std::string& burst : {std::string(), std::string("xyz!\r\n"), std::string(300, '\xff')}) {
        EXPECT_EQ(read(burst, 10), "-Home station");
        EXPECT_EQ(t.row(1), std::string(80, ' '));
    }
}

TEST_F(DopplerSamples, AnOverfullBufferIsEmptied80CharactersAtATime) {
    // 300 waiting: the 80 oldest (west) are dropped, the 220 east remain.
    EXPECT_EQ(read(std::string(80, 'L') + std::string(220, 'D'), 10), "\\000/000/090/808/Doppler DF Brg/Qual");
    // 334 waiting: 80 and then 80 more go; 174 are read.
    EXPECT_EQ(read(std::string(160, 'L') + std::string(174, 'D'), 10), "\\000/000/090/808/Doppler DF Brg/Qual");
    // A flood is read down to its last 253 characters or fewer, without waiting.
    const double before = t.pf.clock().now();
    EXPECT_EQ(read(std::string(100000, 'H'), 100), "\\000/000/179/208/Doppler DF Brg/Qual");
    EXPECT_LT(t.pf.clock().now() - before, 0.5);
}

TEST(DopplerUnit, TheMainLoopReadsItAndSendsTheBearing) {
    // A few samples give the unit a second for more.
    WxDfStation t(SecondPort::DopplerUnit, "@5 DD\n@5.5 DDDDDDDDDDDDDDDDDDDD\n@30 DDDD\n");
    t.run(20);
    EXPECT_EQ(t.own(44), "\\000/000/090/208/Doppler DF Brg/Qual");
    t.run(20);
    EXPECT_EQ(t.own(44), "\\000/000/090/008/Doppler DF Brg/Qual");
    t.run(120);
    const std::vector<std::string> packets = t.packets();
    EXPECT_TRUE(std::any_of(packets.begin(), packets.end(), [](const std::string& p) {
        return p.ends_with("/3858.12N/07702.34W\\000/000/090/008/Doppler DF Brg/Qual");
    }));
}

}  // namespace
}  // namespace tavr
