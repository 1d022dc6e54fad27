/*
 * Drives the station tables through the free functions that take the session t.s, then reads the
 * result back from the program state t.st. Lookups and additions leave an index in curPosit or
 * curLatest, and the commit, delete and report functions work on that current entry, so most tests
 * look up or add a station first. Entry 0 of both lists is the own station and must survive every
 * operation here. Object schedules, headers and hourly counts lie in arrays parallel to the lists,
 * so the tests check that they move with their entries. Later groups cover track filtering, map
 * following, beacon texts, sorting, expiry and the hourly table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "geo/Geo.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tables/TablesFixture.h"

namespace tavr {
namespace {

using test::kOwnRecord;
using test::name;
using test::report;
using test::Tables;

// Calls are matched over the nine columns of the name field, padded with blanks. "N0CALL-9
// trailing" therefore finds entry 1, because its first nine characters are "N0CALL-9 ", while
// "N0CALL-" finds nothing although it is a prefix. Case counts, and a miss or an empty call gives
// -1.
TEST(StationTables, LookupsAreExactAndFindTheOwnStation) {
    Tables t;
    t.heard("N0CALL-9");
    addLatest(t.s, "N0CALL-9");
    struct Case {
        const char* call;
        int index;
    };
    for (const Case& c : {Case{"N0CALL", 0}, {"N0CALL   ", 0}, {"N0CALL-9 ", 1}, {"N0CALL-9", 1}, {"n0call-9", -1},
                          {"N0CALL-", -1}, {"", -1}, {"N0CALL-9 trailing", 1}}) {
        findPosit(t.s, c.call);
        EXPECT_EQ(t.st.curPosit, c.index) << c.call;
        findLatest(t.s, c.call);
        EXPECT_EQ(t.st.curLatest, c.index) << c.call;
    }
}

TEST(StationTables, NewEntriesWaitForAPositionAndAText) {
    Tables t;
    // Leftovers of an earlier user of entry 1. addPosit has to replace them with a period of 8 and
    // a next time of 0, or the new station would inherit the old schedule.
    t.st.objectPeriod[1] = 120;
    t.st.objectNextTime[1] = 500;
    addPosit(t.s, "N0CALL-9 ");
    EXPECT_EQ(t.st.monitorTag, "Add:");
    EXPECT_EQ(t.st.positCount, 1);
    EXPECT_EQ(t.st.curPosit, 1);
    // The placeholder record has 51 characters of text and 29 blanks, which fills the 80 columns
    // of a POSITS record. The LATEST record below is 120 wide, 20 characters of text and 100
    // blanks.
    EXPECT_EQ(t.st.positList[1].str(),
              "N0CALL-9  201530 @******/0000.00N/00000.00W/000/000" + std::string(29, ' '));
    EXPECT_EQ(t.st.objectPeriod[1], 8);
    EXPECT_EQ(t.st.objectNextTime[1], 0);
    t.st.monitorTag.clear();
    addLatest(t.s, "N0CALL-9 ");
    EXPECT_EQ(t.st.monitorTag, "Add:");
    EXPECT_EQ(t.st.curLatest, 1);
    EXPECT_EQ(t.st.latestList[1].str(), "N0CALL-9  201530 NEW" + std::string(100, ' '));
    EXPECT_EQ(t.posit(0), kOwnRecord);
}

// Received stations fill entries 1 to 79. The 80th station removes entry 1 and moves the rest down
// by one, so STN2 goes from 2 to 1, STN79 from 79 to 78, and the newcomer takes 79. Entry 0 does
// not take part in the shift.
TEST(StationTables, AFullPositListDropsItsOldestEntry) {
    Tables t;
    for (int i = 1; i <= 79; ++i) t.heard(name(i));
    t.st.positMarks[5] = true;
    t.st.objectPeriod[3] = 99;
    t.heard("N0CALL-9");
    EXPECT_EQ(t.st.positCount, 79);
    EXPECT_EQ(t.st.curPosit, 79);
    EXPECT_EQ(t.posit(0), kOwnRecord);
    EXPECT_EQ(t.st.positList[1].col(1, 9), "STN2     ");
    EXPECT_EQ(t.st.positList[78].col(1, 9), "STN79    ");
    EXPECT_EQ(t.st.positList[79].col(1, 9), "N0CALL-9 ");
    findPosit(t.s, "STN1");
    EXPECT_EQ(t.st.curPosit, -1);
    // The object schedule travels with its entry; the marks stay with the index.
    EXPECT_EQ(t.st.objectPeriod[2], 99);
    EXPECT_TRUE(t.st.positMarks[5]);
    EXPECT_FALSE(t.st.positMarks[4]);
}

