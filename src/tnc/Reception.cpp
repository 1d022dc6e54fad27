// Monitored packets: the TNC's lines read and shown on the monitor line, their headers parsed and
// filtered, the sender filed, messages and objects handed on, and the connect notice.
#include <algorithm>
#include <array>

#include "core/Screen.h"
#include "geo/Geo.h"
#include "gps/Gps.h"
#include "tables/Tables.h"
#include "tnc/NewerForms.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

constexpr int kLongestLine = 128;  // longer lines are dropped unread
constexpr int kShownAbove = 12;    // shorter lines are handled but not shown
constexpr int kLinesPerPass = 64;  // lines read in one call of the reader

// The destinations taken while only beacons are wanted (BEACON, TAVR, MAIL, ID, CQ, DF, SKED, QST, GPS...).
constexpr std::array<std::string_view, 9> kBeaconPrefixes = {"BE", "TA", "MA", "ID", "CQ", "DF", "SK", "QS", "GP"};

bool reject(ProgramState& st, const char* tag) {
    st.monitorTag = tag;
    return false;
}

// The sender, the information field and whether the packet is wanted. A rejection sets its tag.
bool parseHeader(Station& s, MonitoredLine& m) {
    ProgramState& st = s.st;
    m.gtPos = findFrom(m.text, '>', 4) - 1;
    if (m.gtPos < 3 || m.gtPos > 9) return reject(st, "No>:");
    m.fromCall.assign(m.text, 0, static_cast<size_t>(m.at(m.gtPos) == '*' ? m.gtPos - 1 : m.gtPos));
    if (m.fromCall == tncCallsign(s)) return reject(st, "My:");
    m.colonPos = findFrom(m.text, ':', 7);
    if (m.lineLength() - 3 < m.colonPos) return reject(st, "Hdr?");
    // AEA TNCs show the path as FROM>DIGI>...>TO: the destination follows the last ">" of the header.
    if (st.tncIsAea) {
        for (int p = findFrom(m.text, '>', m.gtPos + 5); p != 0 && p < m.colonPos; p = findFrom(m.text, '>', m.gtPos + 5))
            m.gtPos = p - 1;
    }
    const std::string_view destination = m.from(m.gtPos + 2);
    m.destPrefix.assign(destination.substr(0, 2));
    if (destination.starts_with("DGPS")) {
        showNotice(s, " DGPS ACTIVE ON FREQ", 11);
        if (st.gpsMode && st.dgpsForward) writeChannel(s, kAuxChannel, m.from(m.colonPos + 1));
        if (m.info(20) == '.') return true;
    }
    if (!st.beaconsOnly || std::find(kBeaconPrefixes.begin(), kBeaconPrefixes.end(), m.destPrefix) != kBeaconPrefixes.end())
        return true;
    if (acceptedAnyDestination(s, m)) return true;
    return reject(st, "To?:");
}

// An object is filed under its own name, as if it had sent the line itself: the line becomes the name,
// the header from its ">" and the report, padded so that the originator's call fits at positions 59-63
// of the information field.
void rewriteObjectLine(ProgramState& st, MonitoredLine& m) {
    std::string& out = st.rewrittenLine;
    out.assign(m.from(m.colonPos + 1).substr(0, 9));
    out += ' ';
    m.stationKey = out;
    const int headerPart = std::max(0, m.colonPos - m.gtPos);
    out.append(m.from(m.gtPos + 1).substr(0, static_cast<size_t>(headerPart)));
    out.append(m.from(m.colonPos + 10));
    out.append(80, ' ');
    m.colonPos = 10 + headerPart;
    const std::string tag = originatorTag(m.fromCall);
    out.replace(static_cast<size_t>(m.colonPos + 58), tag.size(), tag);
    m.text.swap(out);
}

void receivePacket(Station& s, MonitoredLine& m, bool carried);

// Steps of one line after it was read: the tag is left in monitorTag.
void receiveLine(Station& s, MonitoredLine& m) {
    ProgramState& st = s.st;
    if (m.lineLength() > kLongestLine) {
        st.monitorTag = "Long";
        return;
    }
    if (m.lineLength() > kShownAbove) showMonitorLine(s, 5, m.text);
    const std::string_view own = st.positList[0].view(1, 10);
    if (st.singlePortMode && m.at(1) == '$' && m.at(7) == ',') {
        // The GPS on the TNC's line: each sentence starts a read of its own.
        st.monitorTag = "SPM:";
        st.gotPosition = st.fixComplete = false;
        handleNmea(s, m.text, 0, own);
        return;
    }
    if (m.text.starts_with("$GPVTG")) {
        st.monitorTag = "LN2:";
        handleNmea(s, m.text, 0, own);
        return;
    }
    receivePacket(s, m, false);
}

