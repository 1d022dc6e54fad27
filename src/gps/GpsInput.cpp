// NMEA sentences from a GPS or LORAN receiver, from the TNC's line and from packets, and the lines of a
// satellite-navigation receiver, turned into PositRecords.
#include <algorithm>

#include "core/NumberText.h"
#include "core/Screen.h"
#include "geo/Geo.h"
#include "gps/Gps.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {

constexpr int kReaderWants = 40;    // characters the receiver must have sent for a read
constexpr int kStaleAbove = 500;    // more than this waiting is old data, thrown away first
constexpr float kPairedWithin = 3;  // seconds a VTG may follow its GGA or GLL
constexpr float kSentencePause = 0.2f;

// A sentence and the field cursor q that walks its commas, with the error flag the field readers set.
struct Fields {
    std::string_view text;
    int q;
    bool error = false;

    // n characters from the cursor (fewer at the end of the sentence).
    std::string_view take(int n) const { return textFrom(text, q).substr(0, static_cast<size_t>(n)); }
};

// Moves the cursor past the next comma, onto the following field, wherever it stands in the line; a
// sentence without a further comma sets the error flag. The field itself may be empty.
void nextField(Fields& f) {
    const int comma = findFrom(f.text, ',', f.q);
    if (comma == 0) {
        f.error = true;
        return;
    }
    f.q = comma + 1;
}

// The next field, its first n characters: a field the fix is made of, so one missing or empty sets the
// error flag.
std::string_view readField(Fields& f, int n) {
    nextField(f);
    const char c = nthChar(f.text, f.q);
    if (c == ',' || c == '\0') f.error = true;
    return f.take(n);
}

// "z", the day and hhmm of the time field after the cursor's comma; a UTC time that is already tomorrow
// by the local clock takes tomorrow's day. "*******" when there is no time field.
FixedText<7> nmeaTimeStamp(const Station& s, Fields& f) {
    const ProgramState& st = s.st;
    const int comma = findFrom(f.text, ',', f.q);
    if (comma == 0) return FixedText<7>("*******");
    f.q = comma + 1;
    FixedText<7> stamp;
    stamp.set(1, 'z');
    stamp.setCol(2, 3, std::string_view(st.dtg).substr(0, 2));
    if (st.utcOffset != 0 && leadingDecimal(f.take(2)) + st.utcOffset < 0) {
        const int day = static_cast<int>(leadingDecimal(stamp.view(2, 3))) + 1;
        stamp.set(2, static_cast<char>('0' + (day == 32 ? 0 : day / 10)));
        stamp.set(3, static_cast<char>('0' + (day == 32 ? 1 : day % 10)));
    }
    stamp.setCol(4, 7, f.take(4));
    return stamp;
}

// "/" latitude (7) hemisphere "/" longitude (8) hemisphere from the four fields after the cursor's one.
// A missing or empty field is shown with what was read.
FixedText<19> nmeaLatLon(Station& s, Fields& f) {
    FixedText<19> pair;
    pair.set(1, '/');
    pair.setCol(2, 8, readField(f, 7));
    pair.setCol(9, 9, readField(f, 1));
    pair.set(10, '/');
    pair.setCol(11, 18, readField(f, 8));
    pair.setCol(19, 19, readField(f, 1));
    if (f.error) {
        s.screen().printAt(1, 17, " BAD NMEA L/L: ");
        s.screen().print(pair.view());
        boxWeatherArea(s, 12);
    }
    return pair;
}

// The entry of the station (added when it has none) and its record up to the course: key, update time,
// fix time stamp, position and symbol.
PositRecord fixRecord(Station& s, std::string_view callsign, const FixedText<7>& stamp, const FixedText<19>& pair) {
    findPosit(s, callsign);
    if (s.st.curPosit < 0) addPosit(s, callsign);
    PositRecord rec;
    rec.setCol(1, 10, callsign);
    rec.setCol(11, 16, s.st.dtg);
    rec.setCol(18, 24, stamp.view());
    rec.setCol(25, 43, pair.view());
    rec.set(44, symbolFromSsid(s, callsign));
    return rec;
}

// A GGA or GLL fix waits for the course of a VTG. The altitude the sentence gave is kept for an aircraft.
void holdFix(Station& s, PositRecord rec, std::string_view courseSpeed, std::string altitude,
             std::string_view fixSource) {
    ProgramState& st = s.st;
    if (rec.at(44) != '\'') altitude.clear();
    rec.setCol(45, 51, courseSpeed);
    rec.setCol(52, altitude);
    rec.setCol(52 + static_cast<int>(altitude.size()), fixSource);
    st.pendingFix = rec;
    st.pendingFixTime = s.now();
}

