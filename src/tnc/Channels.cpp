#include <algorithm>

#include "core/ErrorHandler.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {
SerialPort* portOf(Station& s, int channel) { return channel == kTncChannel ? s.tnc.get() : s.aux.get(); }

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
    const int e = guarded(s, [&] {
        int err = 0;
        opened = s.pf.openPort(port, baud, err);
        return opened ? 0 : err;
    });
    if (e != 0) return false;
    (channel == kTncChannel ? s.tnc : s.aux) = std::move(opened);
    return true;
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
