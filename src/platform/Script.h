// A script of key presses, waits and screen dumps that drives the station in place of an operator.
// Commands run whenever the station asks for a key or waits, so they reach it inside prompts and pauses.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Framebuffer.h"

namespace tavr {

// Thrown to end a run (script finished or "quit", quit dialog, fatal error); carries the exit status, and
// for a start that cannot go on the message that says why.
struct StationExit {
    int status = 0;
    std::string message;
};

class Script {
public:
    // Parses a script text; false with a message naming the line when a command is unknown.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);
    // Adds commands or keys after those already there (tests build scripts this way).
    void addLine(const std::string& line);
    void addKey(const std::string& keyText) { keys_.push_back(keyText); }

    // Runs commands until one has to wait for the station (keys to be taken or time to pass); true when
    // nothing is left to do. Throws StationExit at "quit".
    bool pump(double now, const Framebuffer& screen);
    // The next key, or "" when none is queued.
    std::string takeKey();
    bool hasKeys() const { return !keys_.empty(); }
    // True while a "wait" has time left; waitEnd() is when it ends.
    bool waiting(double now) const { return waitEnd_ > now; }
    double waitEnd() const { return waitEnd_; }
    bool empty() const { return next_ >= commands_.size() && keys_.empty(); }

private:
    struct Command {
        std::string verb, arg;
        int lineNumber = 0;
    };
    bool addCommand(const std::string& line, int lineNumber, std::string& error);

    std::vector<Command> commands_;
    size_t next_ = 0;
    std::deque<std::string> keys_;
    double waitEnd_ = -1e300;
};

}  // namespace tavr