// The entries kept by the operator's marks and walks name stations, not places: at a roll-over they
// follow their station, and the mark of the station dropped goes with it.
TEST(StationTables, MarkedStationsKeepTheirMarksAtARollOver) {
    Tables t;
    for (int i = 1; i <= 79; ++i) t.heard(name(i));
    ProgramState& st = t.st;
    // Each index below names a station by its entry, so the shift has to lower it by one: 5
    // becomes 4 and 7 becomes 6. alarmPosit points at the very entry that drops out, so it becomes
    // -1 and the active alarm is switched off with it.
    st.alarmPosit = 1;
    st.alarmActive = true;
    st.trackedPosit = 5;
    st.wxCursor = 7;
    st.cycleIndex = 9;
    t.heard("N0CALL-9");
    EXPECT_EQ(st.positList[4].col(1, 9), "STN5     ");
    EXPECT_EQ(st.trackedPosit, 4);
    EXPECT_EQ(st.wxCursor, 6);
    EXPECT_EQ(st.alarmPosit, -1);
    EXPECT_FALSE(st.alarmActive);
    t.press("type P");
    EXPECT_EQ(t.at(10, 1, 10), "STN5     T");
    // The mark letter stands in column 10, as the T in row 10 shows. No row may show an A, since
    // otherwise the alarm would have passed silently to the station that moved into entry 1.
    for (int row = 6; row <= 22; ++row) EXPECT_NE(t.at(row, 10, 1), "A") << row;
    // The walk with + goes on from where it was.
    t.press("key +");
    // cycleIndex stood on STN9 at entry 9, which is entry 8 after the shift. The next step reaches
    // entry 9, now STN10, so no station is skipped.
    EXPECT_EQ(t.at(25, 1, 36), " *** Next station, STN10    has inva");
}

TEST(StationTables, AStationArrivingWhenAnObjectTookTheLastEntryKeepsTheObject) {
    Tables t;
    for (int i = 1; i <= 79; ++i) t.heard(name(i));
    t.st.positCount = 80;  // an object entered by the operator goes to entry 80
    t.st.positList[80].assign("OBJ1      201530 +201530/3858.00N/07702.00W-Tent");
    t.st.objectPeriod[80] = 30;
    t.heard("N0CALL-9");
    // With entry 80 in use the list is one over the limit for received stations, so two entries
    // must go to make room. The object moves from 80 to 78 together with its period of 30, STN3
    // moves from 3 to 1, and the count ends at 79 again.
    EXPECT_EQ(t.st.positCount, 79);
    EXPECT_EQ(t.st.positList[79].col(1, 9), "N0CALL-9 ");
    EXPECT_EQ(t.st.positList[78].trimmed(), "OBJ1      201530 +201530/3858.00N/07702.00W-Tent");
    EXPECT_EQ(t.st.objectPeriod[78], 30);
    EXPECT_EQ(t.st.positList[1].col(1, 9), "STN3     ");
}

TEST(StationTables, AFullLatestListDropsItsOldestEntryWithItsHeaderAndCounts) {
    Tables t;
    t.st.hourSlot = 2;
    for (int i = 1; i <= 59; ++i) {
        const std::string key = name(i) + std::string(10 - name(i).size(), ' ');
        // The last argument is the position of the colon counted from 1, which is also the length
        // of the header kept. For "STN1>TAVR:hello" it is 4 + 6 = 10, the name plus ">TAVR:".
        noteSender(t.s, key, name(i) + ">TAVR:hello", static_cast<int>(name(i).size()) + 6);
        // Slot 1 gets the station's own number as its count, so after the shift each column shows
        // which station it belongs to. Slot 2 holds the real count of one packet.
        t.st.whenHeard[1][t.st.curLatest] = static_cast<int16_t>(i);
    }
    EXPECT_EQ(t.st.latestCount, 59);
    noteSender(t.s, "N0CALL-9  ", "N0CALL-9>TAVR,RELAY*:hello", 21);
    EXPECT_EQ(t.st.latestCount, 59);
    EXPECT_EQ(t.st.curLatest, 59);
    EXPECT_EQ(t.latest(0), "N0CALL    201500 @201500/TAVR 4.05 on line.");
    EXPECT_EQ(t.latest(1), "STN2      201530 NEW");
    EXPECT_EQ(t.st.digiHeaders[1].trimmed(), "STN2>TAVR:");
    EXPECT_EQ(t.st.whenHeard[1][1], 2);
    EXPECT_EQ(t.st.whenHeard[2][1], 1);
    EXPECT_EQ(t.st.whenHeard[1][58], 59);
    // The new station has its own header and only its own packet.
    EXPECT_EQ(t.latest(59), "N0CALL-9  201530 NEW");
    EXPECT_EQ(t.st.digiHeaders[59].trimmed(), "N0CALL-9>TAVR,RELAY*:");
    // Column 59 held STN59's counts until the shift. It must be cleared for the new station, or
    // its slot 1 would still read 59 and its slot 2 would read 2 after the first packet.
    EXPECT_EQ(t.st.whenHeard[1][59], 0);
    EXPECT_EQ(t.st.whenHeard[2][59], 1);
}

