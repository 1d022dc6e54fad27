// Scenario and replay files: one event a line, "@SECONDS TEXT" delivers TEXT that many seconds after the
// device was opened; "#" starts a comment line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace tavr {

struct TimedLine {
    double at = 0;  // seconds after the device opened
    std::string text;
};

// Lines that are not timed events are returned in others (the simulated TNC reads its rules from them).
// Without others they cannot be read either: error names the first line that cannot be read, its control
// characters shown escaped.
std::vector<TimedLine> parseTimedLines(const std::string& text, std::vector<std::string>* others = nullptr,
                                       std::string* error = nullptr);
// The message naming a line of a scenario or replay file that cannot be read.
std::string unreadableLine(std::string_view line);

// A line as it is played at the local time: $DTG becomes the day, hour and minute ("DDHHMM"), $HMS the
// time of day ("HHMMSS") and $DMY the date ("DDMMYY", as NMEA writes it). An NMEA sentence ("$" up to
// "*" and two hex digits) that had a field filled in gets the checksum of its new text.
std::string fillTimeFields(std::string_view line, double localSeconds);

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
