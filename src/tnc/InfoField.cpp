// The information field of an accepted packet: NMEA sentences (also a bare GGA body), grid-square reports,
// positions with and without their time stamp, the newer forms of NewerForms.h, queries and pings, and
// beacon texts.
#include "core/Screen.h"
#include "geo/Geo.h"
#include "gps/Gps.h"
#include "tables/Tables.h"
#include "tnc/NewerForms.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "wxdf/WxDf.h"

namespace tavr {

namespace {

// A field with the shape of GGA data: a time of 6 to 9 characters, then latitude, hemisphere,
// longitude and hemisphere, as a receiver's GGA sentence carries them after its name.
bool ggaShape(const MonitoredLine& m) {
    const int k = m.colonPos;
    if (m.info(7) != ',' && m.info(7) != '.') return false;
    const int c1 = findFrom(m.text, ',', k + 7);
    const int shift = c1 > k + 6 && c1 < k + 11 ? c1 - (k + 7) : 0;
    const int c2 = findFrom(m.text, ',', k + 12);
    if (c2 == 0 || c2 > k + 17 + shift) return false;
    if (!m.from(c2).starts_with(",N,") && !m.from(c2).starts_with(",S,")) return false;
    const int c3 = findFrom(m.text, ',', c2 + 8);
    if (c3 == 0 || c3 > k + 30 + shift) return false;
    return m.from(c3).starts_with(",W,") || m.from(c3).starts_with(",E,");
}

// The start of every record built here: the key and the time the entry was updated.
void startRecord(const ProgramState& st, const MonitoredLine& m, PositRecord& rec) {
    rec.clear();
    rec.setCol(1, 10, m.stationKey);
    rec.setCol(11, 16, st.dtg);
}

// Files a decoded position with its comment, shown behind the report's own time stamp (prefix) when the
// station is given it as its beacon text.
void filePosition(Station& s, const PositRecord& rec, std::string_view prefix, std::string_view comment) {
    ProgramState& st = s.st;
    st.monitorTag = "Pos:";
    positionReport(s, rec, prefix, comment);
    if (st.curPosit == st.wxCursor) showWeatherLine(s, st.curPosit);
}

// The information field from the offset on.
std::string_view commentFrom(const MonitoredLine& m, int offset) { return m.from(m.colonPos + offset); }

// "[FM18]" or "[FM18lv]" after the type character: a position from the locator, spread by the callsign.
bool decodeGrid(Station& s, const MonitoredLine& m, PositRecord& positBuffer) {
    const int offset = m.info(6) == ']' ? 7 : m.info(8) == ']' ? 9 : 0;
    if (offset == 0) return false;
    GridPosition grid;
    gridToPosition(m.from(m.colonPos + 1), std::string_view(m.stationKey).substr(0, 9), grid);
    startRecord(s.st, m, positBuffer);
    positBuffer.setCol(18, 25, m.from(m.colonPos + 1).substr(0, 8));
    positBuffer.setCol(26, grid.pair.view(2, 19));
    positBuffer.setCol(44, grid.comment);
    filePosition(s, positBuffer, {}, commentFrom(m, offset));
    positBuffer.clear();  // the report is the station's beacon text as well
    return true;
}

// Type character, DDHHMM, "/", latitude, "/" (the primary symbol table), longitude, symbol, and course
// and speed when info(31) is "/", then the comment.
void decodeTimestamped(Station& s, const MonitoredLine& m, PositRecord& positBuffer) {
    if (m.info(8) != '/' || m.info(17) != '/') return;
    startRecord(s.st, m, positBuffer);
    positBuffer.setCol(18, m.from(m.colonPos + 1));
    std::string prefix(m.from(m.colonPos + 1).substr(0, 7));
    prefix += '/';
    filePosition(s, positBuffer, prefix, commentFrom(m, m.info(31) == '/' ? 36 : 28));
}

// "!" (or the "=" at info(1) of a station that takes messages) at line position b, then latitude "/"
// longitude symbol comment. After other text the whole information field is the comment.
bool decodePlain(Station& s, MonitoredLine& m, PositRecord& positBuffer, int b) {
    if (b == 0 || m.at(b + 9) != '/' || m.at(b + 5) != '.') return false;
    const int offset = b == m.colonPos + 1 ? 21 : m.colonPos + 2 - b;
    m.colonPos = b - 1;
    startRecord(s.st, m, positBuffer);
    positBuffer.setCol(18, "!******/");
    positBuffer.setCol(26, m.from(b + 1));
    filePosition(s, positBuffer, {}, commentFrom(m, offset));
    return true;
}

// A report in one of the newer forms, filed as the station's own forms are; an object or item named as
// the own station is refused, as the object rewriting refuses it. False when the field is in none.
bool decodeNewer(Station& s, MonitoredLine& m, PositRecord& positBuffer) {
    if (m.info(1) == '=' && decodePlain(s, m, positBuffer, m.colonPos + 1)) return true;
    NewerReport r;
    if (!decodeNewerForm(s, m, r)) return false;
    if (r.record.view(1, 9) == s.st.positList[0].view(1, 9)) {
        s.st.monitorTag = "My:";
        return true;
    }
    positBuffer = r.record;
    filePosition(s, positBuffer, r.prefix, r.comment);
    return true;
}

}  // namespace

void decodeInformationField(Station& s, MonitoredLine& m) {
    ProgramState& st = s.st;
    if (m.info(1) != '$' && ggaShape(m)) m.text.insert(static_cast<size_t>(m.colonPos), "$GPGGA,");
    if (m.info(1) == '$') {
        st.monitorTag.assign(m.from(m.colonPos + 4).substr(0, 3));
        st.monitorTag += ':';
        handleNmea(s, m.text, m.colonPos, m.stationKey);
        if (st.allPacketsView) boxTextRow(s, 23, 14);
        return;
    }
    st.monitorTag = "TAV:";
    const std::string_view received = m.from(m.colonPos + 1);
    PositRecord positBuffer;
    const char type = m.info(1);
    const bool newerFirst = newerFormFirst(type);
    if (newerFirst && decodeNewer(s, m, positBuffer)) {
        if (st.allPacketsView && !positBuffer.blank()) boxTextRow(s, 23, 14);
        return;
    }
    const bool grid = (type == '[' || type == '@') && decodeGrid(s, m, positBuffer);
    if (!grid && (type == '@' || type == 'z' || type == '*' || type == '-' || type == '/'))
        decodeTimestamped(s, m, positBuffer);
    decodePlain(s, m, positBuffer, findFrom(m.text, '!', 7));
    // The newer forms of the other types are those the station's own rules found nothing in.
    if (positBuffer.blank() && !grid && !newerFirst) decodeNewer(s, m, positBuffer);
    if (!positBuffer.blank()) {
        if (st.allPacketsView) boxTextRow(s, 23, 14);
        return;
    }
    if (upper(std::string(received.substr(0, 6))) == "?TAVR?") {
        answerQuery(s, true);
    } else if (received.starts_with("?WX?")) {
        st.nextPositionTime = s.now() + static_cast<float>(s.pf.random().next() * 10);
    } else if (!received.starts_with("Ping! ")) {
        st.monitorTag = "BCN:";
        beaconUpdate(s, m.destPrefix, received);
    }
}

}  // namespace tavr
