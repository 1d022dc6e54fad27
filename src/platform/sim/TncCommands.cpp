/*
 * Plays the terminal side of a TNC: bytes go into write, which edits them into a line and, at a
 * carriage return, either executes it as a command or makes it a packet, depending on
 * commandMode_. Commands are looked up in kParameters and carried out by run, which changes the
 * settings that echoing, packet building and monitorText then read. What happened is returned as
 * events, while the text for the terminal gathers in output_ until takeOutput fetches it. The link
 * layer's reports decide whether packets go to the connected station or along the UNPROTO path.
 */
#include "platform/sim/TncCommands.h"

#include <algorithm>
#include <cctype>

#include "platform/Ascii.h"

namespace tavr {

std::string tncPacketText(const TncPacket& p) {
    std::string h = p.from + ">" + p.to;
    for (const std::string& d : p.via) h += "," + d;
    return h + ":" + p.text;
}

namespace {

constexpr char kControlC = 3;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;
// A TNC takes command and converse lines of this many characters and lets the rest fall.
constexpr size_t kMaxLine = 256;
constexpr size_t kMaxBeaconText = 120;
constexpr size_t kMaxDigipeaters = 8;

// Words separated by blanks (and commas, when asked).
std::vector<std::string> words(std::string_view text, bool commas) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        // Separators in a row give no empty words: "A, B" split at commas is A and B.
        if (c == ' ' || c == '\t' || (commas && c == ',')) {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// A callsign as the TNC takes it: one to six letters and digits, then optionally "-" and an SSID 0-15.
bool callsign(const std::string& text) {
    const size_t dash = text.find('-');
    // Without a dash, find gives npos and the base is the whole text.
    const std::string base = text.substr(0, dash);
    if (base.empty() || base.size() > 6) return false;
    if (!std::all_of(base.begin(), base.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    if (dash == std::string::npos) return true;
    const std::string ssid = text.substr(dash + 1);
    if (ssid.empty() || ssid.size() > 2) return false;
    if (!std::all_of(ssid.begin(), ssid.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // At most two digits get here, so stoi cannot fail; "N0CALL-15" passes and "N0CALL-16" does
    // not.
    return std::stoi(ssid) <= 15;
}

// A decimal number within lo..hi; -1 when it is not one.
int number(const std::string& text, int lo, int hi) {
    // Five digits at most keep stoi from overflowing. A sign is refused below, so -1 can only mean
    // a bad number.
    if (text.empty() || text.size() > 5) return -1;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    const int n = std::stoi(text);
    return n >= lo && n <= hi ? n : -1;
}

// "ON" or "OFF" for the ways a switch can be given; empty when it is none of them.
std::string switchValue(const std::string& text) {
    const std::string u = upper(text);
    if (u == "ON" || u == "YES" || u == "Y") return "ON";
    if (u == "OFF" || u == "NO" || u == "N") return "OFF";
    return "";
}

const char* const kBad = "?bad";

}  // namespace

// One row of the command table. Rows of kind Switch, Number and Monitor need a key that the
// constructor puts in values_; the other kinds keep their state in members of the interpreter and
// leave it null.
struct TncParameter {
    enum class Kind { Switch, Number, Monitor, MyCall, MyAlias, Unproto, Beacon, BeaconText, Converse, Disconnect };
    const char* name;  // the full name, as the read-back shows it
    size_t abbrev;     // the shortest abbreviation the TNC takes
    Kind kind;
    const char* key = nullptr;  // the setting of a switch or number (the AEA and TAPR names of one setting share it)
    int lo = 0, hi = 255;
};

namespace {
using Kind = TncParameter::Kind;

// The commands of both families that a station program sends: initialisation, terminal, path and quit.
const TncParameter kParameters[] = {
    {"ACRDISP", 4, Kind::Number, "ACRDISP"},
    {"ALFDISP", 4, Kind::Switch, "AUTOLF"},
    {"ALFPACK", 4, Kind::Switch, "ALFPACK"},
    {"AUTOLF", 2, Kind::Switch, "AUTOLF"},
    {"AX25L2V2", 2, Kind::Switch, "AX25L2V2"},
    {"BEACON", 1, Kind::Beacon},
    {"BKONDEL", 2, Kind::Switch, "BKONDEL"},
    {"BTEXT", 2, Kind::BeaconText},
    {"CONVERSE", 4, Kind::Converse},
    {"DIGIPEAT", 3, Kind::Switch, "DIGIPEAT"},
    {"DISCONNE", 1, Kind::Disconnect},
    {"ECHO", 1, Kind::Switch, "ECHO"},
    {"FLOW", 1, Kind::Switch, "FLOW"},
    {"HEADERLN", 2, Kind::Switch, "HEADERLN"},
    {"K", 1, Kind::Converse},
    {"LFADD", 2, Kind::Switch, "LFADD"},
    {"MAXFRAME", 3, Kind::Number, "MAXFRAME", 1, 7},
    {"MCOM", 2, Kind::Switch, "MCOM"},
    {"MONITOR", 1, Kind::Monitor, "MONITOR"},
    {"MRPT", 2, Kind::Switch, "MRPT"},
    {"MSTAMP", 2, Kind::Switch, "MSTAMP"},
    {"MYALIAS", 3, Kind::MyAlias},
    {"MYCALL", 2, Kind::MyCall},
    {"PACLEN", 1, Kind::Number, "PACLEN"},
    {"SCREENLN", 2, Kind::Number, "SCREENLN"},
    {"TXDELAY", 2, Kind::Number, "TXDELAY"},
    {"UNPROTO", 1, Kind::Unproto},
};
}  // namespace

// Every key used in kParameters or passed to on needs an entry here, because they are read with
// at, which throws for a missing one. Numbers must be plain digits, as write converts PACLEN with
// stoi.
TncCommandInterpreter::TncCommandInterpreter()
    : values_{{"ACRDISP", "0"},  {"ALFPACK", "OFF"},  {"AUTOLF", "ON"},  {"AX25L2V2", "ON"},  {"BKONDEL", "ON"},
              {"DIGIPEAT", "ON"}, {"ECHO", "ON"},     {"FLOW", "ON"},    {"HEADERLN", "ON"},  {"LFADD", "OFF"},
              {"MAXFRAME", "4"}, {"MCOM", "OFF"},     {"MONITOR", "ON"}, {"MRPT", "ON"},      {"MSTAMP", "OFF"},
              {"PACLEN", "128"}, {"SCREENLN", "80"}, {"TXDELAY", "33"}} {}

bool TncCommandInterpreter::on(const char* key) const {
    // "0" counts as off because MONITOR can hold a level from 0 to 6 as well as ON or OFF.
    const std::string& v = values_.at(key);
    return v != "OFF" && v != "0";
}

std::string TncCommandInterpreter::lineEnd() const { return on("AUTOLF") ? "\r\n" : "\r"; }

std::string TncCommandInterpreter::takeOutput() {
    std::string out;
    // The swap leaves output_ empty, so each piece of output is fetched once.
    out.swap(output_);
    return out;
}

// This changes the destination of later packets only; the mode stays as it is and nothing is shown
// on the terminal.
void TncCommandInterpreter::linkConnected(const std::string& call) { connectedTo_ = call; }
void TncCommandInterpreter::linkDisconnected() { connectedTo_.clear(); }

std::vector<TncEvent> TncCommandInterpreter::write(std::string_view bytes) {
    std::vector<TncEvent> events;
    for (const char c : bytes) {
        // Works in both modes and drops the line typed so far, so half a converse line is neither
        // sent nor taken as a command.
        if (c == kControlC) {
            commandMode_ = true;
            raw_.clear();
            line_.clear();
            events.push_back({TncEvent::Kind::CommandMode, "", {}});
            output_ += lineEnd() + "cmd:";
            continue;
        }
        if (c == '\r') {
            // Echoed before the line is handled, so that an answer starts on a line of its own.
            if (on("ECHO")) output_ += lineEnd();
            endOfLine(events);
            continue;
        }
        // raw_ records line feeds, backspaces and deletes as well, so it is filled before those
        // are sorted out below. It may exceed the edited line, but the cap stops it growing
        // without end.
        if (raw_.size() < 2 * kMaxLine) raw_ += c;
        if (c == '\n') continue;  // a TNC takes the carriage return alone as the end of a line
        if (c == kBackspace || c == kDelete) {
            if (!line_.empty()) line_.pop_back();
            // With BKONDEL on, the character is wiped from the screen by stepping back, writing a
            // blank and stepping back again; otherwise a backslash marks the deletion.
            if (on("ECHO")) output_ += on("BKONDEL") ? "\b \b" : "\\";
            continue;
        }
        // Characters past the limit are neither kept nor echoed, but a backspace makes room again.
        if (line_.size() >= kMaxLine) continue;
        line_ += c;
        if (on("ECHO")) output_ += c;
        const int paclen = std::stoi(values_.at("PACLEN"));
        // A full packet leaves without waiting for a carriage return: with PACLEN 128 the 128th
        // character sends it. A PACLEN of 0 means 256, which is also kMaxLine, so the limit can
        // still be reached.
        if (!commandMode_ && line_.size() >= static_cast<size_t>(paclen == 0 ? 256 : paclen)) sendPacket(events);
    }
    return events;
}

void TncCommandInterpreter::endOfLine(std::vector<TncEvent>& events) {
    if (!commandMode_) {
        sendPacket(events);
        return;
    }
    // Copied and cleared first, so the next line starts empty whatever the command does. The
    // Command event goes in before execute adds any Answer.
    const std::string raw = raw_, line = line_;
    raw_.clear();
    line_.clear();
    events.push_back({TncEvent::Kind::Command, raw, {}});
    execute(line, events);
}

void TncCommandInterpreter::sendPacket(std::vector<TncEvent>& events) {
    TncPacket p;
    p.from = myCall_;
    p.connected = !connectedTo_.empty();
    p.to = p.connected ? connectedTo_ : unprotoTo_;
    // The digipeaters belong to the UNPROTO path, so a packet on a connection carries none.
    if (!p.connected) p.via = unprotoVia_;
    p.text = line_;
    raw_.clear();
    line_.clear();
    events.push_back({TncEvent::Kind::Packet, p.text, p});
}

void TncCommandInterpreter::execute(const std::string& line, std::vector<TncEvent>& events) {
    const std::string text = std::string(trimmed(line));
    std::string answer;
    if (!text.empty()) {
        const size_t blank = text.find_first_of(" \t");
        const std::string word = upper(text.substr(0, blank));
        const std::string args = blank == std::string::npos ? "" : std::string(trimmed(text.substr(blank)));
        // The word must be a beginning of the name and at least abbrev long; the first such row
        // wins. "MY" therefore finds MYCALL, since MYALIAS needs at least "MYA". A word longer
        // than the name cannot match.
        const auto* p = std::find_if(std::begin(kParameters), std::end(kParameters), [&](const TncParameter& q) {
            return word.size() >= q.abbrev && std::string_view(q.name).substr(0, word.size()) == word;
        });
        if (p == std::end(kParameters)) {
            answer = "?EH";
        } else if (p->kind == Kind::Converse) {
            commandMode_ = false;
            return;  // converse mode shows no prompt
        } else {
            answer = run(*p, args);
        }
    }
    // An empty answer means the command was accepted silently, or the line was blank; either way
    // just the prompt follows.
    if (!answer.empty()) {
        events.push_back({TncEvent::Kind::Answer, answer, {}});
        output_ += answer + lineEnd();
    }
    output_ += "cmd:";
}

// Sets a parameter from args, or reads it back when there are none; returns what the TNC answers.
std::string TncCommandInterpreter::run(const TncParameter& p, const std::string& args) {
    const std::string name = p.name;
    switch (p.kind) {
        case Kind::Switch:
        case Kind::Number:
        case Kind::Monitor: {
            std::string& v = values_.at(p.key);
            if (args.empty()) return name + " " + v;
            // Numbers skip the switch words. MONITOR tries them first and, failing that, a level
            // from 0 to 6.
            std::string given = p.kind == Kind::Number ? "" : switchValue(args);
            if (given.empty() && p.kind != Kind::Switch) {
                const int n = number(args, p.lo, p.kind == Kind::Monitor ? 6 : p.hi);
                // Converting back drops leading zeros, so "007" is stored and read back as "7".
                if (n >= 0) given = std::to_string(n);
            }
            // The old value is overwritten only after this check, so a refused command changes
            // nothing.
            if (given.empty()) return kBad;
            v = given;
            return "";
        }
        case Kind::MyCall:
        case Kind::MyAlias: {
            std::string& v = p.kind == Kind::MyCall ? myCall_ : myAlias_;
            if (args.empty()) return name + " " + v;
            const std::string call = upper(args);
            if (!callsign(call)) return kBad;
            v = call;
            return "";
        }
        case Kind::Unproto: {
            if (args.empty()) {
                std::string out = name + " " + unprotoTo_;
                for (size_t i = 0; i < unprotoVia_.size(); ++i) out += (i == 0 ? " VIA " : ",") + unprotoVia_[i];
                return out;
            }
            // w[0] relies on args holding a word; the read-back above has already dealt with empty
            // args.
            const std::vector<std::string> w = words(upper(args), false);
            if (!callsign(w[0])) return kBad;
            std::vector<std::string> via;
            if (w.size() > 1) {
                if (w[1] != "V" && w[1] != "VIA") return kBad;
                // Digipeaters may be separated by commas, blanks or both: "CQ VIA A1,B2 C3" gives
                // three. VIA with none after it is refused.
                for (size_t i = 2; i < w.size(); ++i)
                    for (const std::string& d : words(w[i], true)) via.push_back(d);
                if (via.empty() || via.size() > kMaxDigipeaters) return kBad;
                if (!std::all_of(via.begin(), via.end(), callsign)) return kBad;
            }
            // Destination and path are set together after all checks, so a bad digipeater leaves
            // the old route whole.
            unprotoTo_ = w[0];
            unprotoVia_ = via;
            return "";
        }
        case Kind::Beacon: {
            if (args.empty()) return name + " " + beacon_;
            const std::vector<std::string> w = words(upper(args), false);
            if (w.size() != 2) return kBad;
            const std::string how = w[0] == "E" || w[0] == "EVERY" ? "EVERY" : w[0] == "A" || w[0] == "AFTER" ? "AFTER" : "";
            const int n = number(w[1], 0, 255);
            if (how.empty() || n < 0) return kBad;
            // Stored in full form, so "E 10" reads back as "EVERY 10".
            beacon_ = how + " " + std::to_string(n);
            return "";
        }
        case Kind::BeaconText:
            if (args.empty()) return name + " " + beaconText_;
            // args still has its typed case here, unlike the callsigns; text past the limit is cut
            // off without an error.
            beaconText_ = args.substr(0, kMaxBeaconText);
            return "";
        case Kind::Disconnect:
            if (connectedTo_.empty()) return "";
            // Later converse lines go out along the UNPROTO path again. With no connection the
            // command is accepted silently.
            connectedTo_.clear();
            return "*** DISCONNECTED";
        // execute handles this kind itself, before calling run, because it must leave out the
        // prompt.
        case Kind::Converse:
            break;
    }
    return "";
}

std::string TncCommandInterpreter::monitorText(const TncPacket& packet, size_t repeated) const {
    if (!on("MONITOR")) return "";
    std::string header = packet.from + ">" + packet.to;
    // The mark goes after the last digipeater that has repeated: path A, B, C with repeated 2
    // shows ",A,B*,C". With repeated 0 no index matches and there is no mark.
    if (on("MRPT"))
        for (size_t i = 0; i < packet.via.size(); ++i) header += "," + packet.via[i] + (i + 1 == repeated ? "*" : "");
    header += ":";
    // A packet is one monitored line: a line end or other control character in its text would forge
    // lines of the TNC's own (a connect notice, a prompt), so each one is shown as a blank.
    std::string text = packet.text;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
    // With HEADERLN on, the header gets a line of its own above the text; otherwise both share one
    // line.
    return header + (on("HEADERLN") ? lineEnd() : "") + text + lineEnd();
}

}  // namespace tavr