TEST(StationTables, HeardPacketsAreCountedAndTheirHeadersKept) {
    Tables t;
    t.st.hourSlot = 3;
    const std::string longHeader = "N0CALL-9>TAVR,RELAY,WIDE1-1,WIDE2-2,WIDE3-3,WIDE4-4,WIDE5-5*:";
    noteSender(t.s, "N0CALL-9  ", longHeader + "hi", static_cast<int>(longHeader.size()));
    noteSender(t.s, "N0CALL-9  ", "N0CALL-9>TAVR:hi", 14);
    // A colon position of 0 means there is no header. The station is still filed and counted, with
    // a blank header.
    noteSender(t.s, "NOCALL    ", "no colon at all", 0);
    noteSender(t.s, "N0CALL    ", "N0CALL>TAVR:echo", 12);  // the own station: no count
    EXPECT_EQ(t.st.latestCount, 2);
    EXPECT_EQ(t.st.whenHeard[3][1], 2);
    EXPECT_EQ(t.st.whenHeard[3][2], 1);
    // Column 0 of whenHeard is not a count: the hour test at the end reads the hour of the slot
    // from it. Counting the own station there would spoil that value, though its header is kept
    // like the others.
    EXPECT_EQ(t.st.whenHeard[3][0], 0);
    // The shorter header has to replace the whole field. If only its own 14 characters were
    // written, the tail of the long header would remain behind it.
    EXPECT_EQ(t.st.digiHeaders[1].trimmed(), "N0CALL-9>TAVR:");
    EXPECT_EQ(t.st.digiHeaders[2].trimmed(), "");
    EXPECT_EQ(t.st.digiHeaders[0].trimmed(), "N0CALL>TAVR:");
    noteSender(t.s, "N0CALL-9  ", longHeader + "hi", static_cast<int>(longHeader.size()));
    // A header field holds 50 characters, so this header of 61 is cut at its end.
    EXPECT_EQ(t.st.digiHeaders[1].str(), longHeader.substr(0, 50));
}

TEST(StationTables, DeletingMovesLaterEntriesUpButNotTheMarks) {
    Tables t;
    for (int i = 1; i <= 7; ++i) t.heard(name(i));
    // This mark belongs to the index and stays at 5 when entry 3 is deleted, while the period set
    // at entry 6 moves to 5 with its station. positLast must also drop from 7 to 6, or it would
    // point past the end.
    t.st.positMarks[5] = true;
    t.st.objectPeriod[6] = 77;
    t.st.positLast = 7;
    t.st.trackedPosit = 6;
    t.st.alarmPosit = 3;
    t.st.curPosit = 3;
    deletePosit(t.s);
    EXPECT_EQ(t.st.positCount, 6);
    EXPECT_EQ(t.st.positLast, 6);
    EXPECT_EQ(t.st.positList[3].col(1, 9), "STN4     ");
    EXPECT_EQ(t.st.positList[5].col(1, 9), "STN6     ");
    EXPECT_TRUE(t.st.positMarks[5]);  // now on the station that was entry 6
    EXPECT_EQ(t.st.objectPeriod[5], 77);
    EXPECT_EQ(t.st.trackedPosit, 5);  // the station marked T goes along
    EXPECT_EQ(t.st.alarmPosit, -1);   // the one marked A is gone
    // The own station and entries past the end are not deleted.
    for (int index : {0, 7, -1}) {
        // After the first deletion there are six entries, so 7 lies just past the end and -1 means
        // no current entry. deletePosit must leave the list alone for both, as well as for the own
        // station at 0.
        t.st.curPosit = index;
        deletePosit(t.s);
        EXPECT_EQ(t.st.positCount, 6);
        EXPECT_EQ(t.posit(0), kOwnRecord);
    }

    t.st.hourSlot = 1;
    for (int i = 1; i <= 4; ++i) noteSender(t.s, name(i), name(i) + ">TAVR:x", static_cast<int>(name(i).size()) + 6);
    // STN4 is heard a second time, so its count of 2 can be told from the 1 of the others when it
    // moves from column 4 to column 3.
    noteSender(t.s, name(4), name(4) + ">TAVR:x", 10);
    t.st.listLast = 4;
    t.st.curLatest = 2;
    deleteLatest(t.s);
    EXPECT_EQ(t.st.latestCount, 3);
    EXPECT_EQ(t.st.listLast, 3);
    EXPECT_EQ(t.st.latestList[2].col(1, 9), "STN3     ");
    EXPECT_EQ(t.st.latestList[3].col(1, 9), "STN4     ");
    EXPECT_EQ(t.st.digiHeaders[3].trimmed(), "STN4>TAVR:");
    EXPECT_EQ(t.st.whenHeard[1][3], 2);
    t.st.curLatest = 0;
    deleteLatest(t.s);
    EXPECT_EQ(t.st.latestCount, 3);
    // A station heard next takes the place the last one left, with nothing of it.
    noteSender(t.s, "NOCALL    ", "NOCALL>TAVR:", 12);
    EXPECT_EQ(t.st.curLatest, 4);
    EXPECT_EQ(t.latest(4), "NOCALL    201530 NEW");
    // STN4's count of 2 stood in column 4 before the deletion. If the column were not cleared,
    // this first packet would make it 3.
    EXPECT_EQ(t.st.whenHeard[1][4], 1);
}

