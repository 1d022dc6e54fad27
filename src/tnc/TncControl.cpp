#include "tnc/Tnc.h"

namespace tavr {

namespace {
// Waits until the clock passes start + seconds; a clock that went back (midnight) restarts the wait.
void waitOnClock(Station& s, float seconds) {
    float start = s.now();
    for (;;) {
        const float t = s.now();
        if (t < start) start = t;
        if (t > start + seconds) return;
        s.pf.clock().wait(static_cast<double>(start + seconds - t) + 1e-4);
    }
}
}  // namespace

void tncDelay(Station& s, float seconds) {
    if (seconds < 0.1f) {
        const std::string& baud = s.st.tncBaud;
        if (baud == "4800") seconds *= 2;
        else if (baud == "2400") seconds *= 4;
        else if (baud <= "1200") seconds *= 8;
    }
    waitOnClock(s, seconds);
}

void plainDelay(Station& s, float seconds) { waitOnClock(s, seconds); }

// The TNC dialogue is filled in with the TNC link; until then start-up only needs these to exist.
void flushTnc(Station&) {}
void initTnc(Station&) {}
void sendingNotice(Station&) {}
void readMonitoredPackets(Station&) {}

}  // namespace tavr
