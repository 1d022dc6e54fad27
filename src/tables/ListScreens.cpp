#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "help/Help.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

constexpr int kPageSize = 16;
constexpr int kFirstRow = 6;  // the rows of a page's entries
constexpr int kLastRow = 22;
constexpr int kPauseEvery = 18;  // ALL BEACONS entries between two pauses
constexpr size_t kCols = Framebuffer::kCols;

const char* const kHookHint = " Hook with cursr & Enter ";

// Pixel rows are given for the 350-row screen and scale with the text rows on the 200-row one.
float scaled(const Station& s, float y) { return y * s.st.rowScale; }

// Lines written one under another from a top row, a long one going on over the next rows. Past the
// bottom row the lines move up, so that the newest stay in view, unless the area keeps its first lines:
// then what does not fit is left out.
class ListArea {
public:
    enum class Overflow { Scroll, Clip };
    ListArea(Framebuffer& fb, int top, int bottom, Overflow overflow = Overflow::Scroll)
        : fb_(fb), top_(top), bottom_(bottom), next_(top), overflow_(overflow) {}

    void line(std::string_view text) {
        do {
            const std::string_view part = text.substr(0, std::min(text.size(), kCols));
            text.remove_prefix(part.size());
            row(part);
        } while (!text.empty());
    }
    // The rows a line takes: one for every 80 characters begun, one for an empty line.
    static int rowsOf(std::string_view text) { return std::max(1, static_cast<int>((text.size() + kCols - 1) / kCols)); }
    int height() const { return bottom_ - top_ + 1; }
    // 80 blanks on the row after the last line, where the screen has one.
    void blankAfter() {
        if (next_ <= Framebuffer::kRows) fb_.printAt(next_, 1, kBlankRow);
    }

private:
    void row(std::string_view text) {
        if (next_ > bottom_ && overflow_ == Overflow::Clip) return;
        if (next_ > bottom_) {
            for (int r = top_; r < bottom_; ++r) fb_.printAt(r, 1, fb_.textRow(r + 1));
            next_ = bottom_;
        }
        fb_.printAt(next_++, 1, padded(text, kCols));
    }

    Framebuffer& fb_;
    int top_, bottom_, next_;
    Overflow overflow_;
};

// The page of a table: the first index brought back by whole pages while it lies beyond the table (as
// after deletions or a load) and never below entry 0, the last a page further on within the table. With
// more than one page the page number shows at the end of row 5.
void pageList(Station& s, int& first, int& last, int count) {
    while (first > count) first -= kPageSize;
    first = std::max(first, 0);
    last = std::min(first + kPageSize, count);
    if (count > kPageSize)
        s.screen().printAt(5, 69, "Pg" + numberText((first + 14) / kPageSize + 1) + "of" + numberText(count / kPageSize + 1));
}

// LATEST and POSITS need a TNC, or a backup loaded less than 10 minutes ago.
bool listsAvailable(Station& s) {
    const ProgramState& st = s.st;
    return st.tncMode == "TNC" || st.tncMode == "ModemOff" || elapsed(s.now(), st.backupLoadTime) < 600;
}

// A POSITS row: the record with the entry's marker in column 10.
std::string positRow(const ProgramState& st, int i) {
    const PositRecord& rec = st.positList[i];
    const char marker = i == st.trackedPosit ? 'T' : i == st.alarmPosit ? 'A' : st.positMarks[i] ? '#' : ' ';
    std::string row(rec.view(1, 9));
    row += marker;
    row += rec.view(11, 80);
    return row;
}

// The heading of the pages of the LatestList: the title bar, the title at row 2, column 5, and rows 4
// and 5 (row 4 of WHEN HEARD is its row of hours).
void latestPageHeading(Station& s, View view, int colour, std::string_view title, std::string_view row4,
                       std::string_view row5) {
    Framebuffer& fb = s.screen();
    startPage(s, view);
    titleBar(s, colour, 32);
    fb.printAt(2, 5, title);
    fb.printAt(4, 1, row4);
    fb.printAt(5, 1, row5);
}

void positsHeading(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    startPage(s, View::Posits);
    titleBar(s, st.fineFilter ? 1 : 3, 32);
    fb.printAt(2, 3, st.fineFilter ? " P-Filter = 30 ft  (all WX/DF data will be saved) "
                                   : " POSITIONS  (80 yard Pos filter is on)  ");
    if (st.gridInBeacon) {
        fb.fillBox(1, scaled(s, 8), 190, scaled(s, 32), 12);
        fb.printAt(2, 2, "  POSIT VIA GRIDSQUARE  (");
        fb.fillBox(0, scaled(s, 32), 639, scaled(s, 38), 12);
    }
    fb.printAt(2, 54, kHookHint);
    fb.printAt(4, 1, "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments ");
    fb.printAt(5, 1, "--------- ------ ------- ------------------$--- --- ----------------------------");
}

