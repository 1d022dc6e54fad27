// The TNC's side of its text command language: what a TNC of the TAPR or AEA (PK-232) command set makes of
// the bytes its terminal sends, and what it answers. Control-C gives command mode and a "cmd:" prompt;
// commands set and read back the TNC's parameters; "conv" (or "K") returns to converse mode, where every line
// is one packet. Any device that stands in for a TNC (the simulated TNC, a KISS modem) feeds the station's
// bytes in here and sends the output back, so the station cannot tell them apart.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavr {

// A packet as the TNC sends or hears it.
struct TncPacket {
    std::string from, to;
    std::vector<std::string> via;  // digipeaters, in order
    std::string text;              // the information field
    bool connected = false;        // sent on a connection rather than as an UNPROTO frame
};

// A packet as a transcript shows it: FROM>TO,DIGI1,DIGI2:text.
std::string tncPacketText(const TncPacket& p);

// One thing the TNC did with the bytes it was given.
struct TncEvent {
    enum class Kind {
        CommandMode,  // a control-C
        Command,      // a command line was executed; text is the line as written (line feeds included)
        Answer,       // the TNC answered a command with text (a read-back or an error); text is the answer
        Packet,       // a converse line became a packet
    };
    Kind kind;
    std::string text;
    TncPacket packet;
};

struct TncParameter;  // one command of the TNC's table (TncCommands.cpp)

class TncCommandInterpreter {
public:
    // The MYCALL of a TNC that was never given one.
    static constexpr const char* kFactoryCall = "NOCALL";

    TncCommandInterpreter();

    // Bytes from the terminal, in order; returns what became of them. The TNC's output (prompts, answers,
    // echoes) is collected for takeOutput.
    std::vector<TncEvent> write(std::string_view bytes);
    std::string takeOutput();

    // How the TNC shows a heard packet whose first `repeated` digipeaters have repeated it (a "*" after the
    // last of them), by its MONITOR, MRPT and HEADERLN settings, control characters of its text shown as
    // blanks; empty while monitoring is off.
    std::string monitorText(const TncPacket& packet, size_t repeated) const;
    // The TNC's line end: a carriage return, and a line feed after it while AUTOLF (ALFDISP) is on.
    std::string lineEnd() const;

    // The link layer reports a connection with a station, and its end.
    void linkConnected(const std::string& call);
    void linkDisconnected();

    bool commandMode() const { return commandMode_; }
    const std::string& myCall() const { return myCall_; }

private:
    void execute(const std::string& line, std::vector<TncEvent>& events);
    std::string run(const TncParameter& p, const std::string& args);
    void endOfLine(std::vector<TncEvent>& events);
    void sendPacket(std::vector<TncEvent>& events);
    bool on(const char* key) const;

    bool commandMode_ = true;  // a TNC powers up in command mode
    std::string raw_, line_;   // the line being typed: as written, and as edited
    std::string output_;
    std::string myCall_ = kFactoryCall, myAlias_, unprotoTo_ = "CQ", beaconText_, connectedTo_;
    std::vector<std::string> unprotoVia_;
    std::string beacon_ = "EVERY 0";
    std::map<std::string, std::string> values_;  // switches and numbers by the parameter's name
};

}  // namespace tavr