TEST(PositionFilter, SmallMovesUpdateTheEntryButNotTheTrack) {
    struct Case {
        bool fine;
        const char *stored, *received;
        bool tracked;
    };
    const std::string head = "N0CALL-9  201530 @201530/";
    for (const Case& c : {
             Case{false, "3858.12N/07702.34W>", "3858.15N/07702.34W>", false},  // 0.03 minutes
             {false, "3858.12N/07702.34W>", "3858.16N/07702.34W>", false},      // 0.04: not more than it
             {false, "3858.12N/07702.34W>", "3858.17N/07702.34W>", true},
             {false, "3858.12N/07702.34W>", "3858.12N/07702.39W>", true},       // longitude
             {false, "3859.99N/07702.34W>", "3900.01N/07702.34W>", true},       // over a whole degree
             {false, "3858.12N/07702.34W_", "3858.12N/07702.34W_", false},
             {false, "3858.12N/07702.34W>", "3858.12S/07702.34E>", false},      // hemispheres are not compared
             {true, "3858.12N/07702.34W>", "3858.15N/07702.34W>", true},
             {true, "3858.12N/07702.34W>", "3858.12N/07702.35W>", true},
             {true, "3858.12N/07702.34W>", "3858.12N/07702.34W>", false},
             {true, "3858.12N/07702.34W_", "3858.12N/07702.34W_", true},        // weather: always kept
             {true, "3858.12N/07702.34W\\", "3858.12N/07702.34W\\", true},      // direction finder
             {false, "3829   N/07724   W>", "3829.1 N/07724   W>", true},       // ambiguous texts
         }) {
        Tables t;
        t.st.fineFilter = c.fine;
        t.heard("N0CALL-9");
        t.st.positList[1].assign(head + c.stored);
        const PositRecord rec(head + c.received + "moved?");
        commitPosit(t.s, rec);
        EXPECT_EQ(t.posit(1), head + c.received + "moved?");
        EXPECT_EQ(t.st.trackCount, c.tracked ? 1 : 0) << c.stored << " -> " << c.received << (c.fine ? " fine" : "");
        if (c.tracked) {
            // The first track entry goes into slot 1, so trackCount is also the index of the
            // newest one.
            EXPECT_EQ(t.st.trackBuffer[1], rec);
        }
    }
}

TEST(PositionFilter, AnAlarmStationRaisesTheAlarmWhenItMoves) {
    Tables t;
    t.heard("N0CALL-9");
    t.st.alarmPosit = 1;
    // The entry still has the placeholder position of zeros, so this first report counts as a
    // move. The same report repeated below is no move and must leave the cleared alarm off.
    commitPosit(t.s, report("N0CALL-9", 38.97f, 77.04f));
    EXPECT_TRUE(t.st.alarmActive);
    t.st.alarmActive = false;
    commitPosit(t.s, report("N0CALL-9", 38.97f, 77.04f));
    EXPECT_FALSE(t.st.alarmActive);
    // Another station moving raises nothing.
    t.heard("NOCALL");
    commitPosit(t.s, report("NOCALL", 38.5f, 77.5f));
    EXPECT_FALSE(t.st.alarmActive);
    EXPECT_EQ(t.st.trackCount, 2);
}

TEST(PositionFilter, ACommitMarkedAsMovedIsAlwaysTrackedAndClearsAPendingFix) {
    Tables t;
    t.heard("OBJ1");
    commitPosit(t.s, report("OBJ1", 38.5f, 77.5f));
    t.st.pendingFixTime = 100;
    // The last argument forces a track entry even though the position is unchanged; an ordinary
    // commit would be filtered out here. It also sets pendingFixTime back to 0.
    commitPosit(t.s, report("OBJ1", 38.5f, 77.5f), true);
    EXPECT_EQ(t.st.trackCount, 2);
    EXPECT_EQ(t.st.pendingFixTime, 0);
    // Without a current entry nothing is stored.
    t.st.curPosit = -1;
    commitPosit(t.s, report("OBJ1", 10, 10));
    EXPECT_EQ(t.st.trackCount, 2);
}

TEST(PositionFilter, AFullTrackBufferStartsAgainFromTheLastPositions) {
    Tables t;
    for (int i = 1; i <= 5; ++i) {
        t.heard(name(i));
        commitPosit(t.s, report(name(i), 38 + i * 0.1f, 77));
    }
    // 198 is the fill level at which the next tracked move restarts the buffer. Slots 1 to 5 are
    // then refilled from the five list entries and the move follows in slot 6. The list is updated
    // before the refill, so STN2's new position is found in both slot 2 and slot 6.
    t.st.trackCount = 198;
    findPosit(t.s, "STN2");
    const PositRecord moved = report("STN2", 39.5f, 77.5f);
    commitPosit(t.s, moved);
    EXPECT_EQ(t.st.trackCount, 6);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.st.trackBuffer[i], t.st.positList[i]) << i;
    EXPECT_EQ(t.st.trackBuffer[6], moved);
    // Thousands of moves never run past the buffer.
    for (int k = 0; k < 2000; ++k) commitPosit(t.s, report("STN2", 30 + (k % 100) * 0.1f, 77));
    // Successive reports lie at least 0.1 degree apart, which is 6 minutes and far above the
    // filter's 0.04. So all 2000 reach the track buffer and force many restarts.
    EXPECT_LE(t.st.trackCount, 198);
    EXPECT_GE(t.st.trackCount, 1);
}