// A packet from its header on: the sender filed, then its message, object or information field. The line
// a third-party packet carries is received in its place as if heard from its own sender, once: a packet it
// carries in turn is its sender's beacon text.
void receivePacket(Station& s, MonitoredLine& m, bool carried) {
    ProgramState& st = s.st;
    if (!parseHeader(s, m)) return;
    m.stationKey.assign(m.fromCall);
    m.stationKey.resize(10, ' ');
    noteSender(s, m.stationKey, m.text, m.colonPos);
    if (m.info(10) == ':' || colonFormMessage(m)) {
        st.monitorTag = "Msg:";
        const bool colonForm = m.info(10) != ':';
        decodeMessage(s, m.text, m.colonPos + (colonForm ? 1 : 0), m.fromCall, colonForm);
        return;
    }
    if (m.info(10) == '*' || m.info(10) == '-') {
        // Another station's object under the own callsign would take the own station's entry.
        if (m.from(m.colonPos + 1).substr(0, 9) == st.positList[0].view(1, 9)) {
            st.monitorTag = "My:";
            return;
        }
        rewriteObjectLine(st, m);
    }
    if (const std::string_view inner = carried ? std::string_view() : thirdPartyLine(m); !inner.empty()) {
        st.relayed.text.assign(inner);
        receivePacket(s, st.relayed, true);
        return;
    }
    decodeInformationField(s, m);
}

}  // namespace

void showMonitorLine(Station& s, int column, std::string_view text) {
    const ProgramState& st = s.st;
    if (st.showBorders || st.allPacketsView || st.hooked) return;
    Framebuffer& fb = s.screen();
    text = text.substr(0, static_cast<size_t>(std::max(0, 80 - column)));
    if (column == 1) {
        fb.printAt(25, 1, text);
        return;
    }
    // The row blanked and the text written over it in one pass, the cursor left behind the text.
    FixedText<80> row;
    row.setCol(column, text);
    fb.printAt(25, 1, row.view());
    fb.locate(25, column + static_cast<int>(text.size()));
}

void readMonitoredPackets(Station& s) {
    ProgramState& st = s.st;
    MonitoredLine& m = st.received;
    bool connected = false;
    std::string connectNotice;
    // Every line that waits, on the channel or already read, up to a bound: a flood of lines still leaves
    // the keys, the clock and the screen their turn, and what it leaves waits for the next pass.
    bool waiting = charsWaiting(s, kTncChannel) > 0 || tncLineWaiting(s);
    for (int lines = 0; lines < kLinesPerPass && waiting; ++lines) {
        st.monitorTag = "Hrd:";
        readTncLine(s, 1, m.text);
        if (st.allPacketsView) {
            s.screen().printAt(24, 1, m.text);
            s.screen().newLine();
        }
        // Prompts the TNC printed during a command exchange come before the next line.
        m.text.erase(0, leadingPrompts(m.text));
        connected = m.text.starts_with("*** CONN");
        if (connected) connectNotice = m.text;
        receiveLine(s, m);
        if (m.lineLength() > kShownAbove) showMonitorLine(s, 1, st.monitorTag);
        waiting = charsWaiting(s, kTncChannel) > 0 || tncLineWaiting(s);
    }
    if (!connected || waiting) return;
    // A station connected to the TNC: ring, and give the operator the TNC to answer it.
    for (int i = 0; i < 3; ++i)
        for (const double hz : {200.0, 700.0, 1500.0}) s.beep(hz, 3);
    tncTerminal(s, connectNotice);
}

void viewPackets(Station& s) {
    startPage(s, View::Other);
    s.screen().printAt(25, 1, "****  VIEW IS ON  ***  TAVR PROCESSING CONTINUES  ***  CANCEL WITH ANY KEY  ****");
    boxTextRow(s, 25, 12);
    s.st.allPacketsView = true;
}

}  // namespace tavr
