#include <gtest/gtest.h>

#include <algorithm>

#include "tx/TxStation.h"

namespace tavr {
namespace {

using test::expectPeriods;
using test::gaps;
using test::TxStation;

const std::string kOnLine = "z151200/TAVR 4.05 on line.";
const std::string kReport = "z151200/3858.12N/07702.34W-Home station";

// Reports whose stamps change with the clock, the rest as configured.
std::vector<test::SentPacket> reports(TxStation& t) {
    std::vector<test::SentPacket> out;
    for (const auto& p : t.tnc().packets())
        if (p.packet.text.size() > 7 && p.packet.text.substr(7) == kReport.substr(7)) out.push_back({p.time - t.started, p.time, p.packet.text});
    return out;
}

TEST(TransmitScheduler, BeaconAndPositionDecayToTheirLongestPeriodsOverAnHour) {
    TxStation t;
    t.run(3600);
    const auto beacons = t.sent(kOnLine);
    ASSERT_EQ(beacons.size(), 6u);
    EXPECT_GT(beacons[0].at, 2);  // due 2 seconds after the start, at the first turn after that
    EXPECT_LT(beacons[0].at, 11.5);
    expectPeriods(gaps(beacons), {242, 486, 900, 900, 900}, "beacon");
    EXPECT_EQ(t.s.st.beaconPeriod, 900);

    const auto pos = reports(t);
    ASSERT_EQ(pos.size(), 11u);
    EXPECT_NEAR(pos[0].at, beacons[0].at, 0.5);  // the same turn, after the beacon
    expectPeriods(gaps(pos), {8, 18, 38, 78, 158, 318, 638, 750, 750, 750}, "position");
    // The stamp follows the clock: a station standing still reports when it was last there.
    EXPECT_EQ(pos[3].text.substr(0, 7), "z151201");
}

TEST(TransmitScheduler, TheNewPositionGoesIntoTheTncBeaconWithTheNextBeacon) {
    TxStation t;
    t.run(300);
    const std::vector<std::string> lines = t.tnc().writtenLines();
    // The first beacon went before the first report; the second carries the report's BT command.
    std::vector<size_t> beacons;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kOnLine) beacons.push_back(i);
    ASSERT_EQ(beacons.size(), 2u);
    const std::vector<std::string> first(lines.begin() + beacons[0] - 4, lines.begin() + beacons[0] + 1);
    EXPECT_EQ(first, (std::vector<std::string>{"^C", "MYCALL N0CALL", "D", "conv", kOnLine}));
    const std::vector<std::string> second(lines.begin() + beacons[1] - 5, lines.begin() + beacons[1] + 1);
    EXPECT_EQ(second, (std::vector<std::string>{"^C", "MYCALL N0CALL", "D",
                                                "BT /151200/3858.12N/07702.34W-Home station", "conv", kOnLine}));
    EXPECT_EQ(t.s.st.pendingTncCommand, "");
    // The beacon itself went out as a packet of the station; the command did not.
    EXPECT_EQ(t.sent(kOnLine).size(), 2u);
    EXPECT_TRUE(t.sent("BT /151200/3858.12N/07702.34W-Home station").empty());
}

TEST(TransmitScheduler, PastMidnightEveryStreamKeepsItsPeriodCountedFromMidnight) {
    TxStation t("", "2026-06-15 23:50:00");
    t.run(1500);
    const auto beacons = t.sent(beaconText(t.s));
    ASSERT_GE(beacons.size(), 3u);
    // The third beacon was due 486 seconds after the second, at 00:02 by a straight clock; past
    // midnight it goes 486 seconds after midnight instead.
    EXPECT_GT(secondsSinceMidnight(beacons[2].clock), 486);
    EXPECT_LE(secondsSinceMidnight(beacons[2].clock), 495.5);
    EXPECT_LT(beacons[1].clock, HeadlessPlatform::defaultStart() + 12 * 3600);  // still before midnight

    // The position had its period of 318 seconds when the clock passed midnight.
    std::vector<test::SentPacket> afterMidnight;
    for (const auto& p : t.tnc().packets())
        if (p.packet.text.find("3858.12N") != std::string::npos && secondsSinceMidnight(p.time) < 1000)
            afterMidnight.push_back({p.time - t.started, p.time, p.packet.text});
    ASSERT_FALSE(afterMidnight.empty());
    EXPECT_GT(secondsSinceMidnight(afterMidnight[0].clock), 318);
    EXPECT_LE(secondsSinceMidnight(afterMidnight[0].clock), 327.5);
    EXPECT_EQ(afterMidnight[0].text.substr(0, 7), "z160005");
}

TEST(TransmitScheduler, TransmitNowSendsEveryStreamOnceAndChangesNoPeriod) {
    TxStation t;
    t.run(20);
    ProgramState& st = t.s.st;
    t.press("key ctrl-X");
    ASSERT_FALSE(st.transmitEnabled);
    // Two messages to one station (only the earlier goes), one to another, one acknowledged.
    t.queueMessages({"N0CALL-5 :one{1", "N0CALL-5 :two{2", "N0CALL-7 *ACK* ee{3", "N0CALL-7 :four{4"}, 100, 100, 23);
    // An own object, one killed here and another station's (not sent without NETCON).
    st.positCount = 3;
    st.positList[1].assign("OBJ1      151200 +151200/3858.00N/07702.00W/object");
    st.positList[2].assign("OBJ2      151200 -151200/3858.00N/07702.00W/object");
    st.ownKill[2] = true;
    st.positList[3].assign("OBJ3      151200 *151200/3858.00N/07702.00W/object");
    for (int i = 1; i <= 3; ++i) {
        st.objectNextTime[i] = t.s.now() + 200;
        st.objectPeriod[i] = 16.25f;
    }
    const ProgramState before = st;
    t.run(30);
    const size_t sentBefore = t.tnc().packets().size();
    const size_t tonesBefore = t.pf.tones().size();
    t.press("key t");
    std::vector<std::string> sent = t.packetTexts();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(sentBefore));
    EXPECT_EQ(sent, (std::vector<std::string>{kOnLine, reports(t).back().text, "OBJ1     *151200/3858.00N/07702.00W/object",
                                              "OBJ2     -151200/3858.00N/07702.00W/object", "N0CALL-5 :one{1",
                                              "N0CALL-7 :four{4"}));
    // A sending tone for each transmission, the two own objects included.
    int sendingTones = 0;
    for (size_t i = tonesBefore; i < t.pf.tones().size(); ++i) sendingTones += t.pf.tones()[i].hz == 3000;
    EXPECT_EQ(sendingTones, 6);
    EXPECT_EQ(st.beaconPeriod, before.beaconPeriod);
    EXPECT_EQ(st.nextBeaconTime, before.nextBeaconTime);
    EXPECT_EQ(st.positionPeriod, before.positionPeriod);
    EXPECT_EQ(st.messagePeriod, before.messagePeriod);
    EXPECT_EQ(st.messageNextTime, before.messageNextTime);
    EXPECT_EQ(st.objectPeriod, before.objectPeriod);
    EXPECT_EQ(st.objectNextTime, before.objectNextTime);
    EXPECT_EQ(st.lastKey, "");
    // Nothing more while transmission stays off.
    t.run(1000);
    EXPECT_EQ(t.tnc().packets().size(), sentBefore + 6);
    EXPECT_EQ(t.at(1, 60, 6), " OFF! ");
}