void handleGga(Station& s, Fields& f, std::string_view callsign) {
    if (s.st.pendingFixTime != 0) commitPendingFix(s);
    f.error = false;
    const FixedText<7> stamp = nmeaTimeStamp(s, f);
    const FixedText<19> pair = nmeaLatLon(s, f);
    if (f.error) return;
    std::string_view fixSource = nthChar(f.text, f.q + 2) == '1' ? "/GGA FIX" : "/Last gps fix";
    std::string altitudeText;
    f.q += 7;  // past the quality and a two-digit satellite count, to the dilution
    if (f.q > static_cast<int>(f.text.size())) {
        fixSource = "/PACCOMM GGA report";  // the PACCOMM form ends after the satellites
    } else {
        nextField(f);
        const int altitude = f.q;
        nextField(f);
        if (f.error) return;
        const std::string_view field = f.text.substr(static_cast<size_t>(altitude - 1), static_cast<size_t>(f.q - 1 - altitude));
        if (!field.empty()) altitudeText = "'" + std::string(field) + " Altitude";
    }
    holdFix(s, fixRecord(s, callsign, stamp, pair), "GGA/NUL", altitudeText, fixSource);
}

void handleGll(Station& s, Fields& f, std::string_view callsign, int b) {
    ProgramState& st = s.st;
    if (st.pendingFixTime != 0) commitPendingFix(s);
    f.error = false;
    const FixedText<19> pair = nmeaLatLon(s, f);
    if (f.error) return;
    std::string_view fixSource = "/Last NMEA fix";
    if (textFrom(f.text, b + 2).starts_with("LC")) {
        fixSource = "/Last LORAN fix";
        st.monitorTag = "LOR:";
    }
    holdFix(s, fixRecord(s, callsign, FixedText<7>(st.zoneStamp), pair), "GLL/NUL", "", fixSource);
}

void handleRmc(Station& s, Fields& f, std::string_view callsign) {
    const FixedText<7> stamp = nmeaTimeStamp(s, f);
    f.error = false;  // a fix without its time is still a fix
    nextField(f);     // the status: void fixes are taken too
    const FixedText<19> pair = nmeaLatLon(s, f);
    const FixedText<3> speed(readField(f, 3));
    const FixedText<3> course(readField(f, 3));
    if (f.error) return;
    PositRecord rec = fixRecord(s, callsign, stamp, pair);
    rec.setCol(45, 47, course.view());
    rec.set(48, '/');
    rec.setCol(49, 51, speed.view());
    rec.setCol(52, "/RMC Fix");
    commitPosit(s, rec);
}

// The course and speed of the fix waiting for the same station; a VTG with nothing to pair is dropped.
void handleVtg(Station& s, Fields& f, std::string_view callsign) {
    ProgramState& st = s.st;
    findPosit(s, callsign);
    if (st.curPosit < 0 || st.pendingFixTime == 0 || elapsed(s.now(), st.pendingFixTime) > kPairedWithin ||
        st.pendingFix.view(1, 9) != FixedText<9>(callsign).view())
        return;
    f.error = false;
    const FixedText<3> course(readField(f, 3));  // true course
    for (int i = 0; i < 3; ++i) nextField(f);    // past its "T", the magnetic course and its "M"
    const FixedText<3> speed(readField(f, 3));   // knots
    if (f.error) {
        st.pendingFix.setCol(45, 51, "VTG/ERR");
    } else {
        st.pendingFix.setCol(45, 47, course.view());
        st.pendingFix.set(48, '/');
        st.pendingFix.setCol(49, 51, speed.view());
    }
    commitPosit(s, st.pendingFix);
}

}  // namespace

void handleNmea(Station& s, std::string_view sentence, int b, std::string_view callsign) {
    ProgramState& st = s.st;
    const std::string_view type = textFrom(sentence, b + 4).substr(0, 3);
    Fields f{sentence, b + 7};
    if (type == "GGA") {
        handleGga(s, f, callsign);
        st.gotPosition = true;
        plainDelay(s, kSentencePause);
    } else if (type == "GLL") {
        handleGll(s, f, callsign, b);
        st.gotPosition = true;
        plainDelay(s, kSentencePause);
    } else if (type == "RMC") {
        handleRmc(s, f, callsign);
        st.gotPosition = st.fixComplete = true;
    } else if (type == "VTG") {
        handleVtg(s, f, callsign);
        if (st.gotPosition) st.fixComplete = true;
    }
    // Another station's sentences place only that station.
    if (callsign != st.positList[0].view(1, 10)) return;
    if (st.gotPosition) {
        st.ownPositionUnset = false;
        st.gpsReadTime = s.now();
    }
    if (st.fixComplete) {
        // The fix is complete: the line goes back to the TNC (hardware single-port operation), and what the
        // receiver sent on it meanwhile is thrown away. A receiver on its own port leaves the TNC's lines be.
        writeModemControl(s, readModemControl(s) | 3);
        if (st.hardwareSinglePortMode) flushTnc(s);
    }
}

