// Objects: PositList records this station sends under their own names. The editor that adds and moves
// them also fixes the own position; Kill, Uplink and QuitXmit change who sends an object.
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "wxdf/WxDf.h"

namespace tavr {

namespace {

// The symbol of each key from "@" to "Z"; "W" opens the weather menu.
constexpr std::string_view kSymbols = "@'[o#!:&)},+.]x/;-=s\\(>W%Yz";
constexpr const char* kSymbolMenu[] = {
    " Air Bbs Circle Digi Emergency Fire Gateway Hump tcpIp  J  Kross Location Mbox ",
    " Node Object Portable Qth Rail Ship Triangle U Vehicle Weathr dXclustr Yacht Z ",
};
constexpr const char* kWeatherMenu[] = {
    " SPECIAL WEATHER SYMBOLS:   Advisory(small craft), Cloudy, Flooding, Gale, fOg  ",
    " Hurricane, PartlyCdy, Quake, Rain, Snow, slEEt, $unny, Tstorm, Wx-report    ",
};
// The weather keys that stand for another symbol; every other key is its own symbol.
constexpr std::string_view kWeatherKeys = "ACEFGPRSW", kWeatherSymbols = "a(ewgp\"*_";

constexpr const char* kNetControlCaution =
    "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";

// A key that is a symbol of its own: any printable character but the blank. Extended keys, control keys,
// Enter and no key at all choose nothing.
char ownSymbol(const std::string& key) {
    const unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
    return c > ' ' && c < 127 ? static_cast<char>(c) : 0;
}

char menuSymbol(const std::string& key) {
    const char c = ownSymbol(key);
    return c >= '@' && c <= 'Z' ? kSymbols[static_cast<size_t>(c - '@')] : c;
}

char weatherSymbol(const std::string& key) {
    const char c = ownSymbol(key);
    const size_t k = c ? kWeatherKeys.find(c) : std::string_view::npos;
    return k == std::string_view::npos ? c : kWeatherSymbols[k];
}

// Two menu rows at the bottom of the screen, boxed.
void showMenu(Station& s, const char* const (&rows)[2]) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    for (int r = 0; r < 2; ++r) {
        fb.printAt(24 + r, 1, kBlankRow);
        fb.printAt(24 + r, 1, rows[r]);
    }
    fb.box(0, 23 * rh, 639, 25 * rh - 1, 11);
}

// A record holds a course and a speed (CCC/SSS) when a "/" follows its first three comment characters.
bool hasCourse(const PositRecord& r) { return r.at(48) == '/'; }

// The record's comment, wherever its layout puts it: after the bearing of a direction finder, after a
// course and speed, or at the start of the comment area.
std::string_view commentOf(const PositRecord& r) {
    int c = 45;
    if (r.at(44) == '\\') c = 61;
    else if (hasCourse(r)) c = r.at(52) == '/' ? 53 : 52;
    return withoutTrailingBlanks(r.view(c));
}

// The edit so far on row 24, over a blank row 25, boxed with the prompt row.
void showWork(Station& s, const PositRecord& work) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.printAt(25, 1, kBlankRow);
    fb.printAt(24, 1, "POS: " + work.col(1, 75));
    fb.box(0, 22 * rh, 639, 24 * rh - 1, 11);
}

// A question on the prompt row and the answer typed at a column of it.
std::string askAtColumn(Station& s, const std::string& question, int col, size_t maxLength = 255) {
    s.screen().printAt(23, 1, question);
    return readLine(s, 23, col, maxLength);
}

// A latitude DDMM.mmN or longitude DDDMM.mmW: its point and hemisphere letter where they belong (minute
// digits may be blanks).
bool positionText(const std::string& text, size_t width, std::string_view hemispheres) {
    return text.size() == width && text[width - 4] == '.' && hemispheres.find(text.back()) != std::string_view::npos;
}

