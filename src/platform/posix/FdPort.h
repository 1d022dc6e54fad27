// A serial channel on a file descriptor (a serial device or a TCP socket) that outlives its device. When
// the device fails or goes away (an unplugged USB adapter, a closed connection) the failure is reported
// once as error 57; the channel is then an empty, silent line while the device is opened again now and
// then, so that a re-plugged adapter or a restarted server comes back by itself.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/Platform.h"

namespace tavr {

class FdPort : public SerialPort {
public:
    ~FdPort() override;
    FdPort(const FdPort&) = delete;
    FdPort& operator=(const FdPort&) = delete;

    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view text) override;
    int modemControl() override;
    void setModemControl(int value) override;
    int takeError() override;
    bool lost() override { return fd_ < 0; }
    PortWake wake() override;

protected:
    // fd is the open device, or -1 for one that is not there yet (reported once, then opened again like a
    // lost one); retry the least time between two attempts to open it again.
    FdPort(int fd, std::chrono::milliseconds retry) : fd_(fd), retry_(retry), error_(fd < 0 ? err::kDeviceIo : 0) {}

    // Opens the device again without waiting: a descriptor, or -1 when it is not back (yet).
    virtual int reopen() = 0;
    // Writes some of the bytes, as write(2) does.
    virtual ssize_t put(int fd, const char* data, size_t n);
    // The DTR (bit 0) and RTS (bit 1) lines of the device: 0, or an errno (ENOTTY for a device that has
    // no modem lines, whose lines then live only in the register of the port).
    virtual int getLines(int fd, int& lines);
    virtual int setLines(int fd, int lines);

private:
    bool live();
    void fail();
    void fill();

    int fd_;
    std::chrono::milliseconds retry_;
    std::chrono::steady_clock::time_point nextTry_{};
    std::string rx_;
    int register_ = 3;  // opening a port raises DTR and RTS
    int error_;
};

}  // namespace tavr
