/*
 * Turns a device spec into a working port. checkDeviceSpec judges the spec and openDevice opens
 * it; both choose by the same prefixes, so a new kind of device needs a branch in each. The check
 * opens no serial line and makes no connection, so openDevice can still fail on a spec that
 * passed. Where a transcript is wanted, openDevice also ties the log to the port.
 */
#include "platform/Devices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/LayeredPorts.h"
#include "platform/TncLog.h"
#include "platform/sim/SimTnc.h"

namespace tavr {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Reads the bytes as they are, with no line-end conversion. An empty file counts as read and gives
// an empty text.
bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The tests run from existence to kind to permission, so the message names the first thing that is
// wrong. stat follows symbolic links, so a link to a character device passes.
std::string checkSerialPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "no such serial device: " + path;
    if (!S_ISCHR(st.st_mode)) return "not a serial device: " + path;
    if (::access(path.c_str(), R_OK | W_OK) != 0) return "no permission to read and write " + path;
    return "";
}

bool validHostPort(const std::string& hostPort) {
    std::string host, port;
    return splitHostPort(hostPort, host, port);
}

// The daemon's address from the text after "gpsd:": HOST:PORT, or HOST alone for its usual port.
std::string gpsdHostPort(const std::string& text) {
    // "[::1]" becomes "[::1]:2947", while "[::1]:3000" stays as it is. An empty text has no colon,
    // so back() is not called on it; the resulting ":2947" is then refused by splitHostPort for
    // its empty host.
    const bool portGiven = text.find(':') != std::string::npos && text.back() != ']';  // "[::1]" is a host
    return portGiven ? text : text + ":2947";
}
}  // namespace

std::string checkDeviceSpec(const std::string& spec) {
    if (spec == "none") return "";
    if (startsWith(spec, "/")) return checkSerialPath(spec);
    if (startsWith(spec, "kiss:")) return checkSerialPath(spec.substr(5));
    if (startsWith(spec, "tcp:"))
        return validHostPort(spec.substr(4)) ? "" : "a TCP device is tcp:HOST:PORT, not " + spec;
    if (startsWith(spec, "kiss-tcp:"))
        return validHostPort(spec.substr(9)) ? "" : "a KISS TNC over TCP is kiss-tcp:HOST:PORT, not " + spec;
    if (startsWith(spec, "gpsd:"))
        return validHostPort(gpsdHostPort(spec.substr(5))) ? ""
                                                          : "the gpsd daemon is gpsd:HOST or gpsd:HOST:PORT, not " + spec;
    // The file is parsed here only for the problem it may report; the result is dropped, and
    // openDevice reads the file anew.
    for (const char* kind : {"sim-tnc:", "replay:"}) {
        if (startsWith(spec, kind)) {
            std::string text, problem;
            const std::string path = spec.substr(std::string(kind).size());
            if (!readTextFile(path, text)) return "cannot read " + visibleText(path);
            if (startsWith(spec, "sim-tnc:")) parseTncScenario(text, &problem);
            else parseTimedLines(text, nullptr, &problem);
            return problem.empty() ? "" : visibleText(path) + ": " + problem;
        }
    }
    return "unknown device '" + visibleText(spec) +
           "' (a /dev path, tcp:HOST:PORT, kiss:/dev/PATH, kiss-tcp:HOST:PORT, gpsd:HOST[:PORT], sim-tnc:FILE, "
           "replay:FILE or none)";
}

bool splitHostPort(const std::string& hostPort, std::string& host, std::string& port) {
    // The last colon divides, since an IPv6 address has colons of its own: "[::1]:8001" gives
    // "[::1]" and "8001", and the brackets come off below.
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos) return false;
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Digits only, and at most five of them: stoi then sees no sign or blank and no number above
    // 99999, so it cannot throw. The range test after it refuses 0 and 65536.
    if (host.empty() || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(port);
    return n >= 1 && n <= 65535;
}

std::shared_ptr<SerialPort> openDevice(const std::string& spec, const std::string& baud, Clock& clock,
                                       const std::string& tncLogPath, int& err) {
    err = 0;
    std::string text;
    // Called only once there is a port to take the log, so a line that fails to open gets no
    // TncLog.
    auto log = [&]() -> std::unique_ptr<TncLog> {
        return tncLogPath.empty() ? nullptr : std::make_unique<TncLog>(tncLogPath, clock);
    };
    // A text TNC on a line: its transcript is the lines written and read.
    auto logged = [&](std::shared_ptr<SerialPort> line) -> std::shared_ptr<SerialPort> {
        if (!line || tncLogPath.empty()) return line;
        return std::make_shared<LoggedPort>(std::move(line), log());
    };
    // When the file cannot be read, no later prefix matches either, and control falls through to
    // the device error at the end.
    if (startsWith(spec, "sim-tnc:") && readTextFile(spec.substr(8), text))
        return std::make_shared<SimTnc>(text, clock, log());
    if (startsWith(spec, "replay:") && readTextFile(spec.substr(7), text))
        return std::make_shared<ReplayPort>(text, clock);
    if (startsWith(spec, "tcp:")) return logged(openTcpPort(spec.substr(4), err));
    if (startsWith(spec, "/")) return logged(openSerialDevice(spec, baud, err));
    if (startsWith(spec, "kiss:") || startsWith(spec, "kiss-tcp:")) {
        auto line = startsWith(spec, "kiss:") ? openSerialDevice(spec.substr(5), baud, err)
                                              : openTcpPort(spec.substr(9), err);
        // The log goes to the KissTnc and not through logged(), because the line under it carries
        // KISS frames, not lines of text.
        return line ? std::make_shared<KissTnc>(line, log()) : nullptr;
    }
    if (startsWith(spec, "gpsd:")) {
        // gpsd sends its reports only to a client that has asked for them, so the request goes as
        // the greeting and is repeated on every new connection.
        auto line = openTcpPort(gpsdHostPort(spec.substr(5)), err, GpsdPort::kWatchRequest);
        return line ? std::make_shared<GpsdPort>(line) : nullptr;
    }
    err = err::kDeviceIo;  // nothing attached, or a scenario that went away
    return nullptr;
}

}  // namespace tavr
