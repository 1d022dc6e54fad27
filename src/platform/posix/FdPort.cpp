#include "platform/posix/FdPort.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavr {

namespace {
using Steady = std::chrono::steady_clock;

// Received text held for the station. A peer that sends faster than the station reads is left waiting in
// the operating system beyond this, so memory stays bounded whatever arrives.
constexpr size_t kBufferLimit = size_t{1} << 20;
// How long a write waits for room in a full output buffer before the device counts as failed.
constexpr auto kWriteWait = std::chrono::seconds(2);

bool wouldBlock(int e) { return e == EAGAIN || e == EWOULDBLOCK; }
}  // namespace

FdPort::~FdPort() {
    if (fd_ >= 0) ::close(fd_);
}

ssize_t FdPort::put(int fd, const char* data, size_t n) { return ::write(fd, data, n); }

int FdPort::getLines(int, int&) { return ENOTTY; }

int FdPort::setLines(int, int) { return ENOTTY; }

bool FdPort::live() {
    if (fd_ >= 0) return true;
    const auto now = Steady::now();
    if (now < nextTry_) return false;
    nextTry_ = now + retry_;
    fd_ = reopen();
    if (fd_ < 0) return false;
    setLines(fd_, register_ & 3);  // the lines as the station left them
    return true;
}

void FdPort::fail() {
    ::close(fd_);  // frees the device name, so a re-plugged adapter gets it again
    fd_ = -1;
    error_ = err::kDeviceIo;
    nextTry_ = Steady::now() + retry_;
}

void FdPort::fill() {
    char buf[4096];
    while (fd_ >= 0 && rx_.size() < kBufferLimit) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            rx_.append(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && wouldBlock(errno)) {
            return;
        } else {
            fail();  // 0 is a hang-up or a connection closed by the far side
        }
    }
}

int32_t FdPort::waiting() {
    if (live()) fill();
    return static_cast<int32_t>(rx_.size());
}

std::string FdPort::read(int32_t n) {
    waiting();
    return takeFront(rx_, n);
}

void FdPort::write(std::string_view text) {
    if (!live()) return;  // a line without a device takes nothing
    const auto deadline = Steady::now() + kWriteWait;
    while (!text.empty()) {
        const ssize_t n = put(fd_, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (n < 0 && wouldBlock(errno) && left.count() > 0) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(left.count()) + 1);
            continue;
        }
        fail();  // the device failed, or it has taken nothing for too long
        return;
    }
}

int FdPort::modemControl() {
    int lines = 0;
    if (live()) {
        const int e = getLines(fd_, lines);
        if (e == 0) register_ = (register_ & ~3) | lines;
        else if (e != ENOTTY && e != EINVAL) fail();
    }
    return register_;
}

void FdPort::setModemControl(int value) {
    register_ = value & 0xFF;
    if (!live()) return;
    const int e = setLines(fd_, register_ & 3);
    if (e != 0 && e != ENOTTY && e != EINVAL) fail();
}

PortWake FdPort::wake() {
    waiting();
    if (fd_ < 0) {
        const auto wait = std::chrono::duration<double>(nextTry_ - Steady::now()).count();
        return {-1, std::max(0.0, wait)};
    }
    // A full buffer is read by the station in its own time; until then new input cannot be taken in.
    return {rx_.size() < kBufferLimit ? fd_ : -1, kForever};
}

int FdPort::takeError() {
    const int e = error_;
    error_ = 0;
    return e;
}

}  // namespace tavr
