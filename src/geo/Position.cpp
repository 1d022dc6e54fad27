#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/NumberText.h"
#include "geo/Geo.h"

namespace tavr {

namespace {

// Whole degrees in the given number of digits, minutes text and hemisphere letter. A value the text
// cannot hold (not a number, or beyond its degree digits) is written as the nearest it can.
std::string angleText(double value, int degreeDigits, char positive, char negative) {
    if (!std::isfinite(value)) value = 0;
    const char hemisphere = value >= 0 ? positive : negative;
    const double largest = degreeDigits == 2 ? 99.99999 : 999.9999;
    const double a = std::min(std::fabs(value), largest);
    const int whole = static_cast<int>(a);
    char degrees[16];
    std::snprintf(degrees, sizeof degrees, "%0*d", degreeDigits, whole);
    return degrees + minutesText(static_cast<float>((a - whole) * 60)) + hemisphere;
}

// Floor of x kept to 0..last, so that any position gives letters and digits of a locator.
int locatorIndex(double x, int last) {
    const double f = std::floor(x);
    return !(f >= 0) ? 0 : f > last ? last : static_cast<int>(f);
}

}  // namespace

std::string minutesText(float minutes) {
    // Below a millionth of a minute every digit within the five characters is 0 (and the number text
    // would take an exponent).
    const std::string digits = minutes > 0 && minutes < 1e-6f ? ".00" : decimalText(minutes);
    const size_t point = digits.find('.');
    std::string text = digits.substr(0, point);
    text.insert(0, text.size() < 2 ? 2 - text.size() : 0, '0');
    if (point != std::string::npos) text += digits.substr(point);
    text.resize(5, ' ');
    return text;
}

void latLonFromRecord(std::string_view record, LatLon& pos) {
    const char ns = upper(nthChar(record, 33));
    if (ns == 'N' || ns == 'S') {
        const double lat = leadingDecimal(textSpan(record, 26, 27)) + leadingDecimal(textSpan(record, 28, 32)) / 60;
        pos.lat = ns == 'S' ? -lat : lat;
    }
    const double lon = leadingDecimal(textSpan(record, 35, 37)) + leadingDecimal(textSpan(record, 38, 42)) / 60;
    pos.lon = upper(nthChar(record, 43)) == 'E' ? -lon : lon;
}

LatLonText formatLatLon(double lat, double lon) {
    return {FixedText<8>(angleText(lat, 2, 'N', 'S')), FixedText<9>(angleText(lon, 3, 'W', 'E'))};
}

void gridToPosition(std::string_view report, std::string_view callsign, GridPosition& out) {
    // The locator and the callsign read as records do, blanks beyond their ends (a short callsign is
    // padded), each character as its code.
    const FixedText<8> locator(report);
    const FixedText<9> call(callsign);
    auto L = [&](int k) { return static_cast<double>(static_cast<unsigned char>(locator.at(k))); };
    auto C = [&](int k) { return static_cast<double>(static_cast<unsigned char>(call.at(k))); };
    // The south-west corner of the square.
    double lon = 1480 - 20 * L(2) - 2 * (L(4) - 48);
    double lat = 10 * L(3) - 740 + (L(5) - 48);
    if (L(6) == ']') {
        lon = lon - 0.5 - (C(3) + C(9) - 96) / 32;
        lat = lat + (C(1) + C(2) - 110) / 96;
        out.comment = "Grid SQ rept (not shown below 128 mi)";
        out.radius = 128;
    } else if (L(8) == ']') {
        lon = lon - (5 * L(6) - 485) / 60 - 0.02;
        lat = lat + (L(7) - 97) * 2.5 / 60 + 0.01;
        lon -= (C(3) + C(9) - 110) / 1200;
        lat += (C(1) + C(2) - 110) / 2400;
        out.comment = "?Grid SQ rept (not shown below 8 mi)";
        out.radius = 8;
    }
    const LatLonText text = formatLatLon(lat, lon);
    out.pair.set(1, '/');
    out.pair.setCol(2, text.lat.view());
    out.pair.set(10, '/');
    out.pair.setCol(11, text.lon.view());
    // Blank the digits finer than the report: the decimals of a square, the last decimal of a subsquare.
    if (out.radius == 128) {
        out.pair.setCol(6, 8, "");
        out.pair.setCol(16, 18, "");
    } else {
        out.pair.set(8, ' ');
        out.pair.set(18, ' ');
    }
}

std::string positionToGrid(double lat, double lon) {
    const double x = 180 - lon;  // degrees east of 180 west
    const double y = lat + 90;   // degrees north of the south pole
    const int fieldX = locatorIndex(x / 20, 17), fieldY = locatorIndex(y / 10, 17);
    const int squareX = locatorIndex((x - 20 * fieldX) / 2, 9), squareY = locatorIndex(y - 10 * fieldY, 9);
    const int subX = locatorIndex(12 * (x - 20 * fieldX - 2 * squareX), 23);
    const int subY = locatorIndex(24 * (y - 10 * fieldY - squareY), 23);
    return {static_cast<char>('A' + fieldX), static_cast<char>('A' + fieldY), static_cast<char>('0' + squareX),
            static_cast<char>('0' + squareY), static_cast<char>('a' + subX), static_cast<char>('a' + subY)};
}

float reportAgeHours(const Station& s, std::string_view zoneStamp) {
    const ProgramState& st = s.st;
    auto hours = [](double day, double hour, double minute) { return day * 24 + hour + minute / 60; };
    const double now = hours(st.day, st.hour, st.minute);
    double report = hours(leadingDecimal(textSpan(zoneStamp, 2, 3)), leadingDecimal(textSpan(zoneStamp, 4, 5)),
                          leadingDecimal(textSpan(zoneStamp, 6, 7)));
    if (upper(nthChar(zoneStamp, 1)) == 'Z') report += st.utcOffset;
    double age = now - report;
    if (age < -0.1) {
        age += 744;  // 31 days: the report is from the previous month
    } else if (age < 0) {
        age = -age;
    }
    return static_cast<float>(std::clamp(age, 0.0, 48.0));
}

}  // namespace tavr
