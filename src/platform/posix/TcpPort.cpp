// A TCP byte stream to a serial server, a software TNC or a daemon, standing in for a serial port. A lost
// connection is made again in the background, without ever holding up the station.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Devices.h"
#include "platform/posix/FdPort.h"

namespace tavr {

namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr auto kReconnectInterval = std::chrono::seconds(2);

struct Address {
    sockaddr_storage addr{};
    socklen_t len = 0;
    int family = AF_INET;
};

// A non-blocking socket whose connection to the address is under way, or -1.
int startConnect(const Address& a) {
    const int fd = ::socket(a.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0 || errno == EINPROGRESS) return fd;
    ::close(fd);
    return -1;
}

enum class Connect { Done, Pending, Failed };

Connect finishConnect(int fd, int timeoutMs) {
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, timeoutMs);
    if (r == 0) return Connect::Pending;
    int e = 0;
    socklen_t len = sizeof e;
    if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &len) != 0 || e != 0) return Connect::Failed;
    // Lines go out as they are written, and a peer that vanished without a word (a serial server
    // switched off) is noticed within half a minute rather than hours.
    const int on = 1, idle = 10, interval = 5, probes = 3;
    const unsigned userTimeoutMs = 30000;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
    return Connect::Done;
}

class TcpPort : public FdPort {
public:
    TcpPort(int fd, const Address& address, std::string greeting)
        : FdPort(fd, kReconnectInterval), address_(address), greeting_(std::move(greeting)) {
        greet(fd);
    }
    ~TcpPort() override {
        if (pending_ >= 0) ::close(pending_);
    }

protected:
    int reopen() override {
        if (pending_ < 0) pending_ = startConnect(address_);
        if (pending_ < 0) return -1;
        switch (finishConnect(pending_, 0)) {
            case Connect::Pending:
                return -1;  // looked at again on the next attempt
            case Connect::Failed:
                ::close(pending_);
                pending_ = -1;
                return -1;
            case Connect::Done:
                break;
        }
        const int fd = pending_;
        pending_ = -1;
        greet(fd);
        return fd;
    }
    // A write to a closed connection is an error to report, not a signal that ends the station.
    ssize_t put(int fd, const char* data, size_t n) override { return ::send(fd, data, n, MSG_NOSIGNAL); }

private:
    // A fresh connection has room for a short greeting; one that failed is noticed by the next read.
    void greet(int fd) {
        if (!greeting_.empty()) put(fd, greeting_.data(), greeting_.size());
    }

    Address address_;  // where the first connection went, so a reconnection never waits on a name lookup
    std::string greeting_;
    int pending_ = -1;
};

}  // namespace

std::shared_ptr<SerialPort> openTcpPort(const std::string& hostPort, int& err, const std::string& greeting) {
    err = 0;
    std::string host, port;
    if (!splitHostPort(hostPort, host, port)) {
        err = err::kBadFileName;
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    err = err::kDeviceIo;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return nullptr;
    std::shared_ptr<SerialPort> opened;
    Address first;
    for (const addrinfo* ai = found; ai && !opened; ai = ai->ai_next) {
        Address a;
        std::memcpy(&a.addr, ai->ai_addr, ai->ai_addrlen);
        a.len = ai->ai_addrlen;
        a.family = ai->ai_family;
        if (ai == found) first = a;
        const int fd = startConnect(a);
        if (fd < 0) continue;
        if (finishConnect(fd, kConnectTimeoutMs) == Connect::Done) {
            opened = std::make_shared<TcpPort>(fd, a, greeting);
        } else {
            ::close(fd);
        }
    }
    // A server, modem or daemon that is not running yet (started after the station, say) is reported once
    // and connected to as soon as it listens.
    if (!opened && found) opened = std::make_shared<TcpPort>(-1, first, greeting);
    ::freeaddrinfo(found);
    if (opened) err = 0;
    return opened;
}

}  // namespace tavr
