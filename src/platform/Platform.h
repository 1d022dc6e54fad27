// What the station needs of the machine. The system reaches the display, keys, serial ports, files, shell,
// speaker, clock and random numbers only through these interfaces, so the headless backend can stand in
// for all of it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Framebuffer.h"

namespace tavr {

// A time that never comes.
inline constexpr double kForever = std::numeric_limits<double>::infinity();

// Error numbers the station's error handler knows (platform failures are mapped onto these).
namespace err {
constexpr int kSyntax = 2;
constexpr int kIllegalFunction = 5;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kPastEndOfFile = 62;
constexpr int kBadFileName = 64;
constexpr int kBufferOverflow = 69;
constexpr int kPermissionDenied = 70;  // a read-only file or directory
constexpr int kPathNotFound = 76;
}  // namespace err

class Display {
public:
    virtual ~Display() = default;
    // Sets a graphics mode, or the text mode for the shell; false when the display refuses it.
    virtual bool setMode(ScreenMode mode) = 0;
    virtual Framebuffer& screen() = 0;
};

// What the window's mouse did: a click on the screen (the second of a double click is one of its own), or
// a turn of the wheel.
struct MouseEvent {
    enum class Kind { Click, DoubleClick, WheelAway, WheelTowards };
    Kind kind = Kind::Click;
    int x = 0, y = 0;  // the screen pixel clicked
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // One key without waiting: "" for none, one character for ordinary and control keys, a zero code and
    // the scan code for extended keys.
    virtual std::string poll() = 0;
    // The mouse's next action, without waiting; none without a mouse.
    virtual std::optional<MouseEvent> mouse() { return std::nullopt; }
};

// What a port with nothing to read yet waits for: input on a descriptor (-1 for none) and the seconds until
// it may have something of its own (a timed line, a lost device to open again); a platform with nothing to
// do sleeps until the first of them.
struct PortWake {
    int descriptor = -1;
    double seconds = kForever;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Characters waiting to be read.
    virtual int32_t waiting() = 0;
    // Up to n waiting characters.
    virtual std::string read(int32_t n) = 0;
    virtual void write(std::string_view text) = 0;
    // The modem-control register: bit 0 DTR, bit 1 RTS.
    virtual int modemControl() = 0;
    virtual void setModemControl(int value) = 0;
    // Non-zero (an error number) once an operation failed since the last call; clears it.
    virtual int takeError() = 0;
    // True while the device is away (an unplugged adapter, a connection not made or closed) and the
    // port waits for it to come back.
    virtual bool lost() { return false; }
    // Takes in what has arrived (as waiting() does) and says what to wait for before more can.
    virtual PortWake wake() { return {}; }
};

// Takes the first n characters (none for n < 0) out of a port's received text: the read of a port.
inline std::string takeFront(std::string& received, int32_t n) {
    const size_t k = n < 0 ? 0 : std::min(received.size(), static_cast<size_t>(n));
    std::string out = received.substr(0, k);
    received.erase(0, k);
    return out;
}

class Files {
public:
    virtual ~Files() = default;
    // Every name is a station name ("\CFIG403.TAV", "BAKS\FREQ146.BK", "c:\ev.bk"), resolved inside the
    // station directory without regard to case. The results are 0 or an error number.
    virtual int read(const std::string& name, std::string& contents) = 0;
    // Also looks in the installed data directory when the station has no such file.
    virtual int readData(const std::string& name, std::string& contents) = 0;
    // Replaces the file as a whole (written under a temporary name and renamed).
    virtual int write(const std::string& name, std::string_view contents) = 0;
    virtual int remove(const std::string& name) = 0;
    // Names matching a pattern such as "BAKS\*.BK", as they are on disk.
    virtual std::vector<std::string> list(const std::string& pattern) = 0;
    // Removes what a write killed midway left (its temporary file) in the station directory and the
    // directories in it.
    virtual void removeLeftovers() = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Runs an operating-system command line; an empty one starts an interactive shell. Returns its status.
    virtual int run(const std::string& commandLine) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    // A tone of hz hertz (0 for silence) for ticks of 1/18.2 second, queued to play in the background.
    virtual void tone(double hz, double ticks) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time in seconds since 1970-01-01 00:00 local time.
    virtual double now() = 0;
    // Blocks for the given time while the platform goes on (window events, the script).
    virtual void wait(double seconds) = 0;
    // Nothing to do: sleeps until input arrives (a key, bytes on a port, a window event) or longest seconds
    // pass, whichever comes first. Headless, the virtual clock moves on by a fixed step instead.
    virtual void idle(double longest = kForever) = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

// The machine as the station sees it.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Display& display() = 0;
    virtual Keyboard& keyboard() = 0;
    virtual Files& files() = 0;
    virtual Shell& shell() = 0;
    virtual Speaker& speaker() = 0;
    virtual Clock& clock() = 0;
    virtual Random& random() = 0;
    // Opens "COM1:" or "COM2:" at a baud rate; null with err set to an error number when it cannot.
    virtual std::unique_ptr<SerialPort> openPort(const std::string& name, const std::string& baud, int& err) = 0;
};

// Time texts of the station clock.
float secondsSinceMidnight(double localSeconds);
std::string dateText(double localSeconds);  // "MM-DD-YYYY"
std::string timeText(double localSeconds);  // "HH:MM:SS"
// Parses "YYYY-MM-DD HH:MM:SS" into local seconds; false when malformed.
bool parseClockText(const std::string& text, double& localSeconds);

}  // namespace tavr
