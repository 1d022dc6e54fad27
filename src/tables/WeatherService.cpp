#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/DataFile.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tables/Tables.h"

namespace tavr {

namespace {

constexpr std::string_view kGarbled = "NWS Wx garbled...";

// Characters from a (1-based) of a line, at most n, clipped to the line.
void banner(Station& s, std::string_view text) {
    const int rh = s.st.rowHeight;
    s.screen().printAt(25, 1, text);
    s.screen().box(0, 24 * rh - 1, 639, 25 * rh - 1, 9);
}

// Hundredths of a degree as the positions file's fields are compared with them: the last 4 characters of
// the number for a latitude, the last 5 with blanks before it for a longitude.
std::string latitudeBound(float degrees) { return std::string(lastChars(numberTextBare(std::floor(degrees * 100)), 4)); }
std::string longitudeBound(float degrees) {
    return std::string(lastChars("     " + numberTextBare(std::floor(degrees * 100)), 5));
}

// A value right-aligned in three characters with leading zeros.
// The weather of a report line for the course/speed columns onward: wind direction and speed, "/T"
// temperature, "/D" dew point, "/P" pressure and "/NWS data"; or the garbled text for values that cannot
// be right and for a line without its three "/" fields, whose values would be some other line's.
std::string reportWeather(std::string_view line) {
    const size_t p1 = line.find('/');
    const size_t p2 = p1 == std::string_view::npos ? p1 : line.find('/', p1 + 1);
    const size_t p3 = p2 == std::string_view::npos ? p2 : line.find('/', p2 + 1);
    if (p3 == std::string_view::npos) return std::string(kGarbled);
    const std::string pressure = "/P" + std::string(line.substr(p1 >= 3 ? p1 - 3 : 0, std::min<size_t>(p1, 3)));
    const std::string temperature = "/T" + zeroFilled(line.substr(p1 + 1, p2 - p1 - 1), 3);
    const std::string dewPoint = "/D" + zeroFilled(line.substr(p2 + 1, p3 - p2 - 1), 3);
    const std::string_view wind = line.substr(p3 + 1);
    const std::string direction = std::string(wind.substr(0, 2)) + "0/";
    const std::string speed = "0" + std::string(wind.substr(std::min<size_t>(2, wind.size()), 2));
    // A wind from the north (36 tens of degrees) is a wind like any other.
    if (dewPoint > "/D130" || temperature > "/T130" || direction.substr(0, 3) > "360") return std::string(kGarbled);
    return direction + speed + temperature + dewPoint + pressure + "/NWS data";
}

}  // namespace

void loadNwsPositions(Station& s) {
    ProgramState& st = s.st;
    InputFile in(s, "NWSposns.dat");
    if (!in.ok()) return;
    banner(s, "Loading P-List with POSITIONS of all NWS stations in range...                  ");
    st.range = std::clamp(st.range, 32.0f, 256.0f);
    const float latSpan = st.range / 60;
    const float lonSpan = st.range / (60 * st.cosLat);
    const std::string latHigh = latitudeBound(st.cursorLat + latSpan), latLow = latitudeBound(st.cursorLat - latSpan);
    const std::string lonHigh = longitudeBound(st.cursorLon + lonSpan), lonLow = longitudeBound(st.cursorLon - lonSpan);
    while (!in.eof()) {
        const std::string line = in.readLine();
        const std::string_view lat = textSpan(line, 8, 11), lon = textSpan(line, 13, 17);
        if (!(lat > latLow && lat < latHigh && lon > lonLow && lon < lonHigh)) continue;
        // A full list has its last entry overwritten.
        if (st.positCount < kPositCapacity) ++st.positCount;
        else releasePositsFrom(s, st.positCount);
        if (st.latestCount < kLatestCapacity) ++st.latestCount;
        PositRecord& rec = st.positList[st.positCount];
        rec.clear();
        rec.setCol(1, 5, textSpan(line, 1, 5));
        rec.setCol(11, 16, st.dtg);
        rec.set(18, '*');
        rec.setCol(19, 24, st.dtg);
        rec.set(25, '/');
        rec.setCol(26, 29, lat);
        rec.setCol(30, ".  N");
        rec.set(34, '/');
        rec.setCol(35, 39, lon);
        rec.setCol(40, ".  W");
        rec.set(44, '_');
        rec.setCol(45, "NWS in ");
        rec.setCol(52, textFrom(line, 20));
        LatestRecord& latest = st.latestList[st.latestCount];
        latest.clear();
        latest.setCol(1, rec.view(1, 25));
        latest.setCol(26, textFrom(line, 20));
        clearHeardHistory(s, st.latestCount);
    }
    s.screen().printAt(25, 1, kBlankRow);
    plotAllStations(s);
}

void parseNwsReports(Station& s) {
    ProgramState& st = s.st;
    openPrompt(s);
    s.screen().print("Enter filename for NWS data if other than NWSDATA.TXT");
    std::string name = readLine(s);
    if (name.empty()) name = "NWSDATA.TXT";
    InputFile in(s, name);
    if (!in.ok()) return;
    banner(s, "Parsing NWS data for all stations in P-List...                                 ");
    // The weather-service stations follow the first weather station of the list.
    int first = 0;
    for (int i = 1; i <= st.positCount && first == 0; ++i)
        if (st.positList[i].at(44) == '_') first = i;
    int matched = -1;
    while (!in.eof()) {
        const std::string line = in.readLine();
        const std::string_view id = textSpan(line, 1, 4);
        for (int i = first; i <= st.positCount; ++i) {
            PositRecord& rec = st.positList[i];
            if (rec.view(1, 4) != id) continue;
            rec.setCol(21, textSpan(line, 8, 11));  // the report time replaces the hour and minute entered
            const std::string weather = reportWeather(line);
            rec.setCol(45, weather.starts_with(kGarbled) ? 80 : 77, weather);
            matched = i;
            break;
        }
        if (matched < 0) continue;
        for (int j = 1; j <= st.latestCount; ++j) {
            LatestRecord& latest = st.latestList[j];
            if (latest.view(1, 4) != id) continue;
            latest.setCol(26, 120, std::string(textSpan(line, 5, 7)) + std::string(textFrom(line, 13)));
            latest.setCol(21, st.positList[matched].view(21, 24));
        }
    }
    s.screen().printAt(25, 1, kBlankRow);
    plotAllStations(s);
}

}  // namespace tavr