// The latitude and longitude typed as "/" latitude "/" longitude; false when both were left empty.
bool askLatLong(Station& s, std::string& position) {
    for (;;) {
        const std::string lat = upper(askLine(s, "Latitude (DDmm.xxN)"));
        const std::string lon = upper(askLine(s, "Longitude (DDDmm.xxW)"));
        if (lat.empty() && lon.empty()) {
            closePrompt(s);
            return false;
        }
        // Texts of other lengths would shift the rest of the record, and one without its point or hemisphere
        // would be read as another place.
        if (positionText(lat, 8, "NS") && positionText(lon, 9, "EW")) {
            position = "/" + lat + "/" + lon;
            return true;
        }
        s.screen().printAt(22, 1, "Redo from start...");
    }
}

// The editor on PositList slot `slot`, starting from `source` (the slot itself, or the provisional record
// of an object being added, which takes a new slot of both lists), at the position text given.
void editRecord(Station& s, int slot, const PositRecord& source, bool adding, const std::string& position) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    // Whatever it was, the record becomes an own live object (or the own station's report).
    PositRecord work;
    work.setCol(1, 10, source.view(1, 10));
    work.setCol(11, 17, st.dtg);
    work.set(18, slot > 0 ? '+' : st.utcOffset == 0 ? 'z' : '@');
    work.setCol(19, 24, st.dtg);
    work.setCol(25, 43, position);
    work.setCol(44, source.view(44));
    showWork(s, work);

    if (const char symbol = chooseSymbol(s)) work.set(44, symbol);
    showWork(s, work);

    // A record without a course (a comment from column 45) stands still.
    std::string course = hasCourse(source) ? source.col(45, 47) : "000";
    std::string speed = hasCourse(source) ? source.col(49, 51) : "000";
    std::string answer = askAtColumn(s, "Enter new COURSE (" + course + ")                          ", 23);
    if (!answer.empty()) course = zeroFilled(answer, 3);
    work.setCol(45, 48, course + "/");
    showWork(s, work);
    answer = askAtColumn(s, "Enter new SPEED  (" + speed + ")       ", 23);
    if (!answer.empty()) speed = zeroFilled(answer, 3);
    work.setCol(48, 52, "/" + speed + "/");
    showWork(s, work);

    const bool finder = work.at(44) == '\\';
    if (finder) {
        enterBeamHeading(s, work);
        showWork(s, work);
    }
    const bool moving = leadingDecimal(course) != 0 || leadingDecimal(speed) != 0;
    const int commentCol = finder ? 61 : moving ? 53 : 45;
    const std::string question = std::string("Enter new or modified comments ") +
                                 (finder   ? "for  this  Direction Finder? " + std::string(17, ' ')
                                  : moving ? "(or hit CR if same)? " + std::string(25, ' ')
                                           : "(or hit CR)? " + std::string(34, ' '));
    answer = askAtColumn(s, question, commentCol, static_cast<size_t>(81 - commentCol));
    // The comment kept is the one the record had, moved to where the new layout puts it.
    work.setCol(commentCol, 80, answer.empty() ? commentOf(source) : answer);
    showWork(s, work);

    answer = askAtColumn(s, "Enter DAY-TIME (DDHHMM) or CR if now" + std::string(43, ' '), 37);
    if (!answer.empty()) work.setCol(19, 24, zeroFilled(answer, 6));
    showWork(s, work);

    for (;;) {
        answer = upper(askAtColumn(s, "PosCor position correct and accurate (y/n)            ", 43));
        if (answer == "N") {
            closePrompt(s);
            return;
        }
        if (answer == "Y") break;
        s.bell();
    }
    closePrompt(s);

    if (adding) {
        ++st.positCount;
        ++st.latestCount;
        // Listed in LATEST too, its comment as its beacon text.
        LatestRecord& latest = st.latestList[st.latestCount];
        latest.assign(work.view(1, 25));
        latest.setCol(26, withoutTrailingBlanks(work.view(commentCol)));
        clearHeardHistory(s, st.latestCount);
    }
    st.curPosit = slot;
    commitPosit(s, work, true);
    // Sent at the next turn, then on the decaying periods.
    if (slot == 0) {
        st.positionPeriod = 5;
        st.nextPositionTime = s.now();
        st.ownPositionUnset = false;
    } else {
        st.objectPeriod[slot] = 5;
        st.objectNextTime[slot] = s.now();
    }
    unhook(s);
    if (st.tncMode != "TNC") {
        fb.printAt(25, 1, "  ***  Hit Ctrl-U to UPLOAD the new positions to the TNC  ***  ");
        boxTextRow(s, 25, 14);
    }
}

