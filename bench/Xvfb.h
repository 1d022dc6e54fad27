// The X server of the window benchmarks: Xvfb, started once for the run when it is installed, so that the
// station's window can be measured in a real X11 window on any machine.
#pragma once
#include <string>

namespace tavr::bench {

struct XServer {
    std::string display;  // ":N" once the server runs
    std::string problem;  // why there is none
};

// The run's X server, started on first use and stopped when the run ends.
const XServer& xvfb();

}  // namespace tavr::bench