TEST(MapFollow, TheMapFollowsATrackedStationLeavingTheMiddleOfTheView) {
    struct Case {
        float lat, lon;
        bool moves;
        float centreLat, centreLon;
    };
    // Range 64 at 39 degrees: limits of 64 / (75 cos 39) = 1.0981 degrees of longitude and 0.5973 of latitude.
    const float lonLimit = 64 / (75 * std::cos(39 / 57.296f)), latLimit = 0.7f * 64 / 75;
    // Longitude counts positive to the west. When the station leaves the middle, the centre is
    // placed so that the station sits at 80% of the limit on the side it left by, and the other
    // coordinate is taken from the station. For 39.1, 78.2 the new centre is 39.1 and 78.2 - 0.8 *
    // 1.0981 = 77.32.
    for (const Case& c : {
             Case{39, 77.8f, false, 39, 77},
             {39.45f, 76.2f, false, 39, 77},  // within 80% of both limits
             {39.1f, 78.2f, true, 39.1f, 78.2f - 0.8f * lonLimit},  // gone west: the centre stays east of it
             {38.9f, 75.5f, true, 38.9f, 75.5f + 0.8f * lonLimit},
             {39.7f, 77.3f, true, 39.7f - 0.8f * latLimit, 77.3f},   // gone north
             {38.2f, 76.9f, true, 38.2f + 0.8f * latLimit, 76.9f},
         }) {
        Tables t;
        readMapList(t.s);  // the map is redrawn at the new centre
        t.st.viewMode = View::Map;
        t.st.centreLat = 39;
        t.st.centreLon = 77;
        t.st.range = 64;
        t.heard("N0CALL-9");
        t.st.trackedPosit = 1;
        commitPosit(t.s, report("N0CALL-9", c.lat, c.lon));
        // The record keeps only hundredths of a minute of the position.
        EXPECT_NEAR(t.st.centreLat, c.centreLat, 2e-4) << c.lat << " " << c.lon;
        EXPECT_NEAR(t.st.centreLon, c.centreLon, 2e-4) << c.lat << " " << c.lon;
    }
}

TEST(MapFollow, OnlyTheTrackedStationAndOnlyOnTheMap) {
    for (bool onMap : {true, false}) {
        Tables t;
        t.st.viewMode = onMap ? View::Map : View::Latest;
        t.st.centreLat = 39;
        t.st.centreLon = 77;
        t.st.range = 64;
        t.heard("N0CALL-9");
        t.heard("NOCALL");
        // Each pass breaks one condition only. On the map the tracked station is N0CALL-9 while
        // NOCALL moves; off the map NOCALL is tracked but the view is the LATEST list. In both the
        // centre must stay, however far the report lies.
        t.st.trackedPosit = onMap ? 1 : 2;
        commitPosit(t.s, report("NOCALL", 45, 90));
        EXPECT_EQ(t.st.centreLat, 39);
        EXPECT_EQ(t.st.centreLon, 77);
    }
}

// The Overview's line N0CALL>TAVR,RELAY*:@201530/3858.12N/07702.34W>mobile, as the decoders hand it on.
void hearOverviewReport(Tables& t, const std::string& stamp = "201530") {
    const std::string line = "N0CALL-9>TAVR,RELAY*:@" + stamp + "/3858.12N/07702.34W>mobile";
    // noteSender has to come first, because it finds or adds the LATEST entry and makes it current
    // for positionReport. 21 is the position of the colon. In the record below, t.st.dtg is the
    // receipt time and stamp is the time the sender gave.
    noteSender(t.s, "N0CALL-9  ", line, 21);
    const PositRecord rec("N0CALL-9  " + t.st.dtg + " @" + stamp + "/3858.12N/07702.34W>mobile");
    positionReport(t.s, rec, "@" + stamp + "/", "mobile");
}

TEST(PositionReport, AStationHeardForTheFirstTimeIsFiledInBothLists) {
    Tables t;
    t.st.hourSlot = 1;
    hearOverviewReport(t);
    EXPECT_EQ(t.st.positCount, 1);
    EXPECT_EQ(t.st.positList[1].str(),
              "N0CALL-9  201530 @201530/3858.12N/07702.34W>mobile" + std::string(30, ' '));
    EXPECT_EQ(t.st.latestList[1].str(), "N0CALL-9  201530 @201530/mobile" + std::string(89, ' '));
    EXPECT_EQ(t.st.digiHeaders[1].trimmed(), "N0CALL-9>TAVR,RELAY*:");
    EXPECT_EQ(t.st.whenHeard[1][1], 1);
    EXPECT_EQ(t.st.allCount, 1);
    EXPECT_EQ(t.all(1), "N0CALL-9  201530 @201530/mobile");
    EXPECT_EQ(t.st.monitorTag, "New:");
    EXPECT_EQ(t.tonesAt(1200), 1);
    // The placeholder of zeros counts as the previous position, so the first real report is always
    // a move and starts the track.
    EXPECT_EQ(t.st.trackCount, 1);
}

TEST(PositionReport, TheSameCommentLaterOnlyRefreshesTheReceiptTime) {
    Tables t;
    hearOverviewReport(t);
    t.setClock("2026-06-20 15:45:00");
    hearOverviewReport(t, "201545");
    // Only the receipt time in columns 11 to 16 changes. The sender's stamp stays @201530 although
    // the new packet carries 201545, because the comment alone decides whether a text is new. The
    // POSITS record takes the new stamp, as it is replaced whole.
    EXPECT_EQ(t.latest(1), "N0CALL-9  201545 @201530/mobile");
    EXPECT_EQ(t.posit(1), "N0CALL-9  201545 @201545/3858.12N/07702.34W>mobile");
    EXPECT_EQ(t.st.allCount, 1);
    EXPECT_EQ(t.tonesAt(1200), 1);
    EXPECT_EQ(t.st.trackCount, 1);  // it did not move
    // A station whose LATEST text is another beacon keeps it, and its time, when the comment differs.
    t.setClock("2026-06-20 16:00:00");
    noteSender(t.s, "N0CALL-9  ", "N0CALL-9>TAVR:", 14);
    positionReport(t.s, PositRecord("N0CALL-9  201600 @201600/3858.12N/07702.34W>parked"), "@201600/", "parked");
    EXPECT_EQ(t.latest(1), "N0CALL-9  201545 @201530/mobile");
}