void positsLegend(Station& s) {
    Framebuffer& fb = s.screen();
    fb.printAt(23, 1, " ! fixed site,   @/z Local/Zulu time,   #Markd for special display,  T Tracking ");
    fb.printAt(24, 1, " * objects(violet),    + Your UPLINKs(yellow),     - Killed,     A Alarm is set ");
    fb.box(0, scaled(s, 308), 639, scaled(s, 335), 14);
}

void allHeading(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, View::AllBeacons);
    titleBar(s, 12, 17);
    fb.printAt(1, 4, " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ");
    fb.printAt(3, 1, "STATION   RECVED BEACON TEXT                      ");
    fb.printAt(4, 1, "--------  ------ ---------------------------------------------------------------");
}

// Hours and counts of the WHEN HEARD page take three columns: two digits (the last two of larger
// numbers) and a blank.
std::string twoDigits(int value) { return std::string(lastChars(numberTextBare(value), 2)) + ' '; }

// Waits at row 25 for a key (15 seconds at most); false when it was Q.
bool pauseListing(Station& s) {
    Framebuffer& fb = s.screen();
    fb.printAt(25, 1, "***  any key to continue, (Q) to QUIT  ***");
    fb.box(0, scaled(s, 336), 350, scaled(s, 349), 11);
    const bool quit = readOneKey(s) == "Q";
    fb.printAt(25, 1, std::string(45, ' '));
    return !quit;
}

}  // namespace

void showLatest(Station& s) {
    if (!listsAvailable(s)) return;
    ProgramState& st = s.st;
    latestPageHeading(s, View::Latest, 2, " LATEST BCNS time of latest receipt ",
                      "UNIT      RECVED BEACON  TEXT               (Use F key to see full length lines)",
                      "--------  ------ ---------------------------------------------------------------");
    s.screen().printAt(2, 54, kHookHint);
    placeListMarker(s);
    pageList(s, st.listFirst, st.listLast, st.latestCount);
    const bool fullLength = st.lastKey == "F";
    // Whole records of a page take more rows than it has: the page keeps its first entries in view.
    ListArea area(s.screen(), kFirstRow, kLastRow, fullLength ? ListArea::Overflow::Clip : ListArea::Overflow::Scroll);
    for (int i = st.listFirst; i <= st.listLast; ++i)
        area.line(fullLength ? st.latestList[i].trimmedView() : st.latestList[i].view(1, 80));
    if (st.listLast == st.latestCount) area.blankAfter();
}

void showLatestLine(Station& s, bool duplicate) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    if (st.curLatest < 0 || st.curLatest > kLatestCapacity) return;
    const LatestRecord& rec = st.latestList[st.curLatest];
    if (st.viewMode == View::Latest) {
        int row = kFirstRow + (st.curLatest - st.listFirst);
        if (row > 23 || row < 1) row = 24;
        const int windowLines = messageWindowLines(s);
        if (windowLines > 0 && row >= 24 - windowLines) return;
        fb.printAt(row, 1, rec.view(1, 80));
    } else if (!duplicate) {
        fb.printAt(24, 1, "Bcn:");
        fb.print(rec.view(1, 75));
        fb.box(0, scaled(s, 322), 639, scaled(s, 335), 10);
    }
}

void showPosits(Station& s) {
    ProgramState& st = s.st;
    if (!listsAvailable(s)) {
        positsLegend(s);
        return;
    }
    st.showAllStations = true;
    positsHeading(s);
    placeListMarker(s);
    pageList(s, st.positFirst, st.positLast, st.positCount);
    ListArea area(s.screen(), kFirstRow, kLastRow);
    for (int i = st.positFirst; i <= st.positLast; ++i) area.line(positRow(st, i));
    if (st.positLast == st.positCount) area.blankAfter();
    showTrackMemory(s);
    positsLegend(s);
}

