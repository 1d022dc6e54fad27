#include "platform/sim/SimTnc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tavr {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A number of seconds at the front of text (not negative); the rest is left in text.
bool takeSeconds(std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(seconds) || seconds < 0) return false;
    text.erase(0, static_cast<size_t>(end - text.c_str()));
    return true;
}

// Matches a whole text against a pattern in which "*" stands for any run of characters, each run the longest
// that still lets the rest match; the runs go to caps in order. A table of which pattern tails match which
// text tails keeps this in time proportional to their product, however many "*"s there are.
bool globMatch(std::string_view pattern, std::string_view text, std::vector<std::string>& caps) {
    const size_t p = pattern.size(), t = text.size();
    std::vector<std::vector<char>> tail(p + 1, std::vector<char>(t + 1, 0));
    tail[p][t] = 1;
    for (size_t i = p; i-- > 0;)
        for (size_t j = t + 1; j-- > 0;)
            tail[i][j] = pattern[i] == '*' ? tail[i + 1][j] || (j < t && tail[i][j + 1])
                                           : j < t && pattern[i] == text[j] && tail[i + 1][j + 1];
    if (!tail[0][0]) return false;
    for (size_t i = 0, j = 0; i < p; ++i) {
        if (pattern[i] != '*') {
            ++j;
            continue;
        }
        size_t n = t - j;
        while (!tail[i + 1][j + n]) --n;
        caps.emplace_back(text.substr(j, n));
        j += n;
    }
    return true;
}

}  // namespace

TncScenario parseTncScenario(const std::string& text, std::string* error) {
    TncScenario sc;
    std::vector<std::string> others;
    sc.lines = parseTimedLines(text, &others, error);
    for (const std::string& line : others) {
        std::string rest = line;
        bool ok = false;
        if (startsWith(rest, "reply ")) {
            rest.erase(0, 6);
            TncScenario::Rule r;
            if (takeSeconds(rest, r.delay) && startsWith(rest, " ")) {
                const size_t arrow = rest.find(" => ", 1);
                ok = arrow != std::string::npos && arrow > 1;
                if (ok) {
                    r.pattern = rest.substr(1, arrow - 1);
                    r.reply = rest.substr(arrow + 4);
                    sc.rules.push_back(r);
                }
            }
        } else if (startsWith(rest, "digipeat ")) {
            rest.erase(0, 9);
            ok = takeSeconds(rest, sc.digipeatDelay) && rest.find_first_not_of(' ') == std::string::npos;
            if (!ok) sc.digipeatDelay = -1;
        } else if (startsWith(rest, "mycall ")) {
            // The TNC's own command decides what it takes as a callsign.
            TncCommandInterpreter tnc;
            const auto events = tnc.write("MYCALL " + rest.substr(7) + "\r");
            ok = rest.size() > 7 && std::none_of(events.begin(), events.end(), [](const TncEvent& e) {
                return e.kind == TncEvent::Kind::Answer;
            });
            if (ok) sc.myCall = tnc.myCall();
        } else if (startsWith(rest, "loop ")) {
            rest.erase(0, 5);
            ok = takeSeconds(rest, sc.loop) && sc.loop >= 1 && rest.find_first_not_of(' ') == std::string::npos;
            if (!ok) sc.loop = 0;
        }
        if (!ok && error && error->empty()) *error = unreadableLine(line);
    }
    return sc;
}

std::optional<std::string> ruleReply(const TncScenario::Rule& rule, const std::string& text,
                                     const std::string& myCall) {
    std::vector<std::string> caps;
    if (!globMatch(rule.pattern, text, caps)) return std::nullopt;
    std::string out;
    const std::string& r = rule.reply;
    for (size_t i = 0; i < r.size(); ++i) {
        const std::string_view rest = std::string_view(r).substr(i + 1);
        if (r[i] != '$') {
            out += r[i];
        } else if (rest.substr(0, 5) == "CALL9") {
            out += myCall + std::string(myCall.size() < 9 ? 9 - myCall.size() : 0, ' ');
            i += 5;
        } else if (rest.substr(0, 4) == "CALL") {
            out += myCall;
            i += 4;
        } else if (!rest.empty() && rest[0] >= '1' && rest[0] <= '9') {
            const size_t k = static_cast<size_t>(rest[0] - '1');
            if (k < caps.size()) out += caps[k];
            i += 1;
        } else {
            out += '$';
            if (!rest.empty() && rest[0] == '$') i += 1;
        }
    }
    return out;
}

