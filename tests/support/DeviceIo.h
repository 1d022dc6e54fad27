// Playing the far side of a device in tests: what a descriptor delivers, and waiting for a port to see
// characters that travel asynchronously (ptys, sockets).
#pragma once
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace tavr::test {

// n bytes read from fd, or what came within two seconds.
inline std::string receiveFrom(int fd, size_t n) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (got.size() < n && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        const ssize_t k = ::read(fd, buf, std::min(sizeof buf, n - got.size()));
        if (k <= 0) break;
        got.append(buf, static_cast<size_t>(k));
    }
    return got;
}

// Polls count until it reaches n, for at most three seconds; the count last seen.
inline int32_t waitForChars(const std::function<int32_t()>& count, int32_t n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int32_t k = 0;
    while ((k = count()) < n && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return k;
}

}  // namespace tavr::test