TEST(BeaconUpdate, TextsReplaceAppendAndSoundByTheirRules) {
    struct Step {
        std::string destination, text, stored;
        int allCount;  // AllBeaconsList entries afterwards
        bool newTag;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::string long1 = "long " + std::string(110, 'x');
    for (const Case& c : std::vector<Case>{
             {"a new text, then the same again",
              {{"BEACON", "Net tonight", "N0CALL-9  201530 Net tonight", 1, true},
               {"BEACON", "Net tonight", "N0CALL-9  201530 Net tonight", 1, false}}},
             {"a different text replaces",
              {{"BEACON", "Net tonight", "N0CALL-9  201530 Net tonight", 1, true},
               {"TAVR", "Net cancelled", "N0CALL-9  201530 Net cancelled", 2, true}}},
             {"an ID packet fills a new entry but replaces no other text",
              {{"ID", "N0CALL-9/R", "N0CALL-9  201530 N0CALL-9/R", 1, true},
               {"BEACON", "Net tonight", "N0CALL-9  201530 Net tonight", 2, true},
               {"IDENT", "N0CALL-9/R", "N0CALL-9  201530 Net tonight", 2, false},
               {"ID", "Net tonight", "N0CALL-9  201530 Net tonight", 2, false}}},
             {"the end of the stored text counts as heard",
              {{"BEACON", "Net tonight", "N0CALL-9  201530 Net tonight", 1, true},
               {"BEACON", "tonight", "N0CALL-9  201530 tonight", 1, false}}},
             {"trailing blanks and texts longer than the record",
              {{"BEACON", "Net tonight  ", "N0CALL-9  201530 Net tonight", 1, true},
               {"BEACON", "Net tonight  ", "N0CALL-9  201530 Net tonight", 1, false},
               {"BEACON", long1, ("N0CALL-9  201530 " + long1).substr(0, 120), 2, true},
               {"BEACON", long1, ("N0CALL-9  201530 " + long1).substr(0, 120), 2, false}}},
         }) {
        Tables t;
        // Creates the LATEST entry and makes it current, since beaconUpdate is given no call and
        // writes to the current entry.
        noteSender(t.s, "N0CALL-9  ", "N0CALL-9>BEACON:x", 16);
        int step = 0;
        for (const Step& s : c.steps) {
            ++step;
            // Reset before each step, so that a "New:" found afterwards was set by this step and
            // not by an earlier one.
            t.st.monitorTag = "BCN:";
            const size_t tones = t.pf.tones().size();
            beaconUpdate(t.s, s.destination, s.text);
            // The long text has 115 characters after a 17-column prefix, 132 in all, and is cut to
            // 120. A repeat must be compared in its cut form, or each repeat would be logged and
            // sounded as new.
            EXPECT_EQ(t.latest(1), s.stored) << c.name << ", step " << step;
            EXPECT_EQ(t.st.allCount, s.allCount) << c.name << ", step " << step;
            EXPECT_EQ(t.st.monitorTag, s.newTag ? "New:" : "BCN:") << c.name << ", step " << step;
            EXPECT_EQ(t.pf.tones().size(), tones + (s.newTag ? 1 : 0)) << c.name << ", step " << step;
            if (s.newTag) {
                EXPECT_EQ(t.all(t.st.allCount), s.stored) << c.name << ", step " << step;
            }
        }
    }
}

TEST(BeaconUpdate, TheSameTextLaterRefreshesTheTime) {
    Tables t;
    noteSender(t.s, "N0CALL-9  ", "N0CALL-9>BEACON:x", 16);
    beaconUpdate(t.s, "BEACON", "Net tonight");
    t.setClock("2026-06-20 17:05:00");
    beaconUpdate(t.s, "BEACON", "Net tonight");
    EXPECT_EQ(t.latest(1), "N0CALL-9  201705 Net tonight");
    beaconUpdate(t.s, "ID", "other");
    EXPECT_EQ(t.latest(1), "N0CALL-9  201705 Net tonight");
}

TEST(BeaconUpdate, NewTextsAreLoggedOnlyForBeaconsOrAGridBeaconAndSoundUnlessQuiet) {
    struct Case {
        bool beaconsOnly, gridInBeacon, quiet;
        int logged, tones;
    };
    // The LATEST entry is updated in all four cases; the flags decide only about the log and the
    // tone. A text that is not logged makes no tone, and quiet mode silences the tone but keeps
    // the log entry.
    for (const Case& c : {Case{true, false, false, 1, 1}, {false, false, false, 0, 0}, {false, true, false, 1, 1},
                          {true, false, true, 1, 0}}) {
        Tables t;
        t.st.beaconsOnly = c.beaconsOnly;
        t.st.gridInBeacon = c.gridInBeacon;
        t.st.quietMode = c.quiet;
        noteSender(t.s, "N0CALL-9  ", "N0CALL-9>CQ:x", 12);
        beaconUpdate(t.s, "CQ", "hello");
        EXPECT_EQ(t.latest(1), "N0CALL-9  201530 hello");
        EXPECT_EQ(t.st.allCount, c.logged);
        EXPECT_EQ(t.tonesAt(1200), c.tones);
    }
}

TEST(AllBeacons, The49thAppendKeepsTheLastTenEntries) {
    Tables t;
    auto line = [](int i) { return LatestRecord("N0CALL-9  201530 beacon " + std::to_string(i)); };
    for (int i = 1; i <= 48; ++i) appendAll(t.s, line(i));
    EXPECT_EQ(t.st.allCount, 48);
    appendAll(t.s, line(49));
    EXPECT_EQ(t.st.allCount, 10);
    // The 49th append keeps beacons 40 to 48 and adds itself, so entry i holds beacon 39 + i.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(t.all(i), "N0CALL-9  201530 beacon " + std::to_string(39 + i));
    EXPECT_EQ(t.all(10), "N0CALL-9  201530 beacon 49");
    // With steady traffic the list keeps between 10 and 48 entries.
    for (int i = 50; i <= 200; ++i) {
        appendAll(t.s, line(i));
        // The count must be checked with ASSERT, because the last line of the loop uses it as an
        // index. After beacon 49 the list grows from 10 to 48 at beacon 87, and beacon 88 trims it
        // to 10 again.
        ASSERT_GE(t.st.allCount, 10);
        ASSERT_LE(t.st.allCount, 48);
        EXPECT_EQ(t.all(t.st.allCount), "N0CALL-9  201530 beacon " + std::to_string(i));
    }
}

TEST(Ordering, BothListsAreSortedByReceiptTimeLatestLast) {
    Tables t;
    t.st.hourSlot = 2;
    const char* dtgs[] = {"201530", "191200", "201000", "191200", "011200"};
    for (int i = 1; i <= 5; ++i) {
        const std::string key = name(i) + "      ";
        noteSender(t.s, key, name(i) + ">TAVR:", 10);
        t.st.latestList[i].setCol(11, 16, dtgs[i - 1]);
        t.st.whenHeard[2][i] = static_cast<int16_t>(10 * i);
        t.heard(name(i));
        t.st.positList[i].setCol(11, 16, dtgs[i - 1]);
        t.st.objectPeriod[i] = static_cast<float>(i);
    }
    // Sorting carries this mark along with STN1 to entry 5, unlike a deletion or a roll-over,
    // where marks stay with the index. The tracked and alarm entries follow their stations too,
    // from 1 to 5 and from 3 to 4.
    t.st.positMarks[1] = true;
    t.st.trackedPosit = 1;
    t.st.alarmPosit = 3;
    orderLists(t.s);
    EXPECT_EQ(t.row(1).substr(0, 38), "Ordering LATEST list with latest last.");
    EXPECT_EQ(t.row(2).substr(0, 42), "Now ordering POSITS list with latest last.");
    // The exchange sort leaves stations of equal times in either order (here STN4 before STN2).
    const char* order[] = {"STN5", "STN4", "STN2", "STN3", "STN1"};
    for (int i = 1; i <= 5; ++i) {
        const std::string station = order[i - 1];
        // Gets the station's number back from its name, which gives the values it was set up with:
        // dtgs[was - 1], a count of 10 * was and a period of was.
        const int was = station.back() - '0';
        EXPECT_EQ(t.st.latestList[i].col(1, 4), station) << i;
        EXPECT_EQ(t.st.latestList[i].col(11, 16), dtgs[was - 1]) << i;
        EXPECT_EQ(t.st.digiHeaders[i].trimmed(), station + ">TAVR:") << i;
        EXPECT_EQ(t.st.whenHeard[2][i], 10 * was) << i;
        EXPECT_EQ(t.st.positList[i].col(1, 4), station) << i;
        EXPECT_EQ(t.st.objectPeriod[i], was) << i;
        EXPECT_EQ(t.st.positMarks[i], was == 1) << i;
    }
    EXPECT_EQ(t.st.trackedPosit, 5);
    EXPECT_EQ(t.st.alarmPosit, 4);
    EXPECT_EQ(t.posit(0), kOwnRecord);
    // Ordering again changes nothing.
    const auto latest = t.st.latestList;
    const auto posits = t.st.positList;
    orderLists(t.s);
    // STN4 and STN2 have equal times, so this also requires that entries with equal times are not
    // exchanged again once the list is in order.
    EXPECT_EQ(t.st.latestList, latest);
    EXPECT_EQ(t.st.positList, posits);
    EXPECT_EQ(t.st.trackedPosit, 5);
}

TEST(KillOldBeacons, EntriesHeardMoreThanADayAgoGo) {
    struct Case {
        const char* today;
        std::vector<const char*> heard;  // receipt days
        std::vector<const char*> kept;
    };
    // A day number above today's is taken as one of the previous month. On the 20th, day 21 is
    // therefore old and goes along with 18 and 05, while 19 and 20 stay. The survivors come out
    // sorted by receipt time, not in the order heard.
    for (const Case& c : {
             Case{"2026-06-20 15:30:00", {"20", "19", "18", "05", "21"}, {"19", "20"}},
             // Across the end of a month the days before the 1st count as the previous month's.
             {"2026-07-01 01:00:00", {"31", "30", "01", "02"}, {"01", "31"}},
             {"2026-06-02 12:00:00", {"31", "01", "02"}, {"01", "02"}},
         }) {
        Tables t(c.today);
        t.st.hourSlot = 1;
        for (size_t i = 0; i < c.heard.size(); ++i) {
            const std::string key = name(static_cast<int>(i + 1)) + "      ";
            // The line starts with the padded ten-column key, so the first ten columns of the
            // stored header equal those of the record. The check below uses this to see that both
            // moved together.
            noteSender(t.s, key, key + ">TAVR:", 12);
            t.st.latestList[t.st.curLatest].setCol(11, 16, std::string(c.heard[i]) + "1200");
        }
        t.heard("NOCALL");
        t.st.listFirst = 16;
        killOldBeacons(t.s);
        ASSERT_EQ(t.st.latestCount, static_cast<int>(c.kept.size())) << c.today;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            const int k = static_cast<int>(i + 1);
            EXPECT_EQ(t.st.latestList[k].col(11, 12), c.kept[i]) << c.today;
            // Headers and counts stayed with their stations.
            EXPECT_EQ(t.st.digiHeaders[k].col(1, 10), t.st.latestList[k].col(1, 10));
            EXPECT_EQ(t.st.whenHeard[1][k], 1);
        }
        // Only the LATEST list is thinned out; the POSITS entry stays. listFirst goes back to 0,
        // as the old value of 16 could lie past the end of the shortened list.
        EXPECT_EQ(t.st.positCount, 1);
        EXPECT_EQ(t.st.listFirst, 0);
        EXPECT_EQ(t.row(3).substr(0, 43), "Now killing all BEACONS older than 1 day...");
    }
}

