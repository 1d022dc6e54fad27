// A serial port by device path: raw 8N1 at a given baud rate, no flow control, modem-status lines
// ignored, DTR and RTS driven through the modem-control ioctls.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Devices.h"
#include "platform/posix/FdPort.h"

namespace tavr {

namespace {

struct Rate {
    const char* text;
    speed_t speed;
};
constexpr Rate kRates[] = {{"300", B300},     {"600", B600},     {"1200", B1200},   {"2400", B2400},
                           {"4800", B4800},   {"9600", B9600},   {"19200", B19200}, {"38400", B38400},
                           {"57600", B57600}, {"115200", B115200}};

// The device opened and set up, or -1 with err set (57 it cannot be opened, 64 it is no serial port).
int openTty(const std::string& path, speed_t speed, int& err) {
    // Not the controlling terminal (a hang-up must not end the station), and never blocking the loop.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = err::kDeviceIo;
        return -1;
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        err = errno == ENOTTY ? err::kBadFileName : err::kDeviceIo;
        ::close(fd);
        return -1;
    }
    // Raw bytes; VMIN 1 so that an empty line reads as "try again" and only a hang-up reads as 0.
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0 || ::tcsetattr(fd, TCSANOW, &t) != 0) {
        err = err::kDeviceIo;
        ::close(fd);
        return -1;
    }
    return fd;
}

class SerialDevice : public FdPort {
public:
    SerialDevice(int fd, std::string path, speed_t speed)
        : FdPort(fd, std::chrono::seconds(1)), path_(std::move(path)), speed_(speed) {}

protected:
    int reopen() override {
        int err = 0;
        return openTty(path_, speed_, err);
    }
    int getLines(int fd, int& lines) override {
        int bits = 0;
        if (::ioctl(fd, TIOCMGET, &bits) != 0) return errno;
        lines = ((bits & TIOCM_DTR) ? 1 : 0) | ((bits & TIOCM_RTS) ? 2 : 0);
        return 0;
    }
    int setLines(int fd, int lines) override {
        int bits = 0;
        if (::ioctl(fd, TIOCMGET, &bits) != 0) return errno;
        bits &= ~(TIOCM_DTR | TIOCM_RTS);
        if (lines & 1) bits |= TIOCM_DTR;
        if (lines & 2) bits |= TIOCM_RTS;
        return ::ioctl(fd, TIOCMSET, &bits) == 0 ? 0 : errno;
    }

private:
    std::string path_;
    speed_t speed_;
};

}  // namespace

std::shared_ptr<SerialPort> openSerialDevice(const std::string& path, const std::string& baud, int& err) {
    err = 0;
    const Rate* rate = nullptr;
    for (const Rate& r : kRates)
        if (baud == r.text) rate = &r;
    if (!rate) {
        err = err::kBadFileName;  // a rate the line cannot run at: the port's name is wrong, not the device
        return nullptr;
    }
    const int fd = openTty(path, rate->speed, err);
    if (fd < 0) return nullptr;
    return std::make_shared<SerialDevice>(fd, path, rate->speed);
}

}  // namespace tavr
