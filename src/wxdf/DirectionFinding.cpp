// Direction finding: beam headings typed by the operator for the own station or a DF object, and the
// bearings of a Doppler DF unit on the second port.
#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "map/Map.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"
#include "wxdf/WxDf.h"
#include "wxdf/WxDfShared.h"

namespace tavr {

namespace {

constexpr float kTemporaryHeading = 10800;  // seconds a temporary beam heading stands
constexpr float kDay = 86400;

// The Doppler unit's buffer: more than this waiting is old samples, dropped 80 at a time first.
constexpr int32_t kStaleFrom = 254;
constexpr int32_t kStaleChunk = 80;
constexpr int32_t kFewSamples = 8;  // fewer waiting: the unit is given a second to send more

// Whole degrees within the circle: a sum past north comes round again (0 stays 0, 360 stays 360).
int aroundTheCircle(double degrees) {
    auto b = static_cast<long long>(std::clamp(std::trunc(degrees), -1e9, 1e9));
    if (b > 360) b = (b - 1) % 360 + 1;
    if (b < 0) b = b % 360 + 360;
    return static_cast<int>(b);
}

std::string bearingText(int bearing) { return zeroFilled(std::to_string(bearing), 3); }

// "90" and the quality digit typed, 1 to 8; "000" for any other key.
std::string qualityField(const std::string& key) {
    return key.size() == 1 && key[0] >= '1' && key[0] <= '8' ? "90" + key : "000";
}

// A record with a comment where a moving station has its course and speed (no "/" after the first three
// characters) stands still: its bearing follows a course and speed of 0, not the start of its comment.
void courseOrStandStill(PositRecord& rec) {
    if (rec.at(48) != '/') rec.setCol(45, 51, "000/000");
}

// The course of a record, the heading a relative bearing is taken from.
double courseOf(const PositRecord& rec) { return leadingDecimal(rec.view(45, 47)); }

// The seconds from one time of day to a later one, across midnight too.
float secondsSince(float then, float now) { return now >= then ? now - then : now + kDay - then; }

// The bearing of one character from the unit in sixteenths of the circle clockwise from north; -1 for a
// character that is no sample.
int sampleSteps(unsigned char c) {
    if (c >= 64 && c <= 79) return c - 64;
    if (c >= 96 && c <= 111) return 112 - c;
    return -1;
}

// Bearing, hits and quality of a burst of samples, as "bbb/h0q"; empty without a sample.
std::string dopplerResult(const ProgramState& st, std::string_view samples) {
    double sines = 0, cosines = 0;
    int n = 0;
    for (const char c : samples) {
        const int steps = sampleSteps(static_cast<unsigned char>(c));
        if (steps < 0) continue;
        // The mathematical angle, anticlockwise from east, in the unit's own figures for pi/2 and 22.5 degrees.
        const double a = 1.57068 - steps * 0.39267;
        sines += std::sin(a);
        cosines += std::cos(a);
        ++n;
    }
    if (n == 0) return {};
    // Samples that cancel each other out leave no direction (and no quality); a sum of cosines of exactly 0 is
    // the limit from the east.
    const double slope = cosines == 0 ? (sines == 0 ? 0 : std::copysign(HUGE_VAL, sines)) : sines / cosines;
    const double degrees = (cosines >= 0 ? 90 : 270) - std::atan(slope) * 57.3;
    int bearing = aroundTheCircle(std::floor(degrees));
    if (st.gpsMode) bearing = aroundTheCircle(bearing + courseOf(st.positList[0]));
    const int hits = st.auxReadInterval > 0
                         ? static_cast<int>(std::min(8.0, std::floor(n / static_cast<double>(st.auxReadInterval))))
                         : 8;
    const double agreement = (sines * sines + cosines * cosines) / (static_cast<double>(n) * n);
    const int quality = static_cast<int>(std::min(8.0, std::floor(agreement * 8)));
    return bearingText(bearing) + "/" + std::to_string(hits) + "0" + std::to_string(quality);
}

}  // namespace

void enterBeamHeading(Station& s, PositRecord& rec) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    std::string answer = askLine(s, "Beam Heading (end with R if Relative)");
    const bool relative = !answer.empty() && (answer.back() == 'R' || answer.back() == 'r');
    if (relative) answer.pop_back();
    const int bearing = aroundTheCircle(numberValue(answer) + (relative ? courseOf(rec) : 0));
    if (bearing != 0) {
        openPrompt(s);
        fb.print("Enter 1 to 8 Quality (8)? _");
        const std::string key = readOneKey(s);
        const std::string quality = qualityField(key.empty() ? "8" : key);
        rec.set(44, '\\');
        courseOrStandStill(rec);
        rec.setCol(52, 80, "/" + bearingText(bearing) + "/" + quality + "/DF Bearing & Quality");

        openPrompt(s);
        fb.print("(P)ermanent  or  (T)emporary (canceled after 3 hrs)(T)? _");
        st.beamCancelTime = readOneKey(s) == "P" ? 0 : s.now();
        st.nextPositionTime = s.now();
        st.positionPeriod = 5;
    }
    closePrompt(s);
    if (st.wxStationMode) {
        st.wxStationMode = false;
        st.panelDirty = true;
        s.bell();
        openPrompt(s);
        fb.print("Your WX reporting is NOW OFF.  You must ReSTART TAVR to resume WX reporting...");
        s.bell();
    }
}

void ownBeamHeading(Station& s) {
    ProgramState& st = s.st;
    st.curPosit = 0;
    PositRecord work = st.positList[0];
    renewReportStamp(s, work);
    enterBeamHeading(s, work);
    commitPosit(s, work);
}

void cancelTemporaryHeading(Station& s) {
    ProgramState& st = s.st;
    if (st.beamCancelTime == 0 || !(secondsSince(st.beamCancelTime, s.now()) > kTemporaryHeading)) return;
    // A record given another symbol since (or the heading of an object) keeps its comment.
    PositRecord& own = st.positList[0];
    if (own.at(44) == '\\') own.setCol(45, 80, "Beam heading canceled after 3 hours");
    st.beamCancelTime = 0;
}

void readDopplerUnit(Station& s) {
    ProgramState& st = s.st;
    // Only what waited at the start is dropped, so a unit that never stops sending still gives the loop back.
    for (int32_t stale = charsWaiting(s, kAuxChannel);
         stale >= kStaleFrom && charsWaiting(s, kAuxChannel) >= kStaleFrom; stale -= kStaleChunk)
        readChars(s, kAuxChannel, kStaleChunk);
    if (charsWaiting(s, kAuxChannel) < kFewSamples) plainDelay(s, 1);
    const std::string result = dopplerResult(st, readChars(s, kAuxChannel, charsWaiting(s, kAuxChannel)));
    if (result.empty()) return;
    PositRecord& own = st.positList[0];
    own.set(44, '\\');
    courseOrStandStill(own);
    own.setCol(52, 80, "/" + result + "/Doppler DF Brg/Qual");
    s.screen().printAt(1, 17, " DF Bearing/Hits-Quality = " + result);
    boxWeatherArea(s, 13);
}

}  // namespace tavr
