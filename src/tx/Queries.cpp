#include "tnc/Tnc.h"
#include "tx/Tx.h"

namespace tavr {

// The queries go out on the periodic passes, while transmission is on.
void queryNet(Station& s) { s.st.queryRepeats = 2; }

// Sent whether or not transmission is on: the operator asked for it.
void queryWeather(Station& s) {
    sendingNotice(s);
    sendTncLine(s, "?WX?");
}

void pingPath(Station& s) {
    sendingNotice(s);
    if (s.st.transmitEnabled) sendTncLine(s, "Ping! (test pkt via " + s.st.unprotoPath + ")");
}

void toggleMorse(Station& s) { toggleSwitch(s, s.st.cwIdEnabled); }

}  // namespace tavr
