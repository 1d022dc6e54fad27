#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/NumberText.h"
#include "core/Screen.h"
#include "geo/Geo.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tx/Tx.h"
#include "wxdf/WxDf.h"

namespace tavr {

namespace {

constexpr int kTrackFull = 198;     // the last track slot used before the buffer is written
constexpr int kAllBeaconsFull = 49;  // the AllBeaconsList append that writes the beacon log
constexpr int kKeptBeacons = 10;
constexpr int kHoursKept = 23;
constexpr int kTextColumn = 18;  // where the text of a record starts, after its key and time
constexpr std::string_view kNoPositionYet = "@******/0000.00N/00000.00W/000/000";

template <class Table>
int findIn(const Table& table, int count, std::string_view callsign) {
    const FixedText<9> key(callsign);
    for (int i = 0; i <= count; ++i)
        if (table[i].view(1, 9) == key.view()) return i;
    return -1;
}

// Key (callsign and a blank), the time of the update and a blank: the start of every new record.
template <size_t N>
void startRecord(FixedText<N>& rec, std::string_view callsign, std::string_view dtg) {
    rec.clear();
    rec.setCol(1, 9, callsign);
    rec.setCol(11, 16, dtg);
}

// The PositList indexes kept from one key or packet to the next, each naming a station.
std::array<int*, 5> keptPositIndexes(ProgramState& st) {
    return {&st.hookedPosit, &st.trackedPosit, &st.alarmPosit, &st.wxCursor, &st.cycleIndex};
}

// PositList entries carry their object schedule and kill along, and the kept indexes follow them; their
// marks stay with the index. Entries move from the lowest up, so an index still on `to` names the
// station written over, and lets go (-1).
void movePosit(ProgramState& st, int from, int to) {
    st.positList[to] = st.positList[from];
    st.objectNextTime[to] = st.objectNextTime[from];
    st.objectPeriod[to] = st.objectPeriod[from];
    st.ownKill[to] = st.ownKill[from];
    for (int* kept : keptPositIndexes(st)) *kept = *kept == from ? to : *kept == to ? -1 : *kept;
}

// After entries went: the alarm of a station that went is over, and so is its hook (any hook, after a
// delete).
void releaseDropped(Station& s, bool unhookAny) {
    if (s.st.alarmPosit < 0) s.st.alarmActive = false;
    if (unhookAny || (s.st.hooked && s.st.hookedPosit < 0)) unhook(s);
}

// LatestList entries carry their header and all their hourly counts along.
void moveLatest(ProgramState& st, int from, int to) {
    st.latestList[to] = st.latestList[from];
    st.digiHeaders[to] = st.digiHeaders[from];
    for (auto& slot : st.whenHeard) slot[to] = slot[from];
}

// A new entry for a received station, reading text from column 18. When the count reaches the capacity
// the oldest entries give way, so that the new entry is the last one below it (two go when an object had
// taken the last place).
template <class Table, class Move>
int addEntry(ProgramState& st, Table& table, int& count, int capacity, Move move, std::string_view callsign,
             std::string_view text) {
    st.monitorTag = "Add:";
    ++count;
    if (count >= capacity) {
        const int drop = count - (capacity - 1);
        for (int k = 1; k + drop <= capacity; ++k) move(k + drop, k);
        count = capacity - 1;
    }
    startRecord(table[count], callsign, st.dtg);
    table[count].setCol(kTextColumn, text);
    return count;
}

void removeLatestEntry(ProgramState& st, int i) {
    for (int k = i; k < st.latestCount; ++k) moveLatest(st, k + 1, k);
    --st.latestCount;
    st.listLast = std::min(st.listLast, st.latestCount);
}

// An entry created for a station that has not been given a text yet.
bool readsNew(const LatestRecord& rec) {
    const std::string_view text = rec.trimmedView();
    return text.substr(std::min(text.size(), static_cast<size_t>(kTextColumn - 1))) == "NEW";
}

// True when the stored record ends with the text as the record would hold it (cut to the record, without
// trailing blanks), so that a long or blank-ended text counts as heard before like any other.
bool endsWithText(const LatestRecord& rec, std::string_view text) {
    text = withoutTrailingBlanks(text.substr(0, static_cast<size_t>(LatestRecord::width() - kTextColumn + 1)));
    return rec.trimmedView().ends_with(text);
}

// Positions as hundredths of a minute, so that the filter compares what the texts say.
long long hundredths(std::string_view text) { return std::llround(leadingDecimal(text) * 100); }

bool movedBeyondFilter(const ProgramState& st, const PositRecord& stored, const PositRecord& rec) {
    // The fine filter keeps every weather and direction-finding report.
    if (st.fineFilter && (rec.at(44) == '_' || rec.at(44) == '\\')) return true;
    const long long limit = st.fineFilter ? 0 : 4;  // more than 0.005 or 0.04 minutes: 30 feet, 80 yards
    return std::llabs(hundredths(rec.view(26, 32)) - hundredths(stored.view(26, 32))) > limit ||
           std::llabs(hundredths(rec.view(35, 42)) - hundredths(stored.view(35, 42))) > limit;
}

// Keeps the tracked station on the map: once it leaves the middle of the view the centre moves so that
// the station stands 0.8 of the limit from it, on the side it came from.
void followStation(Station& s, const PositRecord& rec) {
    ProgramState& st = s.st;
    LatLon p{st.centreLat, st.centreLon};
    latLonFromRecord(rec.view(), p);
    const float c = std::cos(st.centreLat / 57.296f);
    const float lonLimit = st.range / (75 * c);
    const float latLimit = 0.7f * st.range / 75;
    if (std::fabs(st.centreLon - p.lon) > lonLimit) {
        st.centreLat = p.lat;
        st.centreLon = p.lon + std::copysign(0.8f * lonLimit, st.centreLon - p.lon);
    } else if (std::fabs(st.centreLat - p.lat) > latLimit) {
        st.centreLon = p.lon;
        st.centreLat = p.lat + std::copysign(0.8f * latLimit, st.centreLat - p.lat);
    } else {
        return;
    }
    selectMap(s);
}

// Beacon text for the curLatest entry: replaces the record unless a packet to "ID" would replace a
// different text; a text not heard before is logged, announced and sounded.
void fileBeaconText(Station& s, std::string_view prefix, std::string_view text, bool duplicate, bool toId) {
    ProgramState& st = s.st;
    LatestRecord& rec = st.latestList[st.curLatest];
    const bool replace = duplicate || !toId || readsNew(rec);
    if (replace) {
        const FixedText<9> callsign(rec.view(1, 9));
        startRecord(rec, callsign.view(), st.dtg);
        rec.setCol(kTextColumn, prefix);
        rec.setCol(kTextColumn + static_cast<int>(prefix.size()), text);
        if (!duplicate && (st.beaconsOnly || st.gridInBeacon)) {
            appendAll(s, rec);
            st.monitorTag = "New:";
            if (st.cwIdEnabled) announceInMorse(s, rec);
            s.beep(1200, 3);
        }
    }
    if (!(duplicate && toId)) showLatestLine(s, duplicate);
}

template <class Less, class Swap>
void exchangeSort(int n, Less less, Swap swap) {
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (less(j, i)) swap(i, j);
}

void swapPosits(ProgramState& st, int i, int j) {
    std::swap(st.positList[i], st.positList[j]);
    std::swap(st.positMarks[i], st.positMarks[j]);
    std::swap(st.objectNextTime[i], st.objectNextTime[j]);
    std::swap(st.objectPeriod[i], st.objectPeriod[j]);
    std::swap(st.ownKill[i], st.ownKill[j]);
    for (int* kept : keptPositIndexes(st)) *kept = *kept == i ? j : *kept == j ? i : *kept;
}

void swapLatest(ProgramState& st, int i, int j) {
    std::swap(st.latestList[i], st.latestList[j]);
    std::swap(st.digiHeaders[i], st.digiHeaders[j]);
    for (auto& slot : st.whenHeard) std::swap(slot[i], slot[j]);
}

// Days since the day of month dd; a day ahead of today is taken as last month's (months of 31 days).
int daysSince(int today, int dd) { return today >= dd ? today - dd : today - dd + 31; }

}  // namespace

void findPosit(Station& s, std::string_view callsign) {
    s.st.curPosit = findIn(s.st.positList, s.st.positCount, callsign);
}

void findLatest(Station& s, std::string_view callsign) {
    s.st.curLatest = findIn(s.st.latestList, s.st.latestCount, callsign);
}

void addPosit(Station& s, std::string_view callsign) {
    ProgramState& st = s.st;
    const int i = st.curPosit = addEntry(
        st, st.positList, st.positCount, kPositCapacity, [&](int from, int to) { movePosit(st, from, to); },
        callsign, kNoPositionYet);
    st.objectNextTime[i] = 0;
    st.objectPeriod[i] = 8;
    st.ownKill[i] = false;
    releaseDropped(s, false);
}

void addLatest(Station& s, std::string_view callsign) {
    ProgramState& st = s.st;
    st.curLatest = addEntry(st, st.latestList, st.latestCount, kLatestCapacity,
                            [&](int from, int to) { moveLatest(st, from, to); }, callsign, "NEW");
    clearHeardHistory(s, st.curLatest);
}

void clearHeardHistory(Station& s, int i) {
    s.st.digiHeaders[i].clear();
    for (auto& slot : s.st.whenHeard) slot[i] = 0;
}

void releasePositsFrom(Station& s, int from) {
    for (int* kept : keptPositIndexes(s.st))
        if (*kept >= from) *kept = -1;
    releaseDropped(s, false);
}

void deletePosit(Station& s) {
    ProgramState& st = s.st;
    const int i = st.curPosit;
    if (i < 1 || i > st.positCount) return;
    for (int k = i; k < st.positCount; ++k) movePosit(st, k + 1, k);
    --st.positCount;
    st.positLast = std::min(st.positLast, st.positCount);
    releaseDropped(s, true);
}

void deleteLatest(Station& s) {
    ProgramState& st = s.st;
    if (st.curLatest >= 1 && st.curLatest <= st.latestCount) removeLatestEntry(st, st.curLatest);
}

void commitPosit(Station& s, const PositRecord& rec, bool moved) {
    ProgramState& st = s.st;
    if (st.pendingFixTime != 0 && &rec != &st.pendingFix) {
        // A fix still waiting for its course is stored first, so that storing another record never loses
        // it. Its station is looked for, not added: adding could move the entry this record is for.
        const PositRecord incoming = rec;
        const int target = st.curPosit;
        findPosit(s, st.pendingFix.view(1, 9));
        if (st.curPosit >= 0) commitPosit(s, st.pendingFix);
        st.pendingFixTime = 0;
        st.curPosit = target;
        commitPosit(s, incoming, moved);
        return;
    }
    st.pendingFixTime = 0;
    const int i = st.curPosit;
    if (i < 0 || i > kPositCapacity) return;
    moved = moved || movedBeyondFilter(st, st.positList[i], rec);
    if (moved && i == st.alarmPosit) st.alarmActive = true;
    st.positList[i] = rec;
    st.ownKill[i] = false;  // whatever the record says now, the Kill is no longer this station's
    if (moved) {
        if (st.trackCount >= kTrackFull) {
            flushTrack(s);
            // Without a file written (no HSTS directory) the buffer still starts again rather than overrun.
            if (st.trackCount >= kTrackFull) reseedTrack(s);
        }
        st.trackBuffer[++st.trackCount] = st.positList[i];
    }
    if (st.viewMode == View::Map) {
        plotStation(s);
        if (i == st.trackedPosit) followStation(s, st.positList[i]);
    }
}

void positionReport(Station& s, const PositRecord& rec, std::string_view prefix, std::string_view comment) {
    ProgramState& st = s.st;
    findPosit(s, rec.view(1, 9));
    if (st.curPosit < 0) addPosit(s, rec.view(1, 9));
    commitPosit(s, rec);
    if (st.curLatest < 0) return;
    if (readsNew(st.latestList[st.curLatest])) fileBeaconText(s, prefix, comment, false, false);
    if (endsWithText(st.latestList[st.curLatest], comment)) st.latestList[st.curLatest].setCol(11, 16, st.dtg);
}

void noteSender(Station& s, std::string_view key, std::string_view line, int colonPos) {
    ProgramState& st = s.st;
    findLatest(s, key);
    if (st.curLatest < 0) addLatest(s, key);
    st.digiHeaders[st.curLatest].assign(line.substr(0, static_cast<size_t>(std::max(colonPos, 0))));
    if (st.curLatest > 0) ++st.whenHeard[st.hourSlot][st.curLatest];
}

void beaconUpdate(Station& s, std::string_view destination, std::string_view text) {
    ProgramState& st = s.st;
    if (st.curLatest < 0) return;
    fileBeaconText(s, {}, text, endsWithText(st.latestList[st.curLatest], text), destination.starts_with("ID"));
}

void appendAll(Station& s, const LatestRecord& rec) {
    ProgramState& st = s.st;
    // Stored before the flush, so that the log ends with it rather than with an empty slot.
    st.allBeacons[++st.allCount] = rec;
    if (st.allCount >= kAllBeaconsFull) {
        flushBeaconLog(s);
        // Without a log written (no LOGS directory) the list still keeps its newest entries rather than overrun.
        if (st.allCount >= kAllBeaconsFull) keepLastBeacons(s);
    }
}

void keepLastBeacons(Station& s) {
    ProgramState& st = s.st;
    if (st.allCount <= kKeptBeacons) return;
    std::copy(st.allBeacons.begin() + (st.allCount - kKeptBeacons + 1), st.allBeacons.begin() + (st.allCount + 1),
              st.allBeacons.begin() + 1);
    st.allCount = kKeptBeacons;
}

void reseedTrack(Station& s) {
    ProgramState& st = s.st;
    std::copy(st.positList.begin() + 1, st.positList.begin() + (st.positCount + 1), st.trackBuffer.begin() + 1);
    st.trackCount = st.positCount;
}

void orderLists(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    startPage(s, View::Other);
    fb.print("Ordering LATEST list with latest last.");
    fb.newLine();
    exchangeSort(
        st.latestCount, [&](int a, int b) { return st.latestList[a].view(11, 16) < st.latestList[b].view(11, 16); },
        [&](int a, int b) { swapLatest(st, a, b); });
    fb.print("Now ordering POSITS list with latest last.");
    fb.newLine();
    exchangeSort(
        st.positCount, [&](int a, int b) { return st.positList[a].view(11, 16) < st.positList[b].view(11, 16); },
        [&](int a, int b) { swapPosits(st, a, b); });
}

void killOldBeacons(Station& s) {
    ProgramState& st = s.st;
    orderLists(s);
    s.screen().print("Now killing all BEACONS older than 1 day...");
    s.screen().newLine();
    for (int i = 1; i <= st.latestCount;) {
        const int day = static_cast<int>(leadingDecimal(st.latestList[i].view(11, 12)));
        if (daysSince(st.day, day) > 1) {
            removeLatestEntry(st, i);
        } else {
            ++i;
        }
    }
    st.listFirst = 0;
}

void zeroLists(Station& s) {
    ProgramState& st = s.st;
    for (int i = 1; i <= st.latestCount; ++i) {
        st.latestList[i].clear();
        for (auto& slot : st.whenHeard) slot[i] = 0;
    }
    for (int i = 1; i <= st.positCount; ++i) {
        st.positList[i].clear();
        st.positMarks[i] = false;
    }
    st.latestCount = st.positCount = st.allCount = st.hourSlot = 0;
    st.trackedPosit = st.alarmPosit = -1;
}

void hourTick(Station& s) {
    ProgramState& st = s.st;
    auto& slots = st.whenHeard;
    ++st.hourSlot;
    slots[st.hourSlot].fill(0);
    slots[st.hourSlot][0] = static_cast<int16_t>(st.hour);
    if (st.hourSlot > kHoursKept) {
        std::copy(slots.begin() + 2, slots.end(), slots.begin() + 1);
        st.hourSlot = kHoursKept;
    }
    cancelTemporaryHeading(s);
    hourlyMailTick(s);
}

}  // namespace tavr
