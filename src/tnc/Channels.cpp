#include <algorithm>
#include <type_traits>

#include "core/ErrorHandler.h"
#include "core/Screen.h"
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
    showNotice(s, padded(text, kNoticeWidth), s.st.transmitEnabled ? 12 : 13);
}

// Runs op on a port under the error handler: a device error it leaves behind is reported and, when the
// handler says so, op is tried again (a bounded number of times). The value of the last try.
template <class Op>
auto onPort(Station& s, SerialPort& port, Op op) {
    if constexpr (std::is_void_v<decltype(op())>) {
        guarded(s, [&] {
            op();
            return port.takeError();
        });
    } else {
        decltype(op()) value{};
        guarded(s, [&] {
            value = op();
            return port.takeError();
        });
        return value;
    }
}

int32_t portWaiting(Station& s, int channel) {
    SerialPort* p = portOf(s, channel);
    return p ? onPort(s, *p, [&] { return p->waiting(); }) : 0;
}

std::string portRead(Station& s, int channel, int32_t n) {
    SerialPort* p = portOf(s, channel);
    return p ? onPort(s, *p, [&] { return p->read(n); }) : "";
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
        if (st.viewMode == View::Map) drawControlPanel(s);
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
    if (SerialPort* p = portOf(s, channel)) onPort(s, *p, [&] { p->write(text); });
}

int readModemControl(Station& s) { return s.tnc ? onPort(s, *s.tnc, [&] { return s.tnc->modemControl(); }) : 0; }

void writeModemControl(Station& s, int value) {
    if (s.tnc) onPort(s, *s.tnc, [&] { s.tnc->setModemControl(value); });
}

}  // namespace tavr
