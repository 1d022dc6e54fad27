// Received reports in the texts of the station's records: positions given in whole hundredths of a minute,
// and report time stamps as the DTG of a record.
#include <cmath>
#include <cstdlib>

#include "core/NumberText.h"
#include "geo/Geo.h"

namespace tavr {

namespace {

// Whole degrees in degreeDigits digits, minutes with two decimals, the hemisphere letter.
template <size_t N>
void hundredthsInto(FixedText<N>& text, int64_t hundredths, int degreeDigits, char positive, char negative) {
    const long long h = std::llabs(hundredths);
    text.setDigits(1, degreeDigits, h / 6000);
    text.setDigits(degreeDigits + 1, 2, h / 100 % 60);
    text.set(degreeDigits + 3, '.');
    text.setDigits(degreeDigits + 4, 2, h % 100);
    text.set(degreeDigits + 6, hundredths >= 0 ? positive : negative);
}

// The two digits at position k (1-based) of a stamp, read as every number of a record is.
int twoDigits(std::string_view text, int k) { return static_cast<int>(leadingDecimal(textSpan(text, k, k + 1))); }

// Day of month, hour and minute of a time in seconds since 1970 as the clock counts them.
void dtgInto(double seconds, FixedText<6>& dtg) {
    const double second = seconds - std::floor(seconds / 86400) * 86400;
    dtg.setCol(1, dateText(seconds).substr(3, 2));
    dtg.setDigits(3, 2, static_cast<long long>(second / 3600));
    dtg.setDigits(5, 2, static_cast<long long>(second / 60) % 60);
}

}  // namespace

LatLonText hundredthsText(int64_t lat, int64_t lon) {
    LatLonText t;
    hundredthsInto(t.lat, lat, 2, 'N', 'S');
    hundredthsInto(t.lon, lon, 3, 'W', 'E');
    return t;
}

bool stampDtg(const Station& s, std::string_view stamp, bool local, FixedText<6>& dtg) {
    if (stamp.size() < 7) return false;
    for (size_t i = 0; i < 6; ++i)
        if (stamp[i] < '0' || stamp[i] > '9') return false;
    const char zone = stamp[6];
    if (zone != 'z' && zone != 'h' && zone != '/') return false;
    if (zone == '/' || (zone == 'z' && !local)) {
        dtg.assign(stamp.substr(0, 6));
        return true;
    }
    constexpr double kDay = 86400;
    const double offset = static_cast<double>(s.st.utcOffset) * 3600;
    const double utcNow = s.pf.clock().now() - offset;
    const double midnight = std::floor(utcNow / kDay) * kDay;
    double moment;
    if (zone == 'h') {
        moment = midnight + twoDigits(stamp, 1) * 3600 + twoDigits(stamp, 3) * 60 + twoDigits(stamp, 5);
        // Heard just after midnight, stamped just before it.
        if (moment > utcNow + 3600) moment -= kDay;
    } else {
        const int today = twoDigits(dateText(utcNow), 4);
        int daysBack = today - twoDigits(stamp, 1);
        // A later day of the month than today is of the month before, whose length is the day before the 1st.
        if (daysBack < 0) daysBack += twoDigits(dateText(midnight - today * kDay), 4);
        moment = midnight - daysBack * kDay + twoDigits(stamp, 3) * 3600 + twoDigits(stamp, 5) * 60;
    }
    dtgInto(local ? moment + offset : moment, dtg);
    return true;
}

}  // namespace tavr