TEST(ZeroLists, EverythingButTheOwnStationIsEmptied) {
    Tables t;
    t.st.hourSlot = 4;
    hearOverviewReport(t);
    t.heard("NOCALL");
    t.st.positMarks[2] = true;
    t.st.trackedPosit = 1;
    t.st.alarmPosit = 2;
    zeroLists(t.s);
    EXPECT_EQ(t.st.positCount, 0);
    EXPECT_EQ(t.st.latestCount, 0);
    EXPECT_EQ(t.st.allCount, 0);
    EXPECT_EQ(t.st.hourSlot, 0);
    EXPECT_EQ(t.st.trackedPosit, -1);
    EXPECT_EQ(t.st.alarmPosit, -1);
    EXPECT_TRUE(t.st.positList[1].blank());
    EXPECT_TRUE(t.st.positList[2].blank());
    EXPECT_FALSE(t.st.positMarks[2]);
    EXPECT_TRUE(t.st.latestList[1].blank());
    EXPECT_EQ(t.st.whenHeard[4][1], 0);
    EXPECT_EQ(t.posit(0), kOwnRecord);
    EXPECT_EQ(t.latest(0), "N0CALL    201500 @201500/TAVR 4.05 on line.");
    // Heard again, the station starts from nothing.
    hearOverviewReport(t);
    // The count is 1 again, so the station was added as new at entry 1 and not found as a leftover
    // of the emptied list.
    EXPECT_EQ(t.st.positCount, 1);
    EXPECT_EQ(t.st.latestCount, 1);
    EXPECT_EQ(t.latest(1), "N0CALL-9  201530 @201530/mobile");
}

