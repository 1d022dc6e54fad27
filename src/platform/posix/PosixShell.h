// The operating-system shell: a command line through /bin/sh, or the user's interactive shell.
#pragma once
#include "platform/Platform.h"

namespace tavr {

class PosixShell : public Shell {
public:
    int run(const std::string& commandLine) override;
};

// Local wall-clock time now, in seconds since 1970-01-01 00:00 local time.
double localClockNow();
// Sleeps for the given seconds.
void sleepSeconds(double seconds);

}  // namespace tavr
