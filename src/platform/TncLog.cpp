/*
 * Keeps a timed transcript of a text link by wrapping the port in another port. Reads and writes
 * pass through unchanged while their characters collect in in_ and out_, which are logged a line
 * at a time. Both end by checking lost(), so a device that fails during the call is noted right
 * away.
 */
#include "platform/TncLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace tavr {

std::string visibleText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) {
            out += '^';
            out += static_cast<char>(u == 127 ? '?' : u + 64);
        } else if (u >= 128) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

TncLog::TncLog(std::string path, Clock& clock) : path_(std::move(path)), clock_(clock) {
    std::ofstream(path_, std::ios::trunc);
}

void TncLog::event(std::string_view kind, std::string_view text) {
    const double t = clock_.now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%s.%02d ", timeText(t).c_str(),
                  std::min(99, static_cast<int>((t - std::floor(t)) * 100)));
    std::ofstream(path_, std::ios::app) << stamp << kind << (text.empty() ? "" : " ") << visibleText(text) << "\n";
}

bool LoggedPort::lost() {
    const bool now = device_->lost();
    // Only a change is logged; lost_ starts false, so a device missing from the start gives one
    // "lost".
    if (now != lost_) log_->event("dev", now ? "lost" : "back");
    lost_ = now;
    return now;
}

int32_t LoggedPort::waiting() {
    const int32_t n = device_->waiting();
    lost();
    return n;
}

std::string LoggedPort::read(int32_t n) {
    std::string text = device_->read(n);
    for (const char c : text) {
        // An unfinished line waits in in_ for the next read; without a carriage return, character
        // 4097 logs the first 4096 and starts the next piece.
        if (c != '\r' && in_.size() < kLongestLine) {
            in_ += c;
            continue;
        }
        log_->event("in", in_);
        in_.clear();
        if (c != '\r') in_ += c;  // a line that never ends is logged in pieces
    }
    lost();
    return text;
}

void LoggedPort::write(std::string_view text) {
    for (const char c : text) {
        // A control-C is logged at once, ahead of any unfinished text still in out_.
        if (c == 3) {
            log_->event("^C");  // the switch to command mode is an event of its own
        } else if (c == '\r' || out_.size() >= kLongestLine) {
            log_->event("out", out_);
            out_.clear();
            if (c != '\r') out_ += c;
        } else {
            out_ += c;
        }
    }
    device_->write(text);
    lost();
}

}  // namespace tavr
