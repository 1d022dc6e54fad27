#include "core/Config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "core/DataFile.h"
#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Startup.h"
#include "geo/Geo.h"
#include "map/Map.h"

namespace tavr {

namespace {

// The kinds of lines after the own record. A text item ends at a comma or the line end; a whole line
// is taken as it stands (the path may hold commas); switches are -1 or 0.
struct Item {
    std::string ProgramState::*field;  // null: written as "null", passed over when read
};
struct WholeLine {
    std::string ProgramState::*field;
};
struct Switch {
    bool ProgramState::*field;
    bool readBack = true;  // false: written for the reader's information only
};
struct Number {
    float ProgramState::*field;
};
struct Degrees {  // a position, kept in double precision
    double ProgramState::*field;
};
using Field = std::variant<Item, WholeLine, Switch, Number, Degrees>;

// Lines 2 to 27, in the order of the file.
const std::array kLayout = std::to_array<Field>({
    Item{&ProgramState::tncPort},
    Item{&ProgramState::tncMode},
    Switch{&ProgramState::tncIsAea},
    Switch{&ProgramState::tncAttached},
    Item{&ProgramState::tncBaud},
    Switch{&ProgramState::satnavMode},
    Degrees{&ProgramState::centreLat},
    Degrees{&ProgramState::centreLon},
    Number{&ProgramState::range},
    Item{nullptr},
    WholeLine{&ProgramState::unprotoPath},
    Item{&ProgramState::reservedLine13},
    Switch{&ProgramState::hfMode},
    Switch{&ProgramState::gpsMode},
    Item{&ProgramState::auxPort},
    Switch{&ProgramState::singlePortMode},
    Switch{&ProgramState::hardwareSinglePortMode},
    Item{&ProgramState::auxBaud},
    Switch{&ProgramState::wxStationMode},
    Switch{&ProgramState::dfUnitMode},
    Number{&ProgramState::rainGaugeUnit},
    Number{&ProgramState::auxReadInterval},
    Number{&ProgramState::fixedReportPeriod},
    Switch{&ProgramState::auxActive, false},
    Number{&ProgramState::utcOffset},
    Switch{&ProgramState::quietMode},
});

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// An item as the file can hold it: a comma would end it and a leading quote open a quoted one, so they
// become blanks (the file's lines take care of control characters).
std::string itemText(std::string text) {
    for (char& c : text)
        if (c == ',' || c == '"') c = ' ';
    return text;
}

void readField(InputFile& in, ProgramState& st, const Field& field) {
    std::visit(Overloaded{
                   [&](const Item& f) {
                       std::string text = in.readItem();
                       if (f.field) st.*f.field = std::move(text);
                   },
                   [&](const WholeLine& f) { st.*f.field = in.readLine(); },
                   [&](const Switch& f) {
                       const bool on = in.readNumber() != 0;
                       if (f.readBack) st.*f.field = on;
                   },
                   [&](const Number& f) { st.*f.field = static_cast<float>(in.readNumber()); },
                   [&](const Degrees& f) { st.*f.field = in.readNumber(); },
               },
               field);
}

std::string fieldText(const ProgramState& st, const Field& field) {
    return std::visit(Overloaded{
                          [&](const Item& f) { return f.field ? itemText(st.*f.field) : "null"; },
                          [&](const WholeLine& f) { return st.*f.field; },
                          [&](const Switch& f) { return numberText(st.*f.field ? -1 : 0); },
                          [&](const Number& f) { return numberText(st.*f.field); },
                          [&](const Degrees& f) { return numberText(st.*f.field); },
                      },
                      field);
}

// A line read at a fixed place on the prompt row after the question.
std::string askAt(Station& s, const std::string& question, int col) {
    openPrompt(s);
    s.screen().print(question);
    return readLine(s, 23, col);
}

bool startsWith(const std::string& text, char upper) {
    return !text.empty() && (text[0] == upper || text[0] == upper - 'A' + 'a');
}

}  // namespace

std::string configFileNameFor(const std::string& commandTail) {
    const size_t slash = commandTail.find('/');
    std::string extension = slash == std::string::npos ? "TAV" : commandTail.substr(slash + 1, 3);
    while (!extension.empty() && extension.back() == ' ') extension.pop_back();
    return "\\CFIG403." + extension;
}

void readConfiguration(Station& s) {
    ProgramState& st = s.st;
    st.lastError = 0;
    InputFile in(s, st.configFileName);
    if (!in.ok()) return;
    // The settings are taken only once the whole file has been read: a broken file changes nothing.
    ProgramState read = st;
    PositRecord own(in.readLine());
    for (const Field& field : kLayout) readField(in, read, field);
    if (st.lastError == 0 && !(in.numbersValid() && in.plainText())) errorHandler(s, err::kPastEndOfFile);
    if (st.lastError != 0) return;

    own.setCol(11, 16, st.dtg);
    read.positList[0] = own;
    read.myCall.assign(own.col(1, 9));
    read.auxActive = read.gpsMode || read.singlePortMode || read.dfUnitMode || read.wxStationMode;
    st = std::move(read);
    renewClockTexts(s);  // the zone stamp follows the UTC offset just read
}

void saveConfiguration(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;

    st.curPosit = 0;
    LatLon p;
    latLonFromRecord(st.positList[0].view(), p);
    if (p.lat != 0 || p.lon != 0) {  // a new station has no position yet
        st.cursorLat = p.lat;
        st.cursorLon = p.lon;
    }
    drawCursor(s);
    st.viewMode = "MAP";

    // Whole rows: the shorter texts would leave the end of the control panel or the monitor line beside them.
    using Row = FixedText<Framebuffer::kCols>;
    fb.printAt(24, 1, Row(" You may specify a 3 char extension to your CFIG filename so that when you").view());
    fb.printAt(25, 1, Row(" invoke TAVR from DOS, you can use a /XXX switch to choose your CFIG file.").view());
    fb.box(0, 23 * rh, 639, 25 * rh - 1, 14);
    std::string extension = askLine(s, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (TAV)");
    if (extension.empty()) {
        extension = "TAV";
    } else {
        if (extension[0] == '/') extension.erase(0, 1);
        extension = (extension.substr(0, 3) + "   ").substr(0, 3);
    }
    st.configFileName = "\\CFIG403." + extension;
    closePrompt(s);

    st.currentFileName = st.configFileName;
    const std::string saving = "Saving Configuration to " + st.configFileName + "...";
    fb.printAt(23, 1, saving);
    OutputFile out(s, st.configFileName);
    out.line(st.positList[0].trimmedView());
    for (const Field& field : kLayout) out.line(fieldText(st, field));
    const bool saved = out.commit() == 0;
    // The error handler has said why a write failed; the operator must not read it as saved.
    fb.printAt(23, 1 + static_cast<int>(saving.size()), saved ? "  DONE!" : "  FAILED!");
}

void saveOrDeleteConfiguration(Station& s) {
    ProgramState& st = s.st;
    openPrompt(s);
    s.screen().print("Save configuration file or Delete it (S or D)? _");
    const std::string answer = readOneKey(s);
    if (answer == "S") {
        saveConfiguration(s);
    } else if (answer == "D") {
        st.currentFileName = st.configFileName;
        const int e = guarded(s, [&] { return s.pf.files().remove(st.configFileName); });
        // A file that was not there is as good as deleted; any other failure leaves it, and the station.
        if (e != 0 && e != err::kFileNotFound) return;
        st.myCall.clear();
        openPrompt(s);
        s.screen().print(st.configFileName + " has been deleted.  Quit and RESTART program to reconfigure.");
    }
}

void askAuxTimings(Station& s) {
    ProgramState& st = s.st;
    if (!st.singlePortMode || st.hardwareSinglePortMode) {
        const std::string answer = askAt(
            s, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + numberText(st.auxReadInterval) + ") ",
            68);
        if (!answer.empty()) st.auxReadInterval = static_cast<float>(numberValue(answer));
        // The devices cannot be read faster than they send.
        if (st.dfUnitMode) st.auxReadInterval = std::max(st.auxReadInterval, 1.0f);
        if (st.wxStationMode || st.gpsMode) st.auxReadInterval = std::max(st.auxReadInterval, 5.0f);
    }
    const std::string answer = askAt(
        s, "Enter transmit period for your GPS/WX/DF packet in secs (" + numberText(st.fixedReportPeriod) + ") ", 65);
    if (!answer.empty()) {
        st.fixedReportPeriod = static_cast<float>(numberValue(answer));
        st.nextPositionTime = s.now();
        st.positionPeriod = std::floor(st.fixedReportPeriod / 2);
    }
    st.fixedReportPeriod = std::max(st.fixedReportPeriod, 10.0f);
    closePrompt(s);
}

void firstRunQuestions(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    fb.printAt(1, 60, std::string(21, ' '));
    fb.box(0, 0, 638, 21 * st.rowHeight, 14);

    std::string call = askLine(s, "Enter your  CALLSIGN or USERID ?  ");
    if (call.size() < 3) call = "NOCALL";
    st.myCall.assign(upperKey(call));

    st.tncBaud = "9600";
    st.tncMode = "TNC";
    st.tncPort = "COM1:";
    st.auxPort = "COM2:";
    st.unprotoPath = "RELAY";

    const std::string tncPort = askLine(s, "COM(1), COM(2), or (N)one for TNC (1)");
    if (tncPort == "N" || tncPort == "n") {
        st.tncAttached = false;
        st.tncPort = "NONE";
        st.transmitEnabled = false;
    } else {
        st.tncAttached = true;
        if (tncPort == "2") st.tncPort = "COM2:";
        if (const std::string baud = askLine(s, "TNC baud rate (9600)"); !baud.empty()) st.tncBaud = baud;
        if (startsWith(askLine(s, "Band HF or VHF (VHF)"), 'H')) {
            st.hfMode = true;
            st.unprotoPath = "NONE";
        }
        if (startsWith(askLine(s, "Type of TNC (AEA or TAPR)"), 'A')) st.tncIsAea = true;
    }

    st.utcOffset = -5;
    std::string offset;
    do {
        offset = askLine(s, "Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc)");
    } while (!offset.empty() && !isNumberText(offset));
    const double hours = numberValue(offset);
    if (hours > -12 && hours < 12) st.utcOffset = static_cast<float>(hours);

    const std::string auxPort = askLine(s, "COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)");
    if (auxPort != "1" && auxPort != "2") {
        st.auxPort = "NONE";
    } else {
        st.auxPort = "COM" + auxPort + ":";
        if (st.auxPort == st.tncPort) {
            openPrompt(s);
            fb.print("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
        } else {
            const std::string device =
                upperKey(askLine(s, "(W)eather station, (D)opplerDF or (G)PS/LORAN connected to " + st.auxPort));
            if (device == "W") {
                st.wxStationMode = true;
                st.auxBaud = "2400";
                st.auxReadInterval = 20;
                const std::string unit = askLine(s, "RainGuage in 100ths, 10ths or none (100,10, or 0)");
                st.rainGaugeUnit = unit == "100" ? 100 : unit == "10" ? 10 : 0;
            } else if (device == "D") {
                st.dfUnitMode = true;
                st.auxBaud = "2400";
                st.auxReadInterval = 10;
            } else {
                st.gpsMode = true;
                st.fixedReportPeriod = 300;
                const std::string baud = askLine(s, " NMEA-0183 baudrate (4800)");
                st.auxBaud = baud.empty() ? "4800" : baud;
            }
            askAuxTimings(s);
            openPrompt(s);
        }
    }

    st.viewMode = "MAP";
    drawCursor(s);
    renewClockTexts(s);  // the zone stamp follows the UTC offset just given
    st.positList[0].assign(st.myCall.str() + " " + st.dtg + " " + st.zoneStamp + "/0000.00N/00000.00W/NewUser");
    st.ownPositionUnset = true;
    fb.locate(25, 1);
}

}  // namespace tavr
