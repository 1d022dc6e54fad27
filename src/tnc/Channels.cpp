#include <algorithm>

#include "core/ErrorHandler.h"
#include "help/Help.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {
SerialPort* portOf(Station& s, int channel) { return channel == kTncChannel ? s.tnc.get() : s.aux.get(); }

// The channel's port as the operator named it: "COM1".
std::string portName(const ProgramState& st, int channel) {
    std::string name = channel == kTncChannel ? st.tncPort : st.auxPort;
    if (!name.empty() && name.back() == ':') name.pop_back();
    return name;
}

// The notice area at the right of row 1, boxed as the ToGo box is.
void portNotice(Station& s, const std::string& text) {
    s.screen().printAt(1, 60, (text + std::string(21, ' ')).substr(0, 21));
    s.screen().box(404, 0, 639, s.st.rowHeight, s.st.transmitEnabled ? 12 : 13);
}

// Reports a failure the last operation on the port left behind; true when it is to be tried again.
bool retryAfterDeviceError(Station& s, SerialPort& port, int& attempt) {
    const int e = port.takeError();
    if (e == 0) return false;
    return errorHandler(s, e) == ErrorAction::Retry && attempt++ < kMaxRetries;
}

int32_t portWaiting(Station& s, int channel) {
    SerialPort* p = portOf(s, channel);
    if (!p) return 0;
    int attempt = 0;
    for (;;) {
        const int32_t n = p->waiting();
        if (!retryAfterDeviceError(s, *p, attempt)) return n;
    }
}

std::string portRead(Station& s, int channel, int32_t n) {
    SerialPort* p = portOf(s, channel);
    if (!p) return "";
    int attempt = 0;
    for (;;) {
        std::string text = p->read(n);
        if (!retryAfterDeviceError(s, *p, attempt)) return text;
    }
}

// Everything waiting on the second port, after what was read from it before.
void readAuxAhead(Station& s) {
    const int32_t n = portWaiting(s, kAuxChannel);
    if (n > 0) s.st.auxLineBuffer.append(portRead(s, kAuxChannel, n));
}
}  // namespace

bool openChannel(Station& s, int channel, const std::string& port, const std::string& baud) {
    std::unique_ptr<SerialPort> opened;
    s.st.currentFileName = port;  // what a notice of the failure names
    const int e = guarded(s, [&] {
        int err = 0;
        opened = s.pf.openPort(port, baud, err);
        return opened ? 0 : err;
    });
    if (e != 0) return false;
    (channel == kTncChannel ? s.tnc : s.aux) = std::move(opened);
    return true;
}

std::string lostPortsText(const ProgramState& st) {
    std::string ports;
    for (int channel : {kTncChannel, kAuxChannel})
        if (st.channelLost[channel - 1]) ports += " " + portName(st, channel);
    return ports.empty() ? "" : ports + " lost";
}

void watchChannels(Station& s) {
    ProgramState& st = s.st;
    for (int channel : {kTncChannel, kAuxChannel}) {
        SerialPort* p = portOf(s, channel);
        const bool lost = p && p->lost();
        if (lost == st.channelLost[channel - 1]) continue;
        st.channelLost[channel - 1] = lost;
        // A TNC plugged in again or restarted has forgotten the station's settings.
        if (!lost && channel == kTncChannel && st.tncAttached) initTnc(s);
        portNotice(s, lost ? lostPortsText(st) : " " + portName(st, channel) + " back");
        if (st.viewMode == "MAP") drawControlPanel(s);
        else st.panelDirty = true;
    }
}

// The second port is read whole into auxLineBuffer and taken from there a part at a time, so that reading
// what waits line by line, or in small parts, costs what reading it at once does.
int32_t charsWaiting(Station& s, int channel) {
    const int32_t ahead = channel == kAuxChannel ? static_cast<int32_t>(s.st.auxLineBuffer.size()) : 0;
    return ahead + portWaiting(s, channel);
}

std::string readChars(Station& s, int channel, int32_t n) {
    if (channel != kAuxChannel) return portRead(s, channel, n);
    readAuxAhead(s);
    return s.st.auxLineBuffer.take(static_cast<size_t>(std::max(n, 0)));
}

std::string readAuxLine(Station& s) {
    constexpr size_t kLongest = 4096;  // a receiver that never ends its line still gives the loop back
    ReceivedText& ahead = s.st.auxLineBuffer;
    size_t cr = ahead.find('\r');
    if (cr == std::string::npos) {
        const size_t searched = ahead.size();
        readAuxAhead(s);
        cr = ahead.find('\r', searched);
    }
    std::string line = ahead.take(std::min(cr, kLongest));
    if (cr <= kLongest) ahead.drop(1);
    return line;
}

void writeChannel(Station& s, int channel, std::string_view text) {
    SerialPort* p = portOf(s, channel);
    if (!p) return;
    int attempt = 0;
    do {
        p->write(text);
    } while (retryAfterDeviceError(s, *p, attempt));
}

int readModemControl(Station& s) {
    if (!s.tnc) return 0;
    int attempt = 0;
    for (;;) {
        const int v = s.tnc->modemControl();
        if (!retryAfterDeviceError(s, *s.tnc, attempt)) return v;
    }
}

void writeModemControl(Station& s, int value) {
    if (!s.tnc) return;
    int attempt = 0;
    do {
        s.tnc->setModemControl(value);
    } while (retryAfterDeviceError(s, *s.tnc, attempt));
}

}  // namespace tavr
