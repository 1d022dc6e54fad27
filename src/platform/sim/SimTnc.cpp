#include "platform/sim/SimTnc.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace tavr {

namespace {
std::string takeFront(std::string& buffer, int32_t n) {
    const size_t k = n < 0 ? 0 : std::min(buffer.size(), static_cast<size_t>(n));
    std::string out = buffer.substr(0, k);
    buffer.erase(0, k);
    return out;
}
}  // namespace

SimTnc::SimTnc(const std::string& scenario, Clock& clock, std::string logPath)
    : clock_(clock), opened_(clock.now()), feed_(parseTimedLines(scenario), "\r"), logPath_(std::move(logPath)) {
    if (!logPath_.empty()) std::ofstream(logPath_, std::ios::trunc);
}

int32_t SimTnc::waiting() {
    rx_ += feed_.due(clock_.now() - opened_);
    return static_cast<int32_t>(rx_.size());
}

std::string SimTnc::read(int32_t n) {
    waiting();
    return takeFront(rx_, n);
}

void SimTnc::write(std::string_view text) {
    for (char c : text) {
        if (c == '\r') {
            logLine(partial_);
            partial_.clear();
        } else if (c == 3) {
            logLine("^C");  // the switch to command mode is an event of its own
        } else if (c != '\n') {
            partial_ += c;
        }
    }
}

void SimTnc::logLine(const std::string& text) {
    const double t = clock_.now();
    written_.push_back({t, text});
    if (logPath_.empty()) return;
    const double frac = t - std::floor(t);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%s.%02d ", timeText(t).c_str(), static_cast<int>(frac * 100));
    std::ofstream(logPath_, std::ios::app) << stamp << text << "\n";
}

std::vector<std::string> SimTnc::writtenLines() const {
    std::vector<std::string> out;
    for (const auto& w : written_) out.push_back(w.text);
    return out;
}

ReplayPort::ReplayPort(const std::string& text, Clock& clock)
    : clock_(clock), opened_(clock.now()), feed_(parseTimedLines(text), "\r\n") {}

int32_t ReplayPort::waiting() {
    rx_ += feed_.due(clock_.now() - opened_);
    return static_cast<int32_t>(rx_.size());
}

std::string ReplayPort::read(int32_t n) {
    waiting();
    return takeFront(rx_, n);
}

}  // namespace tavr
