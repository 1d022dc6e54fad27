/*
 * Turns scenario or replay text into timed events and hands their texts out as time passes.
 * parseTimedLines sorts the events by time, the order TimedFeed needs: it keeps just an index of
 * the next line and the start of the current round. due moves both forward, while nextIn reads
 * them without changing anything. fillTimeFields works on one text at a time and keeps no state.
 */
#include "platform/sim/TimedLines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/Platform.h"
#include "platform/TncLog.h"

namespace tavr {

std::string fillTimeFields(std::string_view line, double localSeconds) {
    const std::string date = dateText(localSeconds), time = timeText(localSeconds);  // MM-DD-YYYY, HH:MM:SS
    // For 03-15-2024 at 14:05:09, $DTG becomes 151405, $HMS 140509 and $DMY 150324.
    const std::string day = date.substr(3, 2), hhmm = time.substr(0, 2) + time.substr(3, 2);
    const std::pair<std::string_view, std::string> fields[] = {
        {"$DTG", day + hhmm}, {"$HMS", hhmm + time.substr(6, 2)}, {"$DMY", day + date.substr(0, 2) + date.substr(8, 2)}};
    std::string out;
    size_t sentence = std::string::npos;  // where the NMEA sentence being copied starts in out
    bool filled = false;
    for (size_t i = 0; i < line.size();) {
        const std::string_view rest = line.substr(i);
        const auto field = std::find_if(std::begin(fields), std::end(fields), [&](const auto& f) { return rest.starts_with(f.first); });
        // Fields are tried before the plain "$" test below; otherwise $HMS inside a sentence would
        // count as the start of a new one.
        if (field != std::end(fields)) {
            out += field->second;
            filled = true;
            i += field->first.size();
            continue;
        }
        const bool checksum = rest.size() >= 3 && rest[0] == '*' && std::isxdigit(static_cast<unsigned char>(rest[1])) &&
                              std::isxdigit(static_cast<unsigned char>(rest[2]));
        // A sentence without a filled field keeps its checksum as written, even a wrong one.
        if (checksum && filled && sentence != std::string::npos) {
            unsigned sum = 0;
            // The sum is the XOR of the characters between "$" and "*"; the "*" is not in out yet.
            for (size_t k = sentence + 1; k < out.size(); ++k) sum ^= static_cast<unsigned char>(out[k]);
            char hex[4];
            std::snprintf(hex, sizeof hex, "*%02X", sum & 0xFF);
            out += hex;
            i += 3;
            sentence = std::string::npos;
            continue;
        }
        if (rest[0] == '$') {
            sentence = out.size();
            filled = false;
        }
        out += rest[0];
        ++i;
    }
    return out;
}

std::string unreadableLine(std::string_view line) { return "cannot read the line '" + visibleText(line) + "'"; }

std::vector<TimedLine> parseTimedLines(const std::string& text, std::vector<std::string>* others, std::string* error) {
    std::vector<TimedLine> out;
    std::istringstream in(text);
    std::string line;
    auto unreadable = [&] {
        if (error && error->empty()) *error = unreadableLine(line);
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] != '@') {
            if (others) others->push_back(line);
            else unreadable();
            continue;
        }
        char* end = nullptr;
        const double at = std::strtod(line.c_str() + 1, &end);
        // No number leaves end where it started. Infinity and NaN are refused too, as NaN would
        // break the sort's ordering.
        if (end == line.c_str() + 1 || !std::isfinite(at)) {
            unreadable();
            continue;
        }
        std::string rest(end);
        // Just one blank separates time and text, so further blanks belong to the text.
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        out.push_back({at, rest});
    }
    // Stable, so lines with equal times play in file order.
    std::stable_sort(out.begin(), out.end(), [](const TimedLine& a, const TimedLine& b) { return a.at < b.at; });
    return out;
}

std::vector<std::string> TimedFeed::due(double elapsed) {
    std::vector<std::string> out;
    for (;;) {
        // A new round waits until the last one is handed out. With lines at 0 and 4 and a loop of
        // 10, a first due(12) returns three texts: 0, 4 and 10.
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