// The Kill and Uplink commands make the station announce the object again at once.
void announceObject(Station& s, int i) {
    s.st.objectPeriod[i] = 8;
    s.st.objectNextTime[i] = s.now();
}

// The entry Kill, Uplink and QuitXmit act on, or 0 when it is no object entry (the own station has its
// report, not an object).
int selectedObject(const ProgramState& st) { return st.curPosit >= 1 && st.curPosit <= st.positCount ? st.curPosit : 0; }

}  // namespace

char chooseSymbol(Station& s) {
    showMenu(s, kSymbolMenu);
    openPrompt(s);
    s.screen().print("Enter letter indicating object type? _");
    const std::string key = readOneKey(s);
    if (key != "W") return menuSymbol(key);
    showMenu(s, kWeatherMenu);
    return weatherSymbol(readOneKey(s));
}

void addObject(Station& s, bool askPosition) {
    ProgramState& st = s.st;
    if (st.positCount >= kPositCapacity || st.latestCount >= kLatestCapacity) {
        const int rh = st.rowHeight;
        s.screen().printAt(23, 1, "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS ***");
        s.screen().box(0, 22 * rh - 1, 639, 23 * rh, 12);
        return;
    }
    std::string position = st.cursorPosition;
    if (askPosition && !askLatLong(s, position)) return;
    const std::string name = askLine(s, "Enter callsign or object name to add");
    // A name of blanks alone would be no name to file or send the object under.
    if (withoutTrailingBlanks(name).empty()) {
        closePrompt(s);
        st.curPosit = 0;
        return;
    }
    const PositRecord provisional(padded(name, 10) + st.dtg + " +******" + padded(position, 19) + "/object");
    editRecord(s, st.positCount + 1, provisional, true, position);
}

void editStation(Station& s) {
    ProgramState& st = s.st;
    const int i = st.curPosit;
    if (i < 0 || i > st.positCount) return;
    editRecord(s, i, st.positList[i], false, st.cursorPosition);
}

void fixOwnPosition(Station& s) {
    std::string position;
    if (askLatLong(s, position)) editRecord(s, 0, s.st.positList[0], false, position);
}

void killObject(Station& s) {
    const int i = selectedObject(s.st);
    if (i == 0 || s.st.positList[i].at(18) != '+') return;
    s.st.positList[i].set(18, '-');
    s.st.ownKill[i] = true;
    announceObject(s, i);
}

void uplinkObject(Station& s) {
    const int i = selectedObject(s.st);
    if (i == 0) return;
    s.st.positList[i].set(18, '+');
    if (s.st.uplinkEnabled) announceObject(s, i);
}

void quitObject(Station& s) {
    const int i = selectedObject(s.st);
    if (i != 0 && s.st.positList[i].at(18) == '+') s.st.positList[i].set(18, '*');
}

void sendObject(Station& s, int i) {
    const PositRecord& r = s.st.positList[i];
    // Live objects, ours or another station's, go out as "*"; killed ones as "-".
    std::string packet = r.col(1, 9) + (r.at(18) == '-' ? '-' : '*') + r.from(19);
    // A character heard in another station's object that the TNC may not be given is sent as a blank,
    // so that every field stays at its place in the packet.
    for (char& c : packet)
        if (!printableAscii(c)) c = ' ';
    sendTncLine(s, withoutTrailingBlanks(packet));
}

void toggleNetControl(Station& s) {
    s.st.netControl = !s.st.netControl;
    if (!s.st.netControl) s.screen().printAt(24, 1, kBlankRow);  // the whole caution, to its last column
}

void showNetControlCaution(Station& s) {
    s.screen().printAt(24, 1, kNetControlCaution);
    boxTextRow(s, 24, 12);
}

}  // namespace tavr
