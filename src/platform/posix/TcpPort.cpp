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
#include <optional>
#include <vector>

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

// The addresses of a host name and port (first the one to try first); empty when the name does not resolve.
std::vector<Address> lookUp(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::vector<Address> out;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return out;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        Address a;
        std::memcpy(&a.addr, ai->ai_addr, ai->ai_addrlen);
        a.len = ai->ai_addrlen;
        a.family = ai->ai_family;
        out.push_back(a);
    }
    ::freeaddrinfo(found);
    return out;
}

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
    // address is where the first connection went, or nothing for a host name that did not resolve (yet):
    // it is looked up again at every attempt until it does.
    TcpPort(int fd, std::optional<Address> address, std::string host, std::string port, std::string greeting)
        : FdPort(fd, kReconnectInterval), address_(address), host_(std::move(host)), port_(std::move(port)),
          greeting_(std::move(greeting)) {
        greet(fd);
    }
    ~TcpPort() override {
        if (pending_ >= 0) ::close(pending_);
    }

protected:
    int reopen() override {
        if (!address_) {
            const std::vector<Address> found = lookUp(host_, port_);
            if (found.empty()) return -1;
            address_ = found.front();
        }
        if (pending_ < 0) pending_ = startConnect(*address_);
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

    std::optional<Address> address_;  // once known, a reconnection never waits on a name lookup
    std::string host_, port_;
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
    const std::vector<Address> found = lookUp(host, port);
    for (const Address& a : found) {
        const int fd = startConnect(a);
        if (fd < 0) continue;
        if (finishConnect(fd, kConnectTimeoutMs) == Connect::Done) return std::make_shared<TcpPort>(fd, a, host, port, greeting);
        ::close(fd);
    }
    // A server, modem or daemon that is not running yet (started after the station, say), or a host name
    // that does not resolve yet (the network comes up after the station), is reported once and connected
    // to as soon as it listens.
    std::optional<Address> first;
    if (!found.empty()) first = found.front();
    return std::make_shared<TcpPort>(-1, first, host, port, greeting);
}

}  // namespace tavr
