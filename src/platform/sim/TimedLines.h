// Scenario and replay files: one event a line, "@SECONDS TEXT" delivers TEXT that many seconds after the
// device was opened; "#" starts a comment line.
#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tavr {

struct TimedLine {
    double at = 0;  // seconds after the device opened
    std::string text;
};

// Lines that are not timed events are returned in others (the simulated TNC reads its rules from them).
std::vector<TimedLine> parseTimedLines(const std::string& text, std::vector<std::string>* others = nullptr);

// Hands out the texts of timed lines as their time comes; with a loop of so many seconds, the lines start
// again every loop seconds.
class TimedFeed {
public:
    explicit TimedFeed(std::vector<TimedLine> lines, double loop = 0) : lines_(std::move(lines)), loop_(loop) {}
    // Every line due at elapsed seconds that was not handed out yet.
    std::vector<std::string> due(double elapsed);
    // Seconds from elapsed until the next line is due (0 when one is due already), or kForever.
    double nextIn(double elapsed) const;

private:
    std::vector<TimedLine> lines_;
    double loop_;
    double base_ = 0;  // when the current round started
    size_t next_ = 0;
};

}  // namespace tavr
