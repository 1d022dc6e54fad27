// Weather reports: typed in by the operator or read from an ULTIMETR-II weather station on the second
// port, and the weather line of a station on row 1.
#include <algorithm>
#include <cmath>

#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tnc/Tnc.h"
#include "wxdf/WxDf.h"
#include "wxdf/WxDfShared.h"

namespace tavr {

namespace {

constexpr char kDegree = '\xF8';     // the degree sign of the PC character set
constexpr size_t kAreaWidth = 34;    // row 1 from column 17 to the end of its box
constexpr size_t kStationLine = 15;  // a station's line with the line feed that ended the one before

// A line is read only while more than this waits: the last line of a burst, which may still be coming in,
// is left for the next read.
constexpr int32_t kLineWaits = 19;

// A temperature with one negative digit keeps its sign next to the digit: "0-5" becomes " -5".
std::string temperatureField(const std::string& answer) {
    std::string field = zeroFilled(answer, 3);
    if (field[1] == '-') field[0] = ' ';
    return field;
}

// An optional field: nothing when its question was not answered, else its tag and value.
std::string optionalField(const std::string& answer, const char* tag, const std::string& value) {
    return answer.empty() ? std::string() : tag + value;
}

// Character k of a weather station's line as one hexadecimal digit; anything else counts as 0.
int hexDigit(std::string_view line, int k) {
    const char c = nthChar(line, k);
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Characters a to b as one hexadecimal number.
int hexNumber(std::string_view line, int a, int b) {
    int value = 0;
    for (int k = a; k <= b; ++k) value = value * 16 + hexDigit(line, k);
    return value;
}

// The rain fields: the rain since the hour began and the gauge's whole count, in tenths.
std::string rainFields(ProgramState& st, int counter) {
    if (!(st.rainGaugeUnit > 0)) return "/None";
    const auto rain = static_cast<long long>(std::floor(std::min(counter * 10.0 / st.rainGaugeUnit, 1e6)));
    // The hour's first reading is its base; a gauge that was emptied or ran over starts the count again.
    if (!st.rainBaseTaken || rain < st.rainBase) {
        st.rainBase = static_cast<float>(rain);
        st.rainBaseTaken = true;
    }
    const auto hour = rain - static_cast<long long>(st.rainBase);
    return "/R" + zeroFilled(std::to_string(hour), 2) + "/P" + zeroFilled(std::to_string(rain), 3);
}

// The own weather comment from a weather station's line of 15 characters.
std::string stationComment(ProgramState& st, std::string_view line) {
    int direction = hexDigit(line, 3) * 45 / 2;  // sixteenths of the circle
    if (direction == 0) direction = 360;
    int speed = hexNumber(line, 4, 5);
    if (nthChar(line, 2) == '#') speed = speed * 5 / 8;  // kilometres an hour to miles
    const int temperature = hexNumber(line, 6, 7) - 56;
    const std::string t = temperature < 0 ? "-" + zeroFilled(std::to_string(-temperature), 2)
                                          : zeroFilled(std::to_string(temperature), 3);
    return "_" + zeroFilled(std::to_string(direction), 3) + "/" + zeroFilled(std::to_string(speed), 3) + "/T" + t +
           rainFields(st, hexNumber(line, 12, 15)) + "/U-II(auto)" + std::string(8, ' ');
}

}  // namespace

void renewReportStamp(const Station& s, PositRecord& rec) {
    rec.setCol(11, 17, s.st.dtg);
    if (!s.st.gridInBeacon) rec.setCol(18, 24, s.st.zoneStamp);
}

void enterWeatherReport(Station& s) {
    ProgramState& st = s.st;
    const std::string direction = "_" + zeroFilled(askLine(s, "Enter Wind direction"), 3);
    const std::string speed = "/" + zeroFilled(askLine(s, "Enter Wind speed"), 3);
    const std::string temperature = "/T" + temperatureField(askLine(s, "Enter Temperature"));
    const std::string dew = askLine(s, "Enter DewPoint");
    const std::string rain = askLine(s, "Enter Rainfall (10ths) in the last hour");
    const std::string pressure = askLine(s, "Barometric Pressure in tenths of Millibars (last 3 digits)");

    st.curPosit = 0;
    PositRecord& own = st.positList[0];
    renewReportStamp(s, own);
    own.setCol(44, direction + speed + temperature);
    own.setCol(57, 80,
               optionalField(dew, "/D", temperatureField(dew)) +
                   optionalField(pressure, "/B", zeroFilled(pressure, 3)) +
                   optionalField(rain, "/R", zeroFilled(rain, 2)) + "/WX rept" + std::string(26, ' '));

    const std::string conditions = askLine(s, "Enter any other WX conditions");
    closePrompt(s);
    LatestRecord& beacon = st.latestList[0];
    beacon.assign(own.view(1, 10));
    beacon.setCol(11, st.dtg + " @" + st.dtg + "/" + conditions);

    // Report and conditions go out at the next turn.
    st.beaconPeriod = st.positionPeriod = 15;
    st.nextBeaconTime = st.nextPositionTime = s.now();
    selectMap(s);
    showWeatherLine(s, 0);
}

void readWeatherStation(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    fb.printAt(1, 17, "     Getting WX station data      ");
    fb.locate(1, 17);
    // Lines are read only out of what waited at the start, so a station that never stops sending still
    // gives the loop back.
    int32_t unread = charsWaiting(s, kAuxChannel);
    std::string line;
    while (unread > 0 && charsWaiting(s, kAuxChannel) > kLineWaits) {
        line = readAuxLine(s);
        unread -= static_cast<int32_t>(line.size()) + 1;
    }
    if (line.size() == kStationLine) {
        PositRecord& own = st.positList[0];
        own.setCol(44, 80, stationComment(st, line));
        renewReportStamp(s, own);
        showWeatherLine(s, 0);
    } else if (!line.empty()) {
        // What the station sent instead, without the line feed of the line before, as far as the box goes.
        std::string text(textFrom(line, line.front() == '\n' ? 2 : 1).substr(0, kAreaWidth));
        text.resize(kAreaWidth, ' ');
        fb.printAt(1, 17, text);
        boxWeatherArea(s, 13);
    }
}

void showWeatherLine(Station& s, int slot) {
    ProgramState& st = s.st;
    if (slot < 0 || slot > st.positCount) return;
    const PositRecord& r = st.positList[slot];
    // Character k of the report from its symbol on.
    const auto w = [&r](int a, int b) { return r.view(43 + a, 43 + b); };
    std::string line = " " + r.col(1, 9);
    if (w(2, 4) != "NWS") {
        line.append(w(2, 4)).append(":").append(w(7, 8)).append(" MPH ").append(w(11, 13)) += kDegree;
        line += "F ";
        const char next = r.at(43 + 15);
        if (next == 'D') line.append("Dp ").append(w(16, 18)) += kDegree;
        else if (next == 'R') line.append(w(16, 18)).append(" in");
        else line += std::string(7, ' ');
        line.resize(std::max<size_t>(line.size(), kAreaWidth), ' ');  // over a longer line shown before
    } else {
        line.append(w(9, 38));
    }
    s.screen().printAt(1, 17, line);
    boxWeatherArea(s, 9);
}

void nextWeatherStation(Station& s) {
    ProgramState& st = s.st;
    const int from = std::max(st.wxCursor + 1, 0);
    st.wxCursor = -1;
    for (int i = from; i <= st.positCount; ++i) {
        if (st.positList[i].at(44) == '_') {
            st.wxCursor = i;
            break;
        }
    }
    if (st.wxCursor >= 0) {
        showWeatherLine(s, st.wxCursor);
        hook(s, st.wxCursor);
    } else {
        s.screen().printAt(1, 17, std::string(kAreaWidth, ' '));
    }
    s.screen().printAt(25, 1, kBlankRow);
}

}  // namespace tavr