TEST(HourTick, TheWhenHeardTableKeepsTheLast23Hours) {
    Tables t("2026-06-20 00:30:00");
    const double start = t.pf.clock().now();
    t.st.periodicTime = t.s.now();
    noteSender(t.s, "N0CALL-9  ", "N0CALL-9>TAVR:", 14);
    std::vector<int> hours;
    for (int h = 1; h <= 30; ++h) {
        t.pf.setNow(start + h * 3600);
        periodicPass(t.s);
        hours.push_back(h % 24);
        // N0CALL-9 is heard h times in the hour that has just begun.
        for (int k = 0; k < h; ++k) noteSender(t.s, "N0CALL-9  ", "N0CALL-9>TAVR:", 14);
        // Slots 1 to 23 fill one per hour. From the 24th hour on, hourSlot stays at 23 and the
        // older hours move down one slot, which drops the oldest.
        if (h < 23) {
            EXPECT_EQ(t.st.hourSlot, h);
        }
    }
    EXPECT_EQ(t.st.hourSlot, 23);
    for (int slot = 1; slot <= 23; ++slot) {
        // After 30 hours the table has moved down seven times, so slot s holds hour number s + 7.
        // Slot 1 holds the 8th hour and slot 23 the 30th, which is 6 o'clock. hours starts at
        // index 0 for the first hour, hence slot + 6.
        EXPECT_EQ(t.st.whenHeard[slot][0], hours[static_cast<size_t>(slot + 6)]) << slot;
        EXPECT_EQ(t.st.whenHeard[slot][1], slot + 7) << slot;  // each count stayed with its hour
    }
    // A pass within the same hour opens no slot.
    t.pf.setNow(start + 30 * 3600 + 600);
    // The clock now reads 06:40, in the same hour as the last pass at 06:30. Another slot here
    // would push a whole hour out of the table and split the count of 30.
    periodicPass(t.s);
    EXPECT_EQ(t.st.whenHeard[23][0], 6);
    EXPECT_EQ(t.st.whenHeard[23][1], 30);
}

}  // namespace
}  // namespace tavr
