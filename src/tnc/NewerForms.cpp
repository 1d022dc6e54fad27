// The newer report forms into PositRecords (NewerForms.h).
#include "tnc/NewerForms.h"

#include <algorithm>
#include <cmath>

#include "geo/Geo.h"

namespace tavr {

namespace {

constexpr std::string_view kNoTime = "******";

int code(char c) { return static_cast<unsigned char>(c); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool printable(char c) { return c > ' ' && c < 127; }
// A digit of base 91: "!" (0) to "{" (90).
bool base91(char c) { return code(c) >= 33 && code(c) <= 123; }

// "/" the primary table, "\" the alternate one, or a letter or digit laid over a symbol of the alternate one.
bool symbolTable(char c) { return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || digit(c); }

// Text against a pattern: "9" a digit, "#" a digit or the blank of an ambiguous position, "N" and "W" either
// letter of their hemispheres, anything else itself.
bool shaped(std::string_view text, std::string_view pattern) {
    if (text.size() < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[i], p = pattern[i];
        const bool ok = p == '9'   ? digit(c)
                        : p == '#' ? digit(c) || c == ' '
                        : p == 'N' ? c == 'N' || c == 'S'
                        : p == 'W' ? c == 'W' || c == 'E'
                                   : c == p;
        if (!ok) return false;
    }
    return true;
}

// Course and speed, and an altitude, as a report carries them.
struct Motion {
    bool moving = false;
    long course = 0, speed = 0;  // degrees, knots
    bool high = false;
    long feet = 0;
};

// The record up to its position: the key, the time of receipt, the type and the report's own time.
void startRecord(const ProgramState& st, std::string_view key, char type, std::string_view stamp, PositRecord& rec) {
    rec.clear();
    rec.setCol(1, 10, key);
    rec.setCol(11, 16, st.dtg);
    rec.set(18, type);
    rec.setCol(19, 24, stamp);
    rec.set(25, '/');
}

// Columns 26-44 from numbers: the position in hundredths of a minute, the table and the symbol.
void positionInto(PositRecord& rec, int64_t lat, int64_t lon, char table, char symbol) {
    const LatLonText t = hundredthsText(lat, lon);
    rec.setCol(26, t.lat.view());
    rec.set(34, table);
    rec.setCol(35, t.lon.view());
    rec.set(44, symbol);
}

// Columns 45 on, as the station's own forms lay them out: course and speed as ccc/sss, an altitude as
// "/A=" and six digits of feet, then the comment.
void motionInto(PositRecord& rec, const Motion& mo, std::string_view comment) {
    int c = 45;
    if (mo.moving) {
        rec.setDigits(45, 3, mo.course);
        rec.set(48, '/');
        rec.setDigits(49, 3, std::min(mo.speed, 999L));
        c = 52;
    }
    if (mo.high) {
        const long feet = std::clamp(mo.feet, -99999L, 999999L);
        rec.setCol(c, "/A=");
        if (feet < 0) {
            rec.set(c + 3, '-');
            rec.setDigits(c + 4, 5, -feet);
        } else {
            rec.setDigits(c + 3, 6, feet);
        }
        c += 9;
    }
    if (c > 45 && !comment.empty()) rec.set(c++, mo.high ? ' ' : '/');
    rec.setCol(c, comment);
}

// Latitude, table, longitude and symbol from info(k) on, then course and speed and the comment, copied
// into the record as they stand, as the station's own time-stamped form is.
bool uncompressed(const MonitoredLine& m, int k, NewerReport& out) {
    const std::string_view at = m.from(m.colonPos + k);
    if (at.size() < 19 || !shaped(at, "99##.##N") || !symbolTable(at[8]) || !shaped(at.substr(9), "999##.##W") ||
        !printable(at[18]))
        return false;
    out.record.setCol(26, at);
    // Course and speed ("ccc/sss", dots when unknown) come straight after the symbol, the comment straight
    // after them or behind one more "/"; other text with a "/" in it is all comment.
    std::string_view comment = at.substr(19);
    if (shaped(comment, "###/###") || shaped(comment, ".../..."))
        comment.remove_prefix(comment.size() > 7 && comment[7] == '/' ? 8 : 7);
    out.comment = comment;
    return true;
}

// From info(k): the table (not a digit), latitude and longitude in four base-91 digits each, the symbol, two
// characters of course and speed (or of an altitude, or of a radio range) and the type character, then the
// comment.
bool compressed(const MonitoredLine& m, int k, NewerReport& out) {
    const std::string_view at = m.from(m.colonPos + k);
    // Never a digit, with which an uncompressed position starts: overlay digits are written "a" to "j" here,
    // and as the digits in the other forms and in the record.
    if (at.size() < 13 || digit(at[0])) return false;
    const char table = at[0] >= 'a' && at[0] <= 'j' ? static_cast<char>('0' + (at[0] - 'a')) : at[0];
    if (!symbolTable(table)) return false;
    int64_t y = 0, x = 0;
    for (size_t i = 1; i <= 4; ++i) {
        if (!base91(at[i]) || !base91(at[i + 4])) return false;
        y = y * 91 + code(at[i]) - 33;
        x = x * 91 + code(at[i + 4]) - 33;
    }
    // 90 - y / 380926 degrees of latitude and x / 190463 - 180 east, in hundredths of a minute cut toward 0.
    const int64_t lat = (90 * 380926 - y) * 6000 / 380926, lon = (180 * 190463 - x) * 6000 / 190463;
    const char symbol = at[9], c = at[10], s = at[11], type = at[12];
    if (lat < -90 * 6000 || lon < -180 * 6000 || !printable(symbol)) return false;
    Motion mo;
    if (c != ' ' && c != '{') {  // a blank: neither; "{": s is the radio range
        if (!base91(c) || !base91(s) || !base91(type)) return false;
        if (((code(type) - 33) >> 3 & 3) == 2) {  // the altitude of a GGA fix
            mo.high = true;
            mo.feet = std::lround(std::pow(1.002, (code(c) - 33) * 91 + code(s) - 33));
        } else {
            mo.moving = true;
            mo.course = (code(c) - 33) * 4;
            mo.speed = std::lround(std::pow(1.08, code(s) - 33) - 1);
        }
    }
    out.comment = at.substr(13);
    out.anyDestination = true;
    positionInto(out.record, lat, lon, table, symbol);
    motionInto(out.record, mo, out.comment);
    return true;
}

// A compressed or an uncompressed position from info(k).
bool position(const MonitoredLine& m, int k, NewerReport& out) {
    return compressed(m, k, out) || uncompressed(m, k, out);
}

// "@" or "/", a time stamp ending in "z" or "h" and a position of either form, or the local stamp ending in
// "/" and a compressed position (an uncompressed one is the station's own form).
bool stamped(const Station& s, const MonitoredLine& m, NewerReport& out) {
    const char zone = m.info(8);
    FixedText<6> dtg;
    if (!stampDtg(s, m.from(m.colonPos + 2), false, dtg)) return false;
    startRecord(s.st, m.stationKey, zone == '/' ? m.info(1) : 'z', dtg.view(), out.record);
    if (zone == '/' ? !compressed(m, 9, out) : !position(m, 9, out)) return false;
    out.prefix = m.from(m.colonPos + 1).substr(0, 8);
    return true;
}

// ";", the name in 9 characters, "*" live or "_" killed, a time stamp and a position: filed under the name,
// with the originator, as the station's own objects are.
bool object(const Station& s, const MonitoredLine& m, NewerReport& out) {
    const std::string_view name = m.from(m.colonPos + 2).substr(0, 9);
    const char state = m.info(11);
    FixedText<6> dtg;
    if (name.size() < 9 || FixedText<9>(name).blank() || (state != '*' && state != '_') ||
        !stampDtg(s, m.from(m.colonPos + 12), true, dtg))
        return false;
    startRecord(s.st, name, state == '*' ? '*' : '-', dtg.view(), out.record);
    if (!position(m, 19, out)) return false;
    out.record.setCol(76, originatorTag(m.fromCall));
    out.prefix = m.from(m.colonPos + 11).substr(0, 8);
    out.anyDestination = true;
    return true;
}

// ")", a name of 3 to 9 characters ended by "!" live or "_" killed, and a position without a time.
bool item(const Station& s, const MonitoredLine& m, NewerReport& out) {
    const std::string_view field = m.from(m.colonPos + 2).substr(0, 10);
    const size_t end = field.find_first_of("!_");
    if (end == std::string_view::npos || end < 3 || FixedText<9>(field.substr(0, end)).blank()) return false;
    startRecord(s.st, field.substr(0, end), field[end] == '!' ? '*' : '-', kNoTime, out.record);
    if (!position(m, 3 + static_cast<int>(end), out)) return false;
    out.record.setCol(76, originatorTag(m.fromCall));
    out.anyDestination = true;
    return true;
}

// A digit of the latitude in the destination: "0"-"9", "A"-"J" and "P"-"Y" are 0-9, "K", "L" and "Z" a
// digit left out; -1 for anything else.
int latitudeDigit(char c) {
    if (digit(c)) return c - '0';
    if (c >= 'A' && c <= 'J') return c - 'A';
    if (c >= 'P' && c <= 'Y') return c - 'P';
    return c == 'K' || c == 'L' || c == 'Z' ? 0 : -1;
}
bool highLetter(char c) { return c >= 'P' && c <= 'Z'; }

// The latitude in the destination's six characters (its SSID aside), which also say north, a longitude
// beyond 100 degrees and west; longitude, speed and course in info(2)-info(7) (each a byte less 28), the
// symbol and its table in info(8) and info(9), and an altitude at the start of the comment.
bool destinationEncoded(const Station& s, const MonitoredLine& m, NewerReport& out) {
    std::string_view dest = m.from(m.gtPos + 2);
    dest = dest.substr(0, dest.find_first_of("-,:* "));
    if (dest.size() != 6 || m.lineLength() < m.colonPos + 9) return false;
    int d[6];
    for (size_t i = 0; i < 6; ++i)
        if ((d[i] = latitudeDigit(dest[i])) < 0) return false;
    int64_t lat = (d[0] * 10 + d[1]) * 6000 + (d[2] * 10 + d[3]) * 100 + d[4] * 10 + d[5];
    if (d[2] > 5 || lat > 90 * 6000) return false;
    if (!highLetter(dest[3])) lat = -lat;
    int b[8];
    for (int k = 2; k <= 7; ++k)
        if ((b[k] = code(m.info(k)) - 28) < 0 || b[k] > 99) return false;
    int degrees = b[2] + (highLetter(dest[4]) ? 100 : 0);
    if (degrees >= 190) degrees -= 190;
    else if (degrees >= 180) degrees -= 80;
    const int minutes = b[3] >= 60 ? b[3] - 60 : b[3];
    int64_t lon = degrees * 6000 + minutes * 100 + b[4];
    if (!highLetter(dest[5])) lon = -lon;  // east
    Motion mo;
    mo.moving = true;
    mo.speed = b[5] * 10 + b[6] / 10;
    if (mo.speed >= 800) mo.speed -= 800;
    mo.course = b[6] % 10 * 100 + b[7];
    if (mo.course >= 400) mo.course -= 400;
    const char symbol = m.info(8), table = m.info(9);
    if (mo.course > 360 || !printable(symbol) || !symbolTable(table)) return false;
    std::string_view comment = m.from(m.colonPos + 10);
    if (comment.size() >= 4 && base91(comment[0]) && base91(comment[1]) && base91(comment[2]) && comment[3] == '}') {
        const long metres =
            (code(comment[0]) - 33) * 8281L + (code(comment[1]) - 33) * 91L + code(comment[2]) - 33 - 10000;
        mo.high = true;
        mo.feet = std::lround(static_cast<double>(metres) * 3.28084);
        comment.remove_prefix(4);
    }
    startRecord(s.st, m.stationKey, '!', kNoTime, out.record);
    positionInto(out.record, lat, lon, table, symbol);
    out.comment = comment;
    out.anyDestination = true;
    motionInto(out.record, mo, comment);
    return true;
}

bool destinationEncodedType(char type) { return type == '`' || type == '\'' || type == '\x1c' || type == '\x1d'; }

}  // namespace

bool newerFormFirst(char type) { return type == '=' || type == ';' || type == ')' || destinationEncodedType(type); }

bool decodeNewerForm(const Station& s, const MonitoredLine& m, NewerReport& out) {
    out = NewerReport();
    const char type = m.info(1);
    switch (type) {
        case '!':
        case '=':
            startRecord(s.st, m.stationKey, '!', kNoTime, out.record);
            return compressed(m, 2, out);
        case '@':
        case '/':
            return stamped(s, m, out);
        case ';':
            return object(s, m, out);
        case ')':
            return item(s, m, out);
        default:
            return destinationEncodedType(type) && destinationEncoded(s, m, out);
    }
}

bool colonFormMessage(const MonitoredLine& m) { return m.info(1) == ':' && m.info(11) == ':'; }

std::string_view thirdPartyLine(const MonitoredLine& m) {
    if (m.info(1) != '}') return {};
    const std::string_view inner = m.from(m.colonPos + 2);
    const int gt = findFrom(inner, '>', 4);
    return gt >= 4 && gt <= 10 && findFrom(inner, ':', gt) != 0 ? inner : std::string_view();
}

bool acceptedAnyDestination(const Station& s, const MonitoredLine& m) {
    if (!thirdPartyLine(m).empty() || colonFormMessage(m)) return true;
    NewerReport r;
    return decodeNewerForm(s, m, r) && r.anyDestination;
}

std::string originatorTag(std::string_view call) {
    return "<" + std::string(call.substr(call.size() - std::min<size_t>(call.size(), 3))) + ">";
}

}  // namespace tavr
