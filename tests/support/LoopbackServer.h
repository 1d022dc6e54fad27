// A TCP server on the loopback interface played by a test: a serial server, a KISS modem or a daemon.
#pragma once
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/DeviceIo.h"

namespace tavr::test {

class LoopbackServer {
public:
    LoopbackServer() { listen(0); }
    ~LoopbackServer() {
        drop();
        stop();
    }
    int port() const { return port_; }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }

    // Starts listening on the port (0: any free one).
    void listen(int port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::listen(listener_, 4), 0);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    void stop() {
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
    }
    // Takes a connection waiting within timeout; true when there was one.
    bool accept(std::chrono::milliseconds timeout) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) != 1) return false;
        conn_ = ::accept(listener_, nullptr, nullptr);
        return conn_ >= 0;
    }
    void drop() {
        if (conn_ >= 0) ::close(conn_);
        conn_ = -1;
    }
    void send(const std::string& text) const {
        ASSERT_EQ(::send(conn_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }
    std::string receive(size_t n) const { return receiveFrom(conn_, n); }
    // Everything sent until the line has been quiet for a tenth of a second.
    std::string receiveAll() const {
        std::string got;
        char buf[4096];
        pollfd p{conn_, POLLIN, 0};
        while (::poll(&p, 1, 100) == 1) {
            const ssize_t k = ::read(conn_, buf, sizeof buf);
            if (k <= 0) break;
            got.append(buf, static_cast<size_t>(k));
        }
        return got;
    }

private:
    int listener_ = -1, conn_ = -1, port_ = 0;
};

}  // namespace tavr::test