void commitPendingFix(Station& s) {
    ProgramState& st = s.st;
    // Found again by its callsign: the entry may have moved since (a full list rolls over).
    findPosit(s, st.pendingFix.view(1, 9));
    if (st.curPosit < 0) addPosit(s, st.pendingFix.view(1, 10));
    commitPosit(s, st.pendingFix);
}

char symbolFromSsid(const Station& s, std::string_view callsign) {
    const ProgramState& st = s.st;
    const FixedText<9> call(callsign);
    const std::string_view trimmed = call.trimmedView();
    char symbol = '/';
    switch (trimmed.empty() ? ' ' : trimmed.back()) {
        case '5': symbol = 'Y'; break;
        case '6': symbol = 'o'; break;
        case '7': symbol = '\''; break;  // aircraft
        case '8': symbol = 's'; break;
        case '9': symbol = '>'; break;
        default: break;
    }
    // A station may name its symbol in its beacon; only its own beacon counts.
    if (st.curLatest > 0 && st.curLatest <= st.latestCount) {
        const LatestRecord& latest = st.latestList[st.curLatest];
        if (latest.view(1, 9) == call.view() && latest.at(18) == '{' && latest.at(20) == '}') symbol = latest.at(19);
    }
    return symbol;
}

void gpsReader(Station& s) {
    ProgramState& st = s.st;
    showNotice(s, " Getting NMEA fix... ", 10);
    while (charsWaiting(s, kAuxChannel) > kStaleAbove) readChars(s, kAuxChannel, 250);
    st.gotPosition = st.fixComplete = false;
    const float start = s.now();
    while (!st.fixComplete && elapsed(s.now(), start) <= 3 && charsWaiting(s, kAuxChannel) >= kReaderWants) {
        // The line feed that ended the previous line stands before the "$".
        handleNmea(s, readAuxLine(s), 1, st.positList[0].view(1, 10));
    }
}

void satnavLine(Station& s, std::string line) {
    ProgramState& st = s.st;
    line.erase(0, std::min(line.size(), line.find_first_not_of('\n')));
    line.resize(std::max<size_t>(line.size(), 22), ' ');  // the columns of a short line read as blanks
    const std::string_view tag = textSpan(line, 5, 7);
    if (tag == "LAT") {
        st.satnavLat.setCol(2, 3, textSpan(line, 12, 13));
        st.satnavLat.setCol(4, 8, textSpan(line, 15, 19));
    } else if (tag == "LON") {
        st.satnavLon.set(2, line[10] == ' ' ? '0' : line[10]);
        st.satnavLon.setCol(3, 4, textSpan(line, 12, 13));
        st.satnavLon.setCol(5, 9, textSpan(line, 15, 19));
    }
    if (textSpan(line, 3, 7) == "SPEED") {
        const FixedText<5> speed(textSpan(line, 8, 12));
        const double value = leadingDecimal(speed.view());
        std::string_view cut = speed.view();
        if (value > 9.9) cut = cut.substr(0, 3);
        if (value < 10) cut = cut.substr(cut.size() - 3);
        st.satnavSpeed.assign(cut);
        st.satnavHeading.assign(textSpan(line, 16, 18) == "HDG" ? textSpan(line, 20, 22) : "000");
    }
    PositRecord& own = st.positList[0];
    const FixedText<10> key(own.view(1, 10));
    own.clear();
    own.setCol(1, 10, key.view());
    own.setCol(11, 16, st.dtg);
    own.setCol(18, 24, st.zoneStamp);
    own.setCol(25, 33, st.satnavLat.view());
    own.setCol(34, 43, st.satnavLon.view());
    own.set(44, '/');
    own.setCol(45, 47, st.satnavHeading.view());
    own.set(48, '/');
    own.setCol(49, 51, st.satnavSpeed.view());
    own.setCol(52, "/SATNAV Fix");
    s.screen().printAt(25, 1, "SATNAV POSIT: ");
    s.screen().print(own.trimmedView());
}

}  // namespace tavr
