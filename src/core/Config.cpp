#include "core/Config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "core/ClockTexts.h"
#include "core/DataFile.h"
#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Prompt.h"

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

}  // namespace

std::string configFileNameFor(const std::string& commandTail) {
    const size_t slash = commandTail.find('/');
    const std::string_view extension =
        slash == std::string::npos ? "TAV" : withoutTrailingBlanks(std::string_view(commandTail).substr(slash + 1, 3));
    return "\\CFIG403." + std::string(extension);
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

void writeConfiguration(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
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

void askAuxTimings(Station& s) {
    ProgramState& st = s.st;
    if (!st.singlePortMode || st.hardwareSinglePortMode) {
        const std::string answer = askAt(
            s, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + numberText(st.auxReadInterval) + ") ",
            68);
        // A mistyped answer keeps the period, as an empty one does, rather than counting as 0.
        if (isNumberText(answer)) st.auxReadInterval = static_cast<float>(numberValue(answer));
        // The devices cannot be read faster than they send.
        if (st.dfUnitMode) st.auxReadInterval = std::max(st.auxReadInterval, 1.0f);
        if (st.wxStationMode || st.gpsMode) st.auxReadInterval = std::max(st.auxReadInterval, 5.0f);
    }
    const std::string answer = askAt(
        s, "Enter transmit period for your GPS/WX/DF packet in secs (" + numberText(st.fixedReportPeriod) + ") ", 65);
    if (isNumberText(answer)) {
        st.fixedReportPeriod = static_cast<float>(numberValue(answer));
        st.nextPositionTime = s.now();
        st.positionPeriod = std::floor(st.fixedReportPeriod / 2);
    }
    st.fixedReportPeriod = std::max(st.fixedReportPeriod, 10.0f);
    closePrompt(s);
}

}  // namespace tavr
