/*
 * Holds the master side of a pseudo-terminal and drains it on a background thread, so that the
 * station's writes do not fill it and block, while print() writes to the same descriptor from the
 * caller's thread.
 */
#include "WindowStation.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace tavr::bench {

SilentTnc::SilentTnc() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    // On failure path() stays empty and no reader is started.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    path_ = ::ptsname(master_);
    reader_ = std::thread([this] {
        char buf[4096];
        pollfd p{master_, POLLIN, 0};
        while (!done_) {
            // Nobody at the far end yet (EIO) is the same as nothing to read.
            if (::poll(&p, 1, 100) == 1 && ::read(master_, buf, sizeof buf) <= 0) ::usleep(100000);
        }
    });
}

SilentTnc::~SilentTnc() {
    // The reader notices within about 200 ms, its poll plus its sleep. It is joined before the
    // close because it still uses the descriptor.
    done_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
}

void SilentTnc::print(std::string_view text) const {
    while (!text.empty()) {
        const ssize_t n = ::write(master_, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

StationDir::StationDir() { dir.write("station/CFIG403.TAV", test::testConfigurationWith({{27, "-1 "}})); }

}  // namespace tavr::bench
