/*
 * Turns a single clock reading into the date and time fields of the program state, so that the
 * numbers and both stamps agree even at a minute's turn.
 */
#include "core/ClockTexts.h"

namespace tavr {

void renewClockTexts(Station& s) {
    ProgramState& st = s.st;
    const double t = s.pf.clock().now();
    const std::string date = dateText(t), time = timeText(t);
    st.day = std::stoi(date.substr(3, 2));
    st.hour = std::stoi(time.substr(0, 2));
    st.minute = std::stoi(time.substr(3, 2));
    st.dtg = date.substr(3, 2) + time.substr(0, 2) + time.substr(3, 2);
    st.zoneStamp = (st.utcOffset == 0 ? "z" : "@") + st.dtg;
}

}  // namespace tavr
