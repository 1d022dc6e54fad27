/*
 * Turns script text into a checked list of commands and then plays it against the station. Text
 * goes one line at a time to addCommand, which rejects a bad line when it is added, not when it
 * would run. pump carries the commands out in order, putting key presses in a queue that takeKey
 * empties, and holds back while that queue has keys or a wait is running. A dump therefore comes
 * after the earlier keys have been taken.
 */
#include "platform/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Keys.h"

namespace tavr {

namespace {
// Only line ends go: trailing blanks stay, because they may be keys that "type" has to send.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// The text grid ("text") or the picture ("shot") into the file path; false when it cannot be written.
bool writeDump(const std::string& verb, const std::string& path, const Framebuffer& screen) {
    if (verb == "shot") return writePng(screen, path);
    std::ofstream out(path, std::ios::binary);
    return static_cast<bool>(out << textGridDump(screen) << std::flush);
}
}  // namespace

bool Script::addCommand(const std::string& rawLine, int lineNumber, std::string& error) {
    const std::string line = trimRight(rawLine);
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;
    const size_t space = line.find(' ', start);
    Command c;
    c.lineNumber = lineNumber;
    c.verb = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
    // The argument starts after one space, so a second space belongs to it: "type  a" sends a
    // space and then a.
    c.arg = space == std::string::npos ? "" : line.substr(space + 1);
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    if (c.verb == "key") {
        if (keys::fromName(c.arg).empty()) return fail("unknown key '" + c.arg + "'");
    } else if (c.verb == "wait") {
        char* end = nullptr;
        const double seconds = std::strtod(c.arg.c_str(), &end);
        // strtod also accepts "inf" and "nan"; an infinite wait would never end.
        if (c.arg.empty() || end == c.arg.c_str() || !std::isfinite(seconds) || seconds < 0)
            return fail("wait needs seconds");
    } else if (c.verb == "text" || c.verb == "shot") {
        if (c.arg.empty()) return fail(c.verb + " needs a file name");
    } else if (c.verb != "type" && c.verb != "line" && c.verb != "quit") {
        return fail("unknown command '" + c.verb + "'");
    }
    commands_.push_back(std::move(c));
    return true;
}

bool Script::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Blank and comment lines count too, so messages match the text. Commands ahead of a bad line
    // stay in the list.
    while (std::getline(in, line))
        if (!addCommand(line, ++n, error)) return false;
    return true;
}

bool Script::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return parse(all.str(), error);
}

void Script::addLine(const std::string& line) {
    std::string error;
    if (!addCommand(line, static_cast<int>(commands_.size()) + 1, error)) std::abort();
}

std::string Script::takeKey() {
    if (keys_.empty()) return "";
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

// The result is true only when commands, keys and wait are all used up; a last key still queued
// gives false.
bool Script::pump(double now, const Framebuffer& screen) {
    while (keys_.empty() && !waiting(now)) {
        if (next_ >= commands_.size()) return true;
        // next_ moves on first, so a command that throws is not run again by a later call.
        const Command& c = commands_[next_++];
        if (c.verb == "key") {
            keys_.push_back(keys::fromName(c.arg));
        } else if (c.verb == "type" || c.verb == "line") {
            // "line ab" queues three keys, a, b and the carriage return, and the loop then stops
            // until they are taken.
            for (char ch : c.arg) keys_.emplace_back(1, ch);
            if (c.verb == "line") keys_.emplace_back("\r");
        } else if (c.verb == "wait") {
            waitEnd_ = now + std::strtod(c.arg.c_str(), nullptr);
        } else if (c.verb == "text" || c.verb == "shot") {
            // A dump that was asked for and is not there would pass for a run that went well.
            if (!writeDump(c.verb, c.arg, screen))
                throw StationExit{2, "script line " + std::to_string(c.lineNumber) + ": cannot write " + c.arg};
        } else if (c.verb == "quit") {
            throw StationExit{0};
        }
    }
    return false;
}

}  // namespace tavr
