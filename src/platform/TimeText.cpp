/*
 * Converts between local seconds counted from 1970 and clock or calendar text by plain arithmetic.
 * Formatting first finds the day by rounding down, then takes the date from the day number and the
 * time from the seconds left over. Parsing checks the fields and runs the date arithmetic the
 * other way.
 */
#include <cmath>
#include <cstdio>

#include "platform/Platform.h"

namespace tavr {

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, int& y, int& m, int& d) {
    // The count moves to 0000-03-01, so that a leap day ends its year and eras of 146097 days (400
    // years) repeat. Day 0 gives era 4, yoe 369, doy 306 and mp 10, and so 1970-01-01.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

long long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long wholeSeconds(double t) { return static_cast<long long>(std::floor(t)); }
long long dayOf(double t) {
    const long long s = wholeSeconds(t);
    // Integer division truncates toward zero, so times before 1970 are shifted first: second -1
    // gives day -1, not 0.
    return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}
}  // namespace

float secondsSinceMidnight(double localSeconds) {
    return static_cast<float>(localSeconds - static_cast<double>(dayOf(localSeconds)) * 86400.0);
}

std::string dateText(double localSeconds) {
    int y, m, d;
    civilFromDays(dayOf(localSeconds), y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", m, d, y);
    return buf;
}

std::string timeText(double localSeconds) {
    const long long s = wholeSeconds(localSeconds) - dayOf(localSeconds) * 86400;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return buf;
}

bool parseClockText(const std::string& text, double& localSeconds) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c makes trailing text a seventh match, which is refused. The year comes first
    // here, unlike in dateText.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    localSeconds = static_cast<double>(daysFromCivil(y, mo, d)) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
    return true;
}

}  // namespace tavr
