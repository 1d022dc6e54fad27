#include "platform/sim/TimedLines.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tavr {

std::vector<TimedLine> parseTimedLines(const std::string& text, std::vector<std::string>* others) {
    std::vector<TimedLine> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] != '@') {
            if (others) others->push_back(line);
            continue;
        }
        char* end = nullptr;
        const double at = std::strtod(line.c_str() + 1, &end);
        if (end == line.c_str() + 1) continue;
        std::string rest(end);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        out.push_back({at, rest});
    }
    std::stable_sort(out.begin(), out.end(), [](const TimedLine& a, const TimedLine& b) { return a.at < b.at; });
    return out;
}

std::vector<std::string> TimedFeed::due(double elapsed) {
    std::vector<std::string> out;
    for (;;) {
        if (next_ == lines_.size() && loop_ > 0 && !lines_.empty() && base_ + loop_ <= elapsed) {
            base_ += loop_;
            next_ = 0;
        }
        if (next_ == lines_.size() || base_ + lines_[next_].at > elapsed) return out;
        out.push_back(lines_[next_++].text);
    }
}

double TimedFeed::nextIn(double elapsed) const {
    double at = kForever;
    if (next_ < lines_.size()) at = base_ + lines_[next_].at;
    else if (loop_ > 0 && !lines_.empty()) at = base_ + loop_ + lines_.front().at;
    return std::max(0.0, at - elapsed);
}

}  // namespace tavr
