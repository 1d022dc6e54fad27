// What the window benchmarks run the station with: a TNC attached that sends nothing, and a station
// directory with the test configuration in quiet mode (no tone opens the sound system: SDL's dummy sound
// driver would wake every 11 ms while one plays, as no real device does).
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "support/TestStation.h"

namespace tavr::bench {

// A pseudo-terminal standing in for the TNC's serial port: the station opens path(); the benchmark holds the
// far end, takes in what the station writes and can make the TNC print a line.
class SilentTnc {
public:
    SilentTnc();
    ~SilentTnc();
    SilentTnc(const SilentTnc&) = delete;
    SilentTnc& operator=(const SilentTnc&) = delete;
    const std::string& path() const { return path_; }
    void print(std::string_view text) const;

private:
    int master_ = -1;
    std::string path_;
    std::atomic<bool> done_{false};
    std::thread reader_;
};

// The station directory: its configuration puts the TNC on COM1: (given as --com1 or in PlatformOptions).
struct StationDir {
    StationDir();
    test::TempDir dir;
    std::string root() const { return dir.file("station"); }
};

}  // namespace tavr::bench