SimTnc::SimTnc(const std::string& scenario, Clock& clock, std::unique_ptr<TncLog> log)
    : clock_(clock), opened_(clock.now()), scenario_(parseTncScenario(scenario)),
      feed_(scenario_.lines, scenario_.loop), log_(std::move(log)) {
    if (!scenario_.myCall.empty()) {
        tnc_.write("MYCALL " + scenario_.myCall + "\r");
        tnc_.takeOutput();  // set before the station ever looked
    }
}

int32_t SimTnc::waiting() {
    pump();
    return static_cast<int32_t>(rx_.size());
}

std::string SimTnc::read(int32_t n) {
    pump();
    return takeFront(rx_, n);
}

PortWake SimTnc::wake() {
    pump();
    const double now = clock_.now();
    double next = feed_.nextIn(now - opened_);
    if (!pending_.empty()) next = std::min(next, std::max(0.0, pending_.front().at - now));
    return {-1, next};
}

void SimTnc::write(std::string_view text) {
    pump();  // what came due meanwhile was printed before the TNC took these bytes
    raw_ += text;
    for (const char c : text) {
        if (c == '\r') {
            written_.push_back({clock_.now(), partial_});
            partial_.clear();
        } else if (c == 3) {
            written_.push_back({clock_.now(), "^C"});  // the switch to command mode is an event of its own
        } else {
            partial_ += c;
        }
    }
    for (const TncEvent& e : tnc_.write(text)) {
        switch (e.kind) {
            case TncEvent::Kind::CommandMode: log("^C", ""); break;
            case TncEvent::Kind::Command: log("cmd", e.text); break;
            case TncEvent::Kind::Answer: log("ans", e.text); break;
            case TncEvent::Kind::Packet: transmitted(e.packet); break;
        }
    }
    rx_ += tnc_.takeOutput();
}

void SimTnc::transmitted(const TncPacket& p) {
    const double now = clock_.now();
    packets_.push_back({now, p});
    log("pkt", tncPacketText(p));
    if (scenario_.digipeatDelay >= 0 && !p.via.empty()) pending_.push_back({now + scenario_.digipeatDelay, "", p});
    for (const TncScenario::Rule& rule : scenario_.rules)
        if (auto reply = ruleReply(rule, p.text, tnc_.myCall())) pending_.push_back({now + rule.delay, *reply, {}});
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
}

// Prints what has come due: the scenario's timed lines, then replies and digipeated copies.
void SimTnc::pump() {
    const double now = clock_.now();
    for (const std::string& line : feed_.due(now - opened_)) print(line);
    while (!pending_.empty() && pending_.front().at <= now) {
        const Pending p = pending_.front();
        pending_.erase(pending_.begin());
        if (!p.heard) {
            print(p.line);
            continue;
        }
        const std::string text = tnc_.monitorText(*p.heard, 1);
        if (text.empty()) continue;  // monitoring is off
        log("hrd", text.substr(0, text.size() - tnc_.lineEnd().size()));
        rx_ += text;
    }
}

// One line the TNC prints as it stands; the connection reports of the link layer change its state. Its
// time fields are filled in as it is printed, so recorded traffic carries fresh time stamps whenever it
// is played.
void SimTnc::print(std::string line) {
    line = fillTimeFields(line, clock_.now());
    if (startsWith(line, "*** CONNECTED to ")) {
        const std::string call = line.substr(17);
        tnc_.linkConnected(call.substr(0, call.find(' ')));
    } else if (startsWith(line, "*** DISCONNECTED")) {
        tnc_.linkDisconnected();
    }
    log("hrd", line);
    rx_ += line + tnc_.lineEnd();
}

void SimTnc::log(const char* kind, const std::string& text) {
    if (log_) log_->event(kind, text);
}

std::vector<std::string> SimTnc::writtenLines() const {
    std::vector<std::string> out;
    for (const auto& w : written_) out.push_back(w.text);
    return out;
}

ReplayPort::ReplayPort(const std::string& text, Clock& clock)
    : clock_(clock), opened_(clock.now()), feed_(parseTimedLines(text)) {}

int32_t ReplayPort::waiting() {
    const double now = clock_.now();
    for (const std::string& line : feed_.due(now - opened_)) rx_ += fillTimeFields(line, now) + "\r\n";
    return static_cast<int32_t>(rx_.size());
}

PortWake ReplayPort::wake() {
    waiting();
    return {-1, feed_.nextIn(clock_.now() - opened_)};
}

std::string ReplayPort::read(int32_t n) {
    waiting();
    return takeFront(rx_, n);
}

}  // namespace tavr
