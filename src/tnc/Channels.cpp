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

int32_t charsWaiting(Station& s, int channel) {
    SerialPort* p = portOf(s, channel);
    if (!p) return 0;
    int attempt = 0;
    for (;;) {
        const int32_t n = p->waiting();
        if (!retryAfterDeviceError(s, *p, attempt)) return n;
    }
}

std::string readChars(Station& s, int channel, int32_t n) {
    SerialPort* p = portOf(s, channel);
    if (!p) return "";
    int attempt = 0;
    for (;;) {
        std::string text = p->read(n);
        if (!retryAfterDeviceError(s, *p, attempt)) return text;
    }
}

std::string readChannelLine(Station& s, int channel) {
    constexpr int kLongest = 4096;  // a receiver that never ends its line still gives the loop back
    std::string line;
    while (static_cast<int>(line.size()) < kLongest && charsWaiting(s, channel) > 0) {
        const std::string c = readChars(s, channel, 1);
        if (c.empty() || c == "\r") break;
        line += c;
    }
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
