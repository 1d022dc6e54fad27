/*
 * Checks the text list screens by filling a fixture station with numbered records, calling a show
 * function and reading back rows, columns and pixels. The state left behind, such as the view mode
 * and the first and last index, is compared too. Entry 0 of the latest and posit lists is the
 * station's own record, N0CALL, so a count of n gives n + 1 entries. On a paged list with one row
 * per entry, entry first + k stands on row 6 + k. Listings that pause are driven by a script
 * queued before the call, which dumps the screen and supplies the keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tables/Tables.h"
#include "tables/TablesFixture.h"

namespace tavr {
namespace {

using test::name;
using test::Tables;

std::string blanks(size_t n) { return std::string(n, ' '); }

// The text padded or cut to a screen row.
std::string row80(std::string text) {
    // resize does both jobs: a shorter text gains blanks and a longer one loses what lies past
    // column 80.
    text.resize(80, ' ');
    return text;
}

// A LatestList of n received stations, each with its callsign in the text so rows can be told apart.
void fillLatest(Tables& t, int n) {
    // The blanks put the receipt time at column 11 whatever the callsign's length: STN1 gets six,
    // STN16 gets five. A name over ten characters would wrap the unsigned subtraction to a huge
    // count. Entry 0 is not touched, as it holds the station's own record.
    for (int i = 1; i <= n; ++i) t.st.latestList[i].assign(name(i) + blanks(10 - name(i).size()) + "201530 >beacon of " + name(i));
    t.st.latestCount = n;
}

// The stations lie 0.01 degree of latitude apart on one longitude, so no two share a position.
// Entry 0 stays the station's own here as well.
void fillPosits(Tables& t, int n) {
    for (int i = 1; i <= n; ++i) t.st.positList[i] = test::report(name(i), 38.5f + i * 0.01f, 77.0f);
    t.st.positCount = n;
}

TEST(ListScreens, LatestShowsItsHeadingAndAPageOfRecords) {
    Tables t;
    fillLatest(t, 3);
    // 9 + 8 + 110 makes 127 characters: the plain page shows the first 80, and the long form below
    // goes on with columns 81 to 120.
    t.st.latestList[2].assign(std::string(9, 'L') + " 201530 " + std::string(110, 'x'));  // longer than a row
    showLatest(t.s);
    EXPECT_EQ(t.st.viewMode, View::Latest);
    EXPECT_EQ(t.at(2, 5, 36), " LATEST BCNS time of latest receipt ");
    EXPECT_EQ(t.at(2, 54, 25), " Hook with cursr & Enter ");
    EXPECT_EQ(t.row(4), "UNIT      RECVED BEACON  TEXT               (Use F key to see full length lines)");
    EXPECT_EQ(t.row(5), "--------  ------ ---------------------------------------------------------------");
    EXPECT_EQ(t.row(6), row80("N0CALL    201500 @201500/TAVR 4.05 on line."));
    EXPECT_EQ(t.row(7), row80("STN1      201530 >beacon of STN1"));
    EXPECT_EQ(t.row(8), t.st.latestList[2].col(1, 80));  // cut at the row
    EXPECT_EQ(t.row(9), row80("STN3      201530 >beacon of STN3"));
    EXPECT_EQ(t.row(10), blanks(80));
    EXPECT_EQ(t.at(5, 69, 10), "----------");  // one page: no page number

    // F shows whole records, a long one over two rows.
    t.st.lastKey = "F";
    // lastKey stays F to the end of this test, so the sixteen-station page below is drawn in the
    // long form too.
    showLatest(t.s);
    EXPECT_EQ(t.row(8), t.st.latestList[2].col(1, 80));
    EXPECT_EQ(t.row(9), row80(t.st.latestList[2].col(81, 120)));
    EXPECT_EQ(t.row(10), row80("STN3      201530 >beacon of STN3"));

    // A page of whole records longer than its rows keeps its first entries and leaves out the rest.
    fillLatest(t, 16);
    // Filling columns 40 to 119 makes these sixteen take two rows each. With the own record on row
    // 6, STN1 starts on row 7 and STN8 on 7 + 2 * 7 = 21, ending on row 22. STN9 would need rows
    // 23 and 24, so row 23 stays blank.
    for (int i = 1; i <= 16; ++i) t.st.latestList[i].setCol(40, std::string(80, 'x'));
    showLatest(t.s);
    EXPECT_EQ(t.row(6), row80("N0CALL    201500 @201500/TAVR 4.05 on line."));
    EXPECT_EQ(t.at(7, 1, 28), "STN1      201530 >beacon of ");
    EXPECT_EQ(t.at(21, 1, 28), "STN8      201530 >beacon of ");
    EXPECT_EQ(t.at(22, 1, 40), row80(t.st.latestList[8].col(81, 120)).substr(0, 40));
    EXPECT_EQ(t.row(23), blanks(80));
}

// Pixel column 636 lies in text column 80, to the right of the headings, so the colour read there
// is that of the bar itself.
TEST(ListScreens, TitleBarsHaveTheirColoursAndHeightsOnBothScreens) {
    struct Case {
        const char* view;
        std::function<void(Station&)> show;
        int colour;
        int height;  // pixel rows on the 640 x 350 screen
    };
    const Case cases[] = {
        {"LSL", showLatest, 2, 32},
        {"LSW", showWhenHeard, 4, 32},
        {"LSD", showDigipeaters, 6, 32},
        {"ALL", showAllBeacons, 12, 17},
        {"POSITS", showPosits, 3, 32},
        {"POSITS fine", [](Station& s) { s.st.fineFilter = true; showPosits(s); }, 1, 32},
    };
    for (const Case& c : cases) {
        for (bool cga : {false, true}) {
            Tables t;
            if (cga) t.useCgaScreen();
            c.show(t.s);
            // 350 pixel rows become 200, a factor of 4/7, and adding 3 before the integer division
            // does the rounding: 32 gives 131 / 7 = 18 and 17 gives 71 / 7 = 10.
            const int bottom = cga ? (c.height * 4 + 3) / 7 : c.height;  // rounded to the nearest pixel
            EXPECT_EQ(t.s.screen().pixel(636, bottom), c.colour) << c.view << (cga ? " CGA" : "");
            // Black directly below pins the bar's lower edge to one pixel row.
            EXPECT_EQ(t.s.screen().pixel(636, bottom + 1), 0) << c.view << (cga ? " CGA" : "");
        }
    }
}

// A page has 17 rows but steps by 16, so the last entry of one page opens the next: STN16 is on
// row 22 of page 1 and on row 6 of page 2. With 40 stations the pages start at 0, 16 and 32.
TEST(ListScreens, PagingStepsSixteenEntriesAndShowsThePageNumber) {
    Tables t;
    fillLatest(t, 40);
    t.press("key l");
    EXPECT_EQ(t.at(6, 1, 6), "N0CALL");
    EXPECT_EQ(t.at(22, 1, 5), "STN16");
    EXPECT_EQ(t.at(5, 69, 10), "Pg 1 of 3 ");
    t.press("key PgDn");
    // After paging, lastKey names the list again and not the paging key.
    EXPECT_EQ(t.st.lastKey, "L");
    EXPECT_EQ(t.at(6, 1, 5), "STN16");
    EXPECT_EQ(t.at(22, 1, 5), "STN32");
    EXPECT_EQ(t.at(5, 69, 10), "Pg 2 of 3 ");
    t.press("key PgDn");
    EXPECT_EQ(t.at(6, 1, 5), "STN32");
    // Entry 40 is the eighth after 32, so it stands on row 6 + 8 = 14 and the page is blank from
    // row 15.
    EXPECT_EQ(t.at(14, 1, 5), "STN40");
    EXPECT_EQ(t.row(15), blanks(80));
    EXPECT_EQ(t.at(5, 69, 10), "Pg 3 of 3 ");
    // Past the last page and before the first the page stays where it is.
    t.press("key PgDn");
    EXPECT_EQ(t.at(6, 1, 5), "STN32");
    // From 32 two steps reach 0, and the third must not go below it.
    t.press("key PgUp\nkey PgUp\nkey PgUp");
    EXPECT_EQ(t.st.listFirst, 0);
    EXPECT_EQ(t.at(6, 1, 6), "N0CALL");
}

TEST(ListScreens, AFirstIndexBeyondTheTableComesBackByWholePages) {
    struct Case {
        int first, count, shownFirst;
    };
    // Too large a first index drops by 16 until it is no greater than the count: 45 becomes 29,
    // and 50 becomes 2 after three steps. An index equal to the count is kept, since that entry
    // exists and makes a page of one. A negative index becomes 0. The first element has to name
    // Case, because the loop deduces the list's type from it.
    for (const Case& c : {Case{45, 30, 29}, {50, 5, 2}, {-11, 5, 0}, {16, 16, 16}, {17, 16, 1}}) {
        Tables t;
        fillLatest(t, c.count);
        t.st.listFirst = c.first;
        showLatest(t.s);
        EXPECT_EQ(t.st.listFirst, c.shownFirst) << c.first << " of " << c.count;
        // The last index stops at the count: from 2 a full page would run to 18, but five stations
        // end it at 5.
        EXPECT_EQ(t.st.listLast, std::min(c.shownFirst + 16, c.count)) << c.first << " of " << c.count;
    }
    // POSITS pages the same way on its own indexes.
    Tables t;
    fillPosits(t, 20);
    t.st.positFirst = 40;
    // An odd value in the other list's index shows that POSITS neither uses nor changes it.
    t.st.listFirst = 3;
    showPosits(t.s);
    // 40 - 16 - 16 = 8, and a page that starts there already counts as the second of two.
    EXPECT_EQ(t.st.positFirst, 8);
    EXPECT_EQ(t.st.positLast, 20);
    EXPECT_EQ(t.at(5, 69, 10), "Pg 2 of 2 ");
    EXPECT_EQ(t.st.listFirst, 3);
}

TEST(ListScreens, AHeardStationIsRewrittenInPlaceOnLatestAndOnRow24Elsewhere) {
    Tables t;
    fillLatest(t, 30);
    showLatest(t.s);
    t.st.latestList[3].assign("STN3      201535 >a new text");
    // curLatest tells showLatestLine which entry was just heard. On a page from 0, entry 3 stands
    // on row 6 + 3 = 9. The flag passed along says whether the text is a duplicate.
    t.st.curLatest = 3;
    showLatestLine(t.s, false);
    EXPECT_EQ(t.row(9), row80("STN3      201535 >a new text"));
    t.st.latestList[3].assign("STN3      201536 >the same text again");
    showLatestLine(t.s, true);  // on LATEST a duplicate is shown too
    EXPECT_EQ(t.row(9), row80("STN3      201536 >the same text again"));
    // A station off the page goes to row 24.
    t.st.curLatest = 25;
    showLatestLine(t.s, false);
    EXPECT_EQ(t.row(24), t.st.latestList[25].col(1, 80));

    t.st.viewMode = View::Map;
    // Row 24 still holds STN25 from the LATEST part. Clearing it lets the blank row after the
    // duplicate prove that nothing was drawn.
    t.s.screen().clear();
    t.st.latestList[4].assign("STN4      201537 " + std::string(100, 'b'));
    t.st.curLatest = 4;
    showLatestLine(t.s, true);
    EXPECT_EQ(t.row(24), blanks(80));
    showLatestLine(t.s, false);
    // Four characters of prefix and 75 of the record make 79, which leaves column 80 blank.
    EXPECT_EQ(t.row(24), row80("Bcn:" + t.st.latestList[4].col(1, 75)));
    // Row 24 covers pixel rows 23 * 14 = 322 to 335, so these two checks are its opposite corners.
    EXPECT_EQ(t.s.screen().pixel(0, 322), 10);
    EXPECT_EQ(t.s.screen().pixel(639, 335), 10);
}

TEST(ListScreens, PositsMarksTrackedAlarmedAndMarkedEntries) {
    Tables t;
    fillPosits(t, 5);
    // Column 10 has room for one mark per entry, so the marks need an order of precedence. Entries
    // 0 to 5 stand on rows 6 to 11, which puts entry 1 on row 7 and the marked entry 2 on row 8.
    t.st.trackedPosit = t.st.alarmPosit = 1;  // tracked wins
    t.st.positMarks[2] = true;
    t.st.trackCount = 41;
    showPosits(t.s);
    EXPECT_EQ(t.st.viewMode, View::Posits);
    EXPECT_EQ(t.at(2, 3, 40), " POSITIONS  (80 yard Pos filter is on)  ");
    EXPECT_EQ(t.at(2, 54, 25), " Hook with cursr & Enter ");
    EXPECT_EQ(t.row(4), row80("UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments "));
    EXPECT_EQ(t.row(5), "--------- ------ ------- ------------------$--- --- ----------------------------");
    EXPECT_EQ(t.row(6), row80(test::kOwnRecord));
    // The mark replaces column 10 alone: the nine characters before it and the text after it must
    // match the stored record.
    const std::string stn1 = t.st.positList[1].str();
    EXPECT_EQ(t.row(7), stn1.substr(0, 9) + "T" + stn1.substr(10));
    EXPECT_EQ(t.at(8, 10, 1), "#");
    EXPECT_EQ(t.at(9, 10, 1), " ");
    EXPECT_EQ(t.row(12), blanks(80));
    EXPECT_EQ(t.row(23), " ! fixed site,   @/z Local/Zulu time,   #Markd for special display,  T Tracking ");
    EXPECT_EQ(t.row(24), " * objects(violet),    + Your UPLINKs(yellow),     - Killed,     A Alarm is set ");
    // 41 of the 198 records that fill the track buffer is 20.7 percent, shown without its
    // fraction.
    EXPECT_EQ(t.at(25, 54, 26), "Track Memory is 20 % full.");
    // The two legend rows, 23 and 24, span pixel rows 308 to 335.
    EXPECT_EQ(t.s.screen().pixel(0, 308), 14);
    EXPECT_EQ(t.s.screen().pixel(639, 335), 14);
    // An alarm shows over a mark.
    t.st.alarmPosit = 2;
    showPosits(t.s);
    EXPECT_EQ(t.at(7, 10, 1), "T");
    EXPECT_EQ(t.at(8, 10, 1), "A");
}

TEST(ListScreens, PositsHeadingsOfTheFineFilterAndOfGridSquareReports) {
    Tables t;
    t.st.fineFilter = true;
    t.st.gridInBeacon = true;
    showPosits(t.s);
    EXPECT_EQ(t.at(2, 2, 25), "  POSIT VIA GRIDSQUARE  (");
    // The banner covers the start of the fine filter's heading.
    EXPECT_EQ(t.at(2, 27, 26), std::string(" P-Filter = 30 ft  (all WX/DF data will be saved) ").substr(24));
    EXPECT_EQ(t.s.screen().pixel(100, 30), 12);  // the grid-square box
    EXPECT_EQ(t.s.screen().pixel(600, 36), 12);  // and the strip below the title bar
    EXPECT_EQ(t.s.screen().pixel(636, 20), 1);   // the fine filter's title bar
    EXPECT_EQ(t.s.screen().pixel(636, 39), 0);
}

TEST(ListScreens, WithoutATncTheListsShowOnlyForTenMinutesAfterABackupLoad) {
    Tables t;
    fillLatest(t, 2);
    t.st.tncMode = "GPS";
    // 700 seconds is past the limit of 600, and the 500 used later is inside it. The view is set
    // to Map first so that a refused list can be seen to leave the view mode alone.
    t.st.backupLoadTime = t.s.now() - 700;
    t.st.viewMode = View::Map;
    showLatest(t.s);
    EXPECT_EQ(t.st.viewMode, View::Map);
    EXPECT_EQ(t.row(4), blanks(80));
    showPosits(t.s);
    EXPECT_EQ(t.st.viewMode, View::Map);
    EXPECT_EQ(t.row(4), blanks(80));
    EXPECT_EQ(t.at(23, 1, 14), " ! fixed site,");  // only the legend
    t.st.backupLoadTime = t.s.now() - 500;
    showLatest(t.s);
    EXPECT_EQ(t.st.viewMode, View::Latest);
    for (const char* mode : {"TNC", "ModemOff"}) {
        t.st.tncMode = mode;
        // A load time of 0 is long past, so the mode alone is what lets the list show here.
        t.st.backupLoadTime = 0;
        t.st.viewMode = View::Map;
        showPosits(t.s);
        EXPECT_EQ(t.st.viewMode, View::Posits) << mode;
    }
}

TEST(ListScreens, JustOneSymbolListsEveryEntryWithIt) {
    Tables t;
    fillPosits(t, 30);
    // Column 44 of a position record is its symbol. Entry 29 lies beyond a first page of 0 to 16,
    // so finding it on row 9 shows that the whole list is searched and the matches are packed
    // together.
    for (int i : {3, 12, 29}) t.st.positList[i].set(44, '_');
    t.st.positList[0].set(44, '_');
    showPositsOfSymbol(t.s, '_');
    EXPECT_EQ(t.at(4, 1, 4), "UNIT");
    EXPECT_EQ(t.at(6, 1, 6), "N0CALL");
    EXPECT_EQ(t.at(7, 1, 4), "STN3");
    EXPECT_EQ(t.at(8, 1, 5), "STN12");
    EXPECT_EQ(t.at(9, 1, 5), "STN29");
    EXPECT_EQ(t.row(10), blanks(80));
    EXPECT_EQ(t.row(24), "Just the selected station or object types are shown...                          ");
    EXPECT_EQ(t.s.screen().pixel(0, 322), 14);
}

TEST(ListScreens, WhenHeardShowsTheNewestHourFirstAndTwoDigitCounts) {
    Tables t;
    fillLatest(t, 3);
    // The first index of whenHeard is the hour slot and the second the list entry. hourSlot is the
    // newest slot, and printing runs from it down to slot 1, so the hours read 11, 10, 9.
    t.st.hourSlot = 3;
    t.st.whenHeard[1][0] = 9;
    t.st.whenHeard[2][0] = 10;
    t.st.whenHeard[3][0] = 11;
    t.st.whenHeard[3][1] = 5;
    t.st.whenHeard[1][1] = 123;
    t.st.whenHeard[2][2] = 17;
    showWhenHeard(t.s);
    EXPECT_EQ(t.st.viewMode, View::WhenHeard);
    EXPECT_EQ(t.at(2, 5, 68), " BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS ");
    EXPECT_EQ(t.row(4), row80("Time(Hrs) 11 10  9 "));
    EXPECT_EQ(t.row(5), "--------- ----------------------------------------------------------------------");
    EXPECT_EQ(t.row(6), blanks(80));  // entry 0 holds the hours
    // A count takes three columns and keeps its last two digits, so 123 prints as 23, while a zero
    // prints as a dot.
    EXPECT_EQ(t.row(7), row80("STN1       5  . 23 "));
    EXPECT_EQ(t.row(8), row80("STN2       . 17  . "));
    EXPECT_EQ(t.row(9), row80("STN3       .  .  . "));

    // 23 hours fill the row; on a later page the first entry is on row 6.
    Tables full;
    fillLatest(full, 20);
    full.st.hourSlot = 23;
    // Slot k gets hour k, so the heading must read 23 down to 1. Ten columns of label and 23 * 3
    // of hours make 79.
    for (int k = 1; k <= 23; ++k) full.st.whenHeard[k][0] = static_cast<int16_t>(k);
    full.st.listFirst = 16;
    showWhenHeard(full.s);
    EXPECT_EQ(full.row(4), row80("Time(Hrs) 23 22 21 20 19 18 17 16 15 14 13 12 11 10  9  8  7  6  5  4  3  2  1 "));
    EXPECT_EQ(full.at(6, 1, 5), "STN16");
    EXPECT_EQ(full.at(10, 1, 5), "STN20");
}

TEST(ListScreens, DigipeatersShowTheRawHeaders) {
    Tables t;
    fillLatest(t, 2);
    t.st.digiHeaders[0].assign("N0CALL>TAVR:");
    // Entry 1 gets no header. Headers are matched to stations by index, so row 7 stays blank and
    // STN2 keeps row 8.
    t.st.digiHeaders[2].assign("STN2>TAVR,RELAY*,WIDE:");
    showDigipeaters(t.s);
    EXPECT_EQ(t.st.viewMode, View::Digipeaters);
    EXPECT_EQ(t.at(2, 5, 39), " DIGIPEATERS USED (raw packet headers) ");
    EXPECT_EQ(t.row(4), row80("FROM>TO..,DIGI-1,DIGI-2*,DIGI-3....:      (* shows last digi heard by you)"));
    EXPECT_EQ(t.row(5), "-------------------------------------------------------------------------- - - -");
    EXPECT_EQ(t.row(6), row80("N0CALL>TAVR:"));
    EXPECT_EQ(t.row(7), blanks(80));
    EXPECT_EQ(t.row(8), row80("STN2>TAVR,RELAY*,WIDE:"));
}

// An AllBeaconsList of n entries, every third one from N0CALL-9.
void fillAll(Tables& t, int n) {
    for (int i = 1; i <= n; ++i) {
        // Every third entry makes 13 of 40, six of them within the first 18, which the tests of a
        // single station count on.
        const std::string call = i % 3 == 0 ? "N0CALL-9" : name(i);
        t.st.allBeacons[i].assign(call + blanks(10 - call.size()) + "201530 >entry " + std::to_string(i));
    }
    t.st.allCount = n;
}

TEST(ListScreens, AllBeaconsPausesEveryEighteenEntries) {
    Tables t;
    fillAll(t, 40);
    t.st.allBeacons[2].assign("STN2      201530 " + std::string(100, 'w'));  // two rows
    // The script is played while the listing waits for a key. Each dump stands before its key, so
    // that it catches the paused screen and not the one after it.
    t.script("text " + t.dir.file("pause1.txt") + "\nkey x\ntext " + t.dir.file("pause2.txt") + "\nkey Enter");
    showAllBeacons(t.s);
    EXPECT_EQ(t.st.viewMode, View::AllBeacons);
    const std::string first = t.dir.read("pause1.txt");
    const std::string second = t.dir.read("pause2.txt");
    // A dumped row takes 81 characters, 80 cells and a line end, so row r starts at (r - 1) * 81.
    auto rowOf = [](const std::string& grid, int r) { return grid.substr(static_cast<size_t>(r - 1) * 81, 80); };
    EXPECT_EQ(rowOf(first, 1).substr(3, 45), " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ");
    EXPECT_EQ(rowOf(first, 3), row80("STATION   RECVED BEACON TEXT                      "));
    EXPECT_EQ(rowOf(first, 4), "--------  ------ ---------------------------------------------------------------");
    EXPECT_EQ(rowOf(first, 5), row80("STN1      201530 >entry 1"));
    // Entry 2 has 17 + 100 = 117 characters: 80 fit on row 6 and the other 37 go on to row 7.
    EXPECT_EQ(rowOf(first, 7), row80(std::string(37, 'w')));
    // Entries start on row 5, and the extra row of entry 2 puts entry 18 on 5 + 17 + 1 = 23.
    EXPECT_EQ(rowOf(first, 23), row80("N0CALL-9  201530 >entry 18"));
    EXPECT_EQ(rowOf(first, 25), row80("***  any key to continue, (Q) to QUIT  ***"));
    // Past row 23 the entries move up.
    EXPECT_EQ(rowOf(second, 23), row80("N0CALL-9  201530 >entry 36"));
    // With entry 36 on row 23, entry 18 stands eighteen rows higher, directly under the heading,
    // which does not move.
    EXPECT_EQ(rowOf(second, 5), row80("N0CALL-9  201530 >entry 18"));
    EXPECT_EQ(rowOf(second, 4), "--------  ------ ---------------------------------------------------------------");
    // The listing ends with the control panel on row 24, under the last entry.
    EXPECT_EQ(t.row(22), row80("N0CALL-9  201530 >entry 39"));
    EXPECT_EQ(t.row(23), row80("STN40     201530 >entry 40"));
    EXPECT_EQ(t.at(24, 1, 6), "| TNC ");
    // The pause prompt stood in this part of row 25 and must be gone.
    EXPECT_EQ(t.at(25, 1, 45), blanks(45));
}

TEST(ListScreens, AllBeaconsOfTwoRowsEachPauseBeforeAnyMovesOutOfView) {
    Tables t;
    // These records have 116 or 117 characters, so each takes two rows.
    for (int i = 1; i <= 20; ++i)
        t.st.allBeacons[i].assign(name(i) + blanks(10 - name(i).size()) + "201530 >entry " + std::to_string(i) + " " +
                                  std::string(90, 'w'));
    t.st.allCount = 20;
    // Two keys serve two pauses: the first is forced by the full screen after nine entries, the
    // second by the count of eighteen.
    t.script("text " + t.dir.file("pause1.txt") + "\nkey x\ntext " + t.dir.file("pause2.txt") + "\nkey x");
    showAllBeacons(t.s);
    const std::string first = t.dir.read("pause1.txt"), second = t.dir.read("pause2.txt");
    auto rowOf = [](const std::string& grid, int r) { return grid.substr(static_cast<size_t>(r - 1) * 81, 80); };
    // Nine entries fill rows 5 to 22; the tenth would push the first out, so the pause comes first.
    EXPECT_EQ(rowOf(first, 5).substr(0, 26), "STN1      201530 >entry 1 ");
    EXPECT_EQ(rowOf(first, 21).substr(0, 26), "STN9      201530 >entry 9 ");
    EXPECT_EQ(rowOf(first, 25), row80("***  any key to continue, (Q) to QUIT  ***"));
    // Entries 10 to 18 in view together at the pause after the eighteenth.
    EXPECT_EQ(rowOf(second, 6).substr(0, 26), "STN10     201530 >entry 10");
    // Nine entries of two rows from row 6 end on row 23, the last row used for entries.
    EXPECT_EQ(rowOf(second, 22).substr(0, 26), "STN18     201530 >entry 18");
    // The last two, and the control panel below them.
    EXPECT_EQ(t.row(22).substr(0, 26), "STN20     201530 >entry 20");
    EXPECT_EQ(t.at(24, 1, 6), "| TNC ");
}

TEST(ListScreens, AllBeaconsOfTheHookedStationAndQuitAtThePause) {
    Tables t;
    fillAll(t, 40);
    t.st.beaconsOnly = false;
    t.st.hooked = true;
    t.st.positCount = 2;
    t.st.positList[2].assign("N0CALL-9  201530 @201530/3858.00N/07702.00W>");
    // The hooked station is given by its PositList index, and the callsign found there, N0CALL-9,
    // selects the entries to list.
    t.st.hookedPosit = 2;
    // Entries passed over count towards the pause too, so it comes after entry 18 with six rows
    // shown. If q did not end the listing, entry 21 would appear on row 11.
    t.script("key q");
    showAllBeacons(t.s);
    EXPECT_EQ(t.at(3, 30, 51), "[*** While OTHERpkts is on, LOG is not updated ***]");
    // Six entries of the station among the first 18; Q at the first pause ends the listing.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(t.row(4 + k), row80("N0CALL-9  201530 >entry " + std::to_string(3 * k)));
    EXPECT_EQ(t.row(11), blanks(80));
    EXPECT_TRUE(t.pf.script().empty());
}

TEST(ListScreens, AllFromOneStationListsItsEntriesWithoutPause) {
    Tables t;
    fillAll(t, 40);
    fillLatest(t, 3);
    t.st.latestList[2].assign("N0CALL-9  201530 >beacon");
    // The callsign comes from the LATEST entry at curLatest. No key is scripted: the thirteen
    // entries 3, 6 and so on to 39 must fill rows 5 to 17 with no prompt on row 25.
    t.st.curLatest = 2;
    showAllFromStation(t.s);
    EXPECT_EQ(t.at(3, 30, 21), " ONLY FROM  N0CALL-9 ");
    EXPECT_EQ(t.row(5), row80("N0CALL-9  201530 >entry 3"));
    EXPECT_EQ(t.row(17), row80("N0CALL-9  201530 >entry 39"));
    EXPECT_EQ(t.row(18), blanks(80));
    EXPECT_EQ(t.row(25), blanks(80));
}

// The first list row answers to y from 74 to 87, four pixels below its text cell at 70 to 83, and
// -2 means that no entry is there. Height 77 + 14 * 14 = 273 is fourteen rows further on, entry 16
// + 14 = 30. On the CGA screen rows are 8 pixels apart, so 44 + 8 * 14 = 156 is entry 30 too.
TEST(ListScreens, ListRowIndexFindsTheEntryUnderTheMarker) {
    struct Case {
        bool cga;
        float y;
        int index;
    };
    // A LATEST page from entry 16 to entry 30.
    const Case cases[] = {
        {false, 76, 16}, {false, 74, 16}, {false, 73, -2}, {false, 87, 16}, {false, 88, 17},
        {false, 77 + 14 * 14, 30}, {false, 77 + 14 * 15, -2},  // below the last entry
        {false, 20, -2},          {true, 44, 16},  {true, 40, -2},  {true, 44 + 8 * 14, 30},
    };
    for (const Case& c : cases) {
        Tables t;
        if (c.cga) t.useCgaScreen();
        fillLatest(t, 30);
        t.st.listFirst = 16;
        // The list must be drawn first: listRowIndex is given just a height and takes the list and
        // its page from the state that drawing leaves in the station.
        showLatest(t.s);
        EXPECT_EQ(listRowIndex(t.s, c.y), c.index) << c.y << (c.cga ? " CGA" : "");
    }
    // On POSITS its own page counts, up to the 17th row.
    Tables t;
    fillPosits(t, 40);
    t.st.positFirst = 16;
    showPosits(t.s);
    EXPECT_EQ(listRowIndex(t.s, 76), 16);
    EXPECT_EQ(listRowIndex(t.s, 77 + 14 * 16), 32);
    // Entry 33 exists, but a page from 16 ends at 32, so one row lower is no entry.
    EXPECT_EQ(listRowIndex(t.s, 77 + 14 * 17), -2);
}

}  // namespace
}  // namespace tavr