TEST(TransmitScheduler, ADueTimeEqualToNowIsNotYetDue) {
    TxStation t;
    ProgramState& st = t.s.st;
    st.periodicTime = t.s.now();
    st.nextBeaconTime = st.nextPositionTime = t.s.now();
    transmitTurn(t.s);
    EXPECT_TRUE(t.sent(kOnLine).empty());
    EXPECT_TRUE(reports(t).empty());
    t.pf.clock().wait(0.01);
    transmitTurn(t.s);
    EXPECT_EQ(t.sent(kOnLine).size(), 1u);
    EXPECT_EQ(reports(t).size(), 1u);
}

TEST(TransmitScheduler, ObjectsRepeatOnTheirOwnSequencePacedApart) {
    TxStation t;
    ProgramState& st = t.s.st;
    t.run(10);
    st.positCount = 2;
    st.positList[1].assign("OBJ1      151200 +151200/3858.00N/07702.00W/object");
    st.positList[2].assign("OBJ2      151200 +151200/3858.00N/07702.00W/object");
    for (int i = 1; i <= 2; ++i) {
        st.objectPeriod[i] = 5;  // as a confirmed edit leaves them: due at once
        st.objectNextTime[i] = t.s.now();
    }
    std::vector<float> periods;
    for (int turn = 0; turn < 400; ++turn) {
        t.run(5.1);
        if (periods.empty() || periods.back() != st.objectPeriod[1]) periods.push_back(st.objectPeriod[1]);
    }
    const std::vector<float> expected = {9.5f,      16.25f,     26.375f,    41.5625f,   64.34375f, 98.515625f,
                                         149.77344f, 226.66016f, 341.99023f, 514.98535f, 600};
    ASSERT_EQ(periods.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(periods[i], expected[i], 0.01) << i;
    EXPECT_EQ(st.objectPeriod[2], 600);
    // Both objects of one turn: a sending tone each, 0.4 seconds and a notice apart.
    std::vector<double> sending;
    for (const auto& tone : t.pf.tones())
        if (tone.hz == 3000) sending.push_back(tone.time);
    bool paced = false;
    for (size_t i = 1; i < sending.size(); ++i) paced = paced || std::abs(sending[i] - sending[i - 1] - 0.6) < 0.01;
    EXPECT_TRUE(paced);
    EXPECT_NE(t.at(1, 66, 15).find(" O"), std::string::npos);  // the box has the objects' cell
    // Without UP nothing is sent, not even under NETCON.
    st.uplinkEnabled = false;
    st.netControl = true;
    const float next = st.objectNextTime[1];
    t.run(1200);
    EXPECT_EQ(st.objectNextTime[1], next);
    EXPECT_FALSE(st.objectsPending);
}

TEST(TransmitScheduler, OnlyTheEarliestMessageToAnAddresseeCountsForTheBox) {
    TxStation t;
    ProgramState& st = t.s.st;
    st.transmitEnabled = true;
    st.outgoingCount = 2;
    st.outgoing[1] = "N0CALL-5 :first{1";
    st.outgoing[2] = "N0CALL-5 :second{2";
    st.messageNextTime[1] = t.s.now() + 200;
    st.messageNextTime[2] = t.s.now() + 30;
    messageStream(t.s);
    EXPECT_TRUE(st.messagesPending);
    EXPECT_FLOAT_EQ(st.nextMessageTime, t.s.now() + 200);
    EXPECT_TRUE(t.sent("N0CALL-5 :second{2").empty());
    // Acknowledged, the first no longer holds the second back.
    st.outgoing[1] = "N0CALL-5 *ACK* t{1";
    messageStream(t.s);
    EXPECT_FLOAT_EQ(st.nextMessageTime, t.s.now() + 30);
    st.outgoing[2] = "N0CALL-5 *REJ* nd{2";
    messageStream(t.s);
    EXPECT_FALSE(st.messagesPending);
}

TEST(TransmitScheduler, FixedReportPeriodForDevicesOnTheSecondPort) {
    struct Case {
        bool gps, wx, auxActive;
        float firstPeriod, laterPeriod;
    };
    const Case cases[] = {
        {true, false, false, 300, 602},   // a GPS: the fixed period after a change, then growing
        {false, true, true, 300, 300},    // a weather station: always the fixed period
        {false, true, false, 8, 18},      // a weather station that is not read: as without one
    };
    for (const Case& c : cases) {
        TxStation t;
        ProgramState& st = t.s.st;
        st.gpsMode = c.gps;
        st.wxStationMode = c.wx;
        st.auxActive = c.auxActive;
        st.fixedReportPeriod = 300;
        st.nextPositionTime = t.s.now() - 1;
        transmitTurn(t.s);
        EXPECT_EQ(st.positionPeriod, c.firstPeriod) << c.gps << c.wx << c.auxActive;
        st.nextPositionTime = t.s.now() - 1;
        transmitTurn(t.s);
        EXPECT_EQ(st.positionPeriod, c.laterPeriod) << c.gps << c.wx << c.auxActive;
    }
}

TEST(AnswerQuery, PullsTheStreamsForwardAndNeverPutsThemOff) {
    TxStation t;
    ProgramState& st = t.s.st;
    const float now = t.s.now();
    st.nextBeaconTime = now + 800;
    st.nextPositionTime = now + 3;  // sooner than any answer: stays
    st.positCount = 3;
    st.objectNextTime[1] = now + 1000;
    st.objectNextTime[2] = now + 4;
    st.objectNextTime[3] = now + 1000;
    st.outgoingCount = 2;
    st.messageNextTime[1] = now + 1000;
    st.messageNextTime[2] = now + 1000;
    answerQuery(t.s, true);
    const float d = st.nextBeaconTime - now;
    EXPECT_GE(d, 5);
    EXPECT_LT(d, 65);
    EXPECT_NEAR(d, std::round(d), 0.01);  // a whole number of seconds
    EXPECT_EQ(st.nextPositionTime, now + 3);
    EXPECT_FLOAT_EQ(st.objectNextTime[1], now + d + 5 + 1);
    EXPECT_EQ(st.objectNextTime[2], now + 4);
    EXPECT_FLOAT_EQ(st.objectNextTime[3], now + d + 5 + 3);
    EXPECT_FLOAT_EQ(st.messageNextTime[1], now + d + 5 + 2);
    EXPECT_FLOAT_EQ(st.messageNextTime[2], now + d + 5 + 4);

    // Queries keep coming: each draws a new spread, and a later one never puts a stream off.
    std::vector<float> spreads;
    for (int i = 0; i < 20; ++i) {
        t.pf.clock().wait(10);
        const float beacon = st.nextBeaconTime;
        answerQuery(t.s, true);
        EXPECT_LE(st.nextBeaconTime, beacon);
        st.nextBeaconTime = t.s.now() + 1000;
        answerQuery(t.s, true);
        spreads.push_back(std::round(st.nextBeaconTime - t.s.now()));
        EXPECT_GE(spreads.back(), 5);
        EXPECT_LT(spreads.back(), 65);
    }
    std::sort(spreads.begin(), spreads.end());
    EXPECT_GT(std::unique(spreads.begin(), spreads.end()) - spreads.begin(), 5);

    // A query sent to this station: exactly 5 seconds, 10 on HF.
    TxStation hf;
    hf.s.st.paceFactor = 2;
    hf.s.st.nextBeaconTime = hf.s.st.nextPositionTime = hf.s.now() + 500;
    answerQuery(hf.s, false);
    EXPECT_EQ(hf.s.st.nextBeaconTime, hf.s.now() + 10);
    EXPECT_EQ(hf.s.st.nextPositionTime, hf.s.now() + 10);
}

TEST(ShowToGo, CellsClockAndBox) {
    struct Case {
        float beacon;  // seconds to go
        const char* cell;
    };
    const Case cases[] = {{45, "45"}, {7, "7 "}, {-5, "5 "}, {-45, "45"}, {98.5f, "98"}, {99, "1m"},
                          {599, "9m"}, {600, ">9"}, {-150, "15"}};
    for (const Case& c : cases) {
        TxStation t;
        ProgramState& st = t.s.st;
        t.pf.setNow(std::floor(t.pf.clock().now()));  // whole seconds, so that the sums are exact
        st.nextBeaconTime = t.s.now() + c.beacon;
        st.nextPositionTime = t.s.now() + 20;
        showToGo(t.s);
        EXPECT_EQ(t.at(1, 60, 7), " ToGo:B") << c.beacon;
        EXPECT_EQ(t.at(1, 67, 2), c.cell) << c.beacon;
    }
    TxStation t;
    ProgramState& st = t.s.st;
    t.pf.setNow(std::floor(t.pf.clock().now()));
    st.nextBeaconTime = t.s.now() + 125;
    st.nextPositionTime = t.s.now() + 8;
    st.objectsPending = true;
    st.nextObjectTime = t.s.now() + 30;
    st.outgoingCount = 1;
    st.messagesPending = true;
    st.nextMessageTime = t.s.now() + 700;
    showToGo(t.s);
    EXPECT_EQ(t.at(1, 52, 29), "At 1200z ToGo:B2m P8 O30 M>9 ");
    EXPECT_EQ(t.s.screen().pixel(404, 7), 12);
    st.transmitEnabled = false;
    st.objectsPending = false;
    st.messagesPending = false;
    st.utcOffset = -5;
    st.trackedPosit = 3;
    showToGo(t.s);
    EXPECT_EQ(t.at(1, 52, 29), "At 1200  OFF! B2m P8         ");
    EXPECT_EQ(t.s.screen().pixel(404, 7), 13);
    EXPECT_EQ(t.at(1, 23, 23), " AUTO-TRACK MODE IS ON ");
    EXPECT_EQ(t.s.screen().pixel(180, 7), 14);

    // A station without a TNC shows the clock alone, not beside what the map drawing left there.
    st.tncAttached = false;
    st.utcOffset = 0;
    t.s.screen().printAt(1, 54, " ReDrawing ANNAP48.MAP   ");
    showToGo(t.s);
    EXPECT_EQ(t.at(1, 52, 29), "At 1200z" + std::string(21, ' '));
}

}  // namespace
}  // namespace tavr