void showPositsOfSymbol(Station& s, char symbol) {
    ProgramState& st = s.st;
    positsHeading(s);
    ListArea area(s.screen(), kFirstRow, kLastRow);
    for (int i = 0; i <= st.positCount; ++i)
        if (st.positList[i].at(44) == symbol) area.line(positRow(st, i));
    s.screen().printAt(24, 1, "Just the selected station or object types are shown...                          ");
    s.screen().box(0, scaled(s, 322), 639, scaled(s, 335), 14);
}

void showTrackMemory(Station& s) {
    s.screen().printAt(25, 54, "Track Memory is" + numberText(s.st.trackCount / 2) + "% full.");
}

void showWhenHeard(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    latestPageHeading(s, View::WhenHeard, 4, " BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS ", "",
                      "--------- ----------------------------------------------------------------------");
    placeListMarker(s);
    pageList(s, st.listFirst, st.listLast, st.latestCount);
    // Newest hour first, as many as the row holds.
    const int newest = st.hourSlot, oldest = std::max(1, st.hourSlot - 22);
    std::string hours = "Time(Hrs) ";
    for (int k = newest; k >= oldest; --k) hours += twoDigits(st.whenHeard[k][0]);
    fb.printAt(4, 1, hours);
    ListArea area(fb, kFirstRow, kLastRow);
    int i = st.listFirst;
    if (i == 0) {  // row 0 of the table holds the hours, not the own station's counts
        area.line("");
        i = 1;
    }
    for (; i <= st.listLast; ++i) {
        std::string row(st.latestList[i].view(1, 10));
        for (int k = newest; k >= oldest; --k) {
            const int count = st.whenHeard[k][i];
            row += count == 0 ? " . " : twoDigits(count);
        }
        area.line(row);
    }
}

void showDigipeaters(Station& s) {
    ProgramState& st = s.st;
    latestPageHeading(s, View::Digipeaters, 6, " DIGIPEATERS USED (raw packet headers) ",
                      "FROM>TO..,DIGI-1,DIGI-2*,DIGI-3....:      (* shows last digi heard by you)",
                      "-------------------------------------------------------------------------- - - -");
    pageList(s, st.listFirst, st.listLast, st.latestCount);
    ListArea area(s.screen(), kFirstRow, kLastRow);
    for (int i = st.listFirst; i <= st.listLast; ++i) area.line(st.digiHeaders[i].trimmedView());
}

void showAllBeacons(Station& s) {
    ProgramState& st = s.st;
    allHeading(s);
    if (!st.beaconsOnly) s.screen().printAt(3, 30, "[*** While OTHERpkts is on, LOG is not updated ***]");
    const std::string_view hooked = st.positList[std::clamp(st.hookedPosit, 0, kPositCapacity)].view(1, 9);
    // Row 24 is left to the control panel the listing ends with, so that it covers no entry.
    ListArea area(s.screen(), 5, 23);
    int unseen = 0;  // rows written since the operator last had a pause to read them
    for (int i = 1; i <= st.allCount; ++i) {
        if (!st.hooked || st.allBeacons[i].view(1, 9) == hooked) {
            const std::string_view text = st.allBeacons[i].trimmedView();
            // Long entries fill the screen before eighteen do: the pause comes before any moves out of view.
            if (unseen + ListArea::rowsOf(text) > area.height()) {
                if (!pauseListing(s)) break;
                unseen = 0;
            }
            area.line(text);
            unseen += ListArea::rowsOf(text);
        }
        if (i % kPauseEvery == 0) {
            if (!pauseListing(s)) break;
            unseen = 0;
        }
    }
    drawControlPanel(s);
}

void showAllFromStation(Station& s) {
    ProgramState& st = s.st;
    allHeading(s);
    const std::string_view call = st.latestList[std::clamp(st.curLatest, 0, kLatestCapacity)].view(1, 9);
    s.screen().printAt(3, 30, " ONLY FROM  ");
    s.screen().print(call);
    ListArea area(s.screen(), 5, 24);
    for (int i = 1; i <= st.allCount; ++i)
        if (st.allBeacons[i].view(1, 9) == call) area.line(st.allBeacons[i].trimmedView());
    area.line("");
}

int listRowIndex(const Station& s, float y) {
    const ProgramState& st = s.st;
    const bool posits = st.viewMode == View::Posits;
    const int first = posits ? st.positFirst : st.listFirst;
    const int last = posits ? st.positLast : st.listLast;
    const int index = first - 1 + static_cast<int>(std::floor((y - scaled(s, 60)) / st.rowHeight));
    const int row = index - first + kFirstRow;
    return row < kFirstRow || row > kLastRow || index > last ? -2 : index;
}

}  // namespace tavr
