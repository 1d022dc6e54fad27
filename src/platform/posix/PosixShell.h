// The operating-system shell: a command line through /bin/sh, or the user's interactive shell.
#pragma once
#include <ctime>
#include <vector>

#include "platform/Platform.h"

namespace tavr {

class PosixShell : public Shell {
public:
    int run(const std::string& commandLine) override;
};

// Local wall-clock time in seconds since 1970-01-01 00:00 local time. The station asks for it many times
// in every pass of its loop, so the offset from UTC is looked up only when the second changes.
class LocalClock {
public:
    double now();

private:
    time_t second_ = -1;
    long offset_ = 0;
};
// Sleeps for the given seconds.
void sleepSeconds(double seconds);
// Sleeps until one of the descriptors has input (or a hang-up or failure to report), a signal arrives or
// the seconds pass.
void waitForInput(const std::vector<int>& descriptors, double seconds);

}  // namespace tavr
