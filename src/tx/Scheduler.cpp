#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "tx/TxShared.h"

namespace tavr {

namespace {

// Each stream repeats a new packet quickly and then ever more slowly, up to its longest period.
constexpr float kBeaconLongest = 900, kPositionLongest = 750, kObjectLongest = 600, kMessageLongest = 750;

float grown(float period, float factor, float longest) { return std::min(factor * period + 2, longest); }

bool transmitNowKey(const ProgramState& st) { return st.lastKey == "T"; }

// Due times only ever move forward in time when a query pulls them.
void pullForward(float& due, float target) { due = std::min(due, target); }

// Draws PositList entry i again where the map shows it, leaving the entry being worked on as it was.
void replot(Station& s, int i) {
    ProgramState& st = s.st;
    if (st.viewMode != View::Map) return;
    const int kept = st.curPosit;
    st.curPosit = i;
    plotStation(s);
    st.curPosit = kept;
}

void beaconStream(Station& s) {
    ProgramState& st = s.st;
    const bool now = transmitNowKey(st);
    if (!(s.now() > st.nextBeaconTime) && !now) return;
    tncCommandTransaction(s, beaconText(s));
    if (now) return;
    st.beaconPeriod = grown(st.beaconPeriod, 2, kBeaconLongest);
    st.nextBeaconTime = s.now() + st.beaconPeriod;
}

// Reports that differ only in their stamps are the same report.
std::string_view afterStamp(std::string_view report) { return report.substr(std::min<size_t>(7, report.size())); }

void positionStream(Station& s) {
    ProgramState& st = s.st;
    const bool now = transmitNowKey(st);
    if (!(s.now() > st.nextPositionTime) && !now) return;
    const bool renewed = renewOwnStamp(s);
    const std::string report = positionReport(s);
    sendingNotice(s);
    const bool known = ownPositionKnown(st);
    if (known) sendTncLine(s, report);
    if (!renewed) replot(s, 0);
    if (afterStamp(report) != afterStamp(st.lastSentPosition)) {
        st.positionPeriod = st.gpsMode || st.satnavMode || st.singlePortMode ? st.fixedReportPeriod : 8;
        // The TNC would beacon an unknown position after the station stops: it keeps what it had instead.
        if (known) st.pendingTncCommand = tncBeaconCommand(s, report);
    } else if (!now) {
        st.positionPeriod = grown(st.positionPeriod, 2, kPositionLongest);
    }
    if (st.auxActive && (st.wxStationMode || st.dfUnitMode)) st.positionPeriod = st.fixedReportPeriod;
    st.lastSentPosition = report;
    st.nextPositionTime = s.now() + st.positionPeriod;
}

// The own objects ("+" live, "-" killed here) and, under NETCON, those of other stations ("*").
bool keptSending(const ProgramState& st, int i) {
    const char flag = st.positList[i].at(18);
    return st.uplinkEnabled && (flag == '+' || (flag == '-' && st.ownKill[i]) || (flag == '*' && st.netControl));
}

void objectStream(Station& s) {
    ProgramState& st = s.st;
    const bool now = transmitNowKey(st);
    st.nextObjectTime = s.now() + kObjectLongest;
    st.objectsPending = false;
    for (int i = 1; i <= st.positCount; ++i) {
        if (!keptSending(st, i)) continue;
        st.objectsPending = true;
        const float t = s.now();
        if (st.objectNextTime[i] > t) pullForward(st.nextObjectTime, st.objectNextTime[i]);
        if (!((t > st.objectNextTime[i] && st.transmitEnabled) || now)) continue;
        replot(s, i);
        sendingNotice(s);
        plainDelay(s, 0.4f * st.paceFactor);  // the TNC queues one object before the next
        sendObject(s, i);
        if (now) continue;
        st.objectPeriod[i] = grown(st.objectPeriod[i], 1.5f, kObjectLongest);
        st.objectNextTime[i] = s.now() + st.objectPeriod[i];
        pullForward(st.nextObjectTime, st.objectNextTime[i]);
    }
}

}  // namespace

void messageStream(Station& s) {
    ProgramState& st = s.st;
    const bool now = transmitNowKey(st), messageKey = st.lastKey == "M";
    // Nothing reaches the air while the TNC is away: what is due stays due until it comes back.
    if ((!st.transmitEnabled && !now && !messageKey) || tncLost(st)) return;
    st.nextMessageTime = s.now() + kMessageLongest;
    st.messagesPending = false;
    // Only the earliest unacknowledged message to each addressee goes out; the later ones wait for it.
    std::array<FixedText<9>, kOutgoingCapacity> handled;
    int handledCount = 0;
    for (int i = 1; i <= st.outgoingCount; ++i) {
        const std::string& slot = st.outgoing[i];
        if (acknowledged(slot)) continue;
        const FixedText<9> addressee(slot);
        if (std::find(handled.begin(), handled.begin() + handledCount, addressee) != handled.begin() + handledCount)
            continue;
        st.messagesPending = true;
        const float t = s.now();
        if (st.messageNextTime[i] > t) pullForward(st.nextMessageTime, st.messageNextTime[i]);
        if (t > st.messageNextTime[i] || now || (messageKey && st.messageWindowShown)) {
            sendingNotice(s);
            sendTncLine(s, slot);
            if (!now && !messageKey) {
                st.messagePeriod[i] = grown(st.messagePeriod[i], 1.5f, kMessageLongest);
                st.messageNextTime[i] = s.now() + st.messagePeriod[i];
                pullForward(st.nextMessageTime, st.messageNextTime[i]);
            }
        }
        handled[static_cast<size_t>(handledCount++)] = addressee;
    }
}

void transmitTurn(Station& s) {
    ProgramState& st = s.st;
    const float now = s.now();
    if (st.lastTurnTime > now) {
        // Past midnight every stream keeps its period, counted from midnight.
        st.nextBeaconTime = st.beaconPeriod;
        st.nextPositionTime = st.positionPeriod;
        for (int i = 1; i <= kOutgoingCapacity; ++i) st.messageNextTime[i] = st.messagePeriod[i];
        for (int i = 1; i <= st.positCount; ++i) st.objectNextTime[i] = st.objectPeriod[i];
    }
    st.lastTurnTime = now;
    if ((st.transmitEnabled || transmitNowKey(st)) && !tncLost(st)) {
        beaconStream(s);
        positionStream(s);
        objectStream(s);
        messageStream(s);
        showToGo(s);
    }
    st.lastKey.clear();
}

void answerQuery(Station& s, bool general) {
    ProgramState& st = s.st;
    const float now = s.now(), pace = st.paceFactor;
    const float d = 5 * pace + (general ? std::floor(static_cast<float>(s.pf.random().next()) * 60 * pace) : 0);
    pullForward(st.nextBeaconTime, now + d);
    pullForward(st.nextPositionTime, now + d);
    const float h = d + 5;
    for (int i = 1; i <= st.positCount; ++i) pullForward(st.objectNextTime[i], now + h + static_cast<float>(i));
    for (int i = 1; i <= st.outgoingCount; ++i)
        pullForward(st.messageNextTime[i], now + h + 2 * pace * static_cast<float>(i));
}

namespace {

// Seconds to go as the box shows them: up to two digits, then whole minutes, then ">9".
std::string toGoCell(float seconds) {
    const float t = std::floor(seconds);
    if (t < 99) return decimalText(std::fabs(t)).substr(0, 2);
    if (t < 600) return std::string(1, static_cast<char>('0' + static_cast<int>(t / 60))) + "m";
    return ">9";
}

}  // namespace

void showToGo(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const float now = s.now();
    const int rh = st.rowHeight;
    const std::string lost = lostPortsText(st);
    if (!lost.empty()) {
        // A lost device stays named here, where every periodic pass writes it again.
        fb.printAt(1, kNoticeColumn, padded(lost, kNoticeWidth));
    } else if (st.tncAttached) {
        fb.printAt(1, kNoticeColumn, padded(st.transmitEnabled ? " ToGo:" : " OFF! ", kNoticeWidth));
        std::string cells = "B" + toGoCell(st.nextBeaconTime - now) + " P" + toGoCell(st.nextPositionTime - now);
        cells += st.objectsPending ? " O" + toGoCell(st.nextObjectTime - now) : "    ";
        cells += st.outgoingCount > 0 && st.messagesPending ? " M" + toGoCell(st.nextMessageTime - now) : "    ";
        fb.printAt(1, 66, cells);
    } else {
        // Without a TNC nothing else renews the area: the clock would stand beside the rest of the
        // map's " ReDrawing" line.
        clearNotice(s);
    }
    fb.printAt(1, 52, "At " + std::string(lastChars(st.dtg, 4)) + (st.utcOffset == 0 ? "z" : " "));
    boxNoticeArea(s, st.transmitEnabled ? 12 : 13);
    if (st.trackedPosit >= 0) {
        fb.printAt(1, 23, " AUTO-TRACK MODE IS ON ");
        fb.box(180, 0, 354, rh, 14);
    }
}

}  // namespace tavr
