// Scenario and replay files: one event a line, "@SECONDS TEXT" delivers TEXT that many seconds after the
// device was opened; "#" starts a comment line.
#pragma once
#include <string>
#include <vector>

namespace tavr {

struct TimedLine {
    double at = 0;  // seconds after the device opened
    std::string text;
};

// Lines that are not timed events are returned in others (the simulated TNC reads its rules from them).
std::vector<TimedLine> parseTimedLines(const std::string& text, std::vector<std::string>* others = nullptr);

// Hands out the text of timed lines as their time comes, each followed by a line end.
class TimedFeed {
public:
    TimedFeed(std::vector<TimedLine> lines, std::string lineEnd) : lines_(std::move(lines)), end_(std::move(lineEnd)) {}
    // Everything due at elapsed seconds that was not handed out yet.
    std::string due(double elapsed);

private:
    std::vector<TimedLine> lines_;
    std::string end_;
    size_t next_ = 0;
};

}  // namespace tavr
