// The simulated TNC behind a serial channel. Its command dialogue is the TNC command interpreter; around it
// the scenario prints timed lines, answers what the station transmits by its reply rules and can let the
// station hear its own packets back from a digipeater. Everything the station writes is kept with its time
// and, given a log file, written there as a transcript (the README describes both).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/TncLog.h"
#include "platform/sim/TimedLines.h"
#include "platform/sim/TncCommands.h"

namespace tavr {

// A scenario file of the simulated TNC: timed lines, reply rules and the settings of the simulated channel.
struct TncScenario {
    struct Rule {
        double delay = 0;     // seconds after the packet was sent
        std::string pattern;  // the packet's text; "*" stands for any run of characters
        std::string reply;    // the line the TNC prints; $1..$9 are what the "*"s stood for
    };
    std::vector<TimedLine> lines;
    std::vector<Rule> rules;
    double digipeatDelay = -1;  // when not negative, every packet is heard back this much later
    double loop = 0;            // when positive, the timed lines start again every loop seconds
    std::string myCall;         // the callsign the TNC kept from earlier use; empty for its factory one
};

// Reads a scenario; lines it cannot read are named in error (the first of them) and skipped.
TncScenario parseTncScenario(const std::string& text, std::string* error = nullptr);
// A rule's reply for a packet text, or nothing when the pattern does not match. In the reply, $1 to $9
// are the texts the "*"s of the pattern matched, $CALL is the TNC's MYCALL, $CALL9 the same padded with
// blanks to nine characters (the addressee field of a message) and $$ a "$".
std::optional<std::string> ruleReply(const TncScenario::Rule& rule, const std::string& text,
                                     const std::string& myCall);

class SimTnc : public SerialPort {
public:
    struct Written {
        double time;       // local clock seconds
        std::string text;  // one line as written, without its carriage return; control-C as "^C"
    };
    struct Sent {
        double time;
        TncPacket packet;
    };

    SimTnc(const std::string& scenario, Clock& clock, std::unique_ptr<TncLog> log = nullptr);
    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view text) override;
    int modemControl() override { return modem_; }
    void setModemControl(int value) override { modem_ = value & 0xFF; }
    int takeError() override { return 0; }
    PortWake wake() override;

    // Makes the TNC send these bytes now, as they stand.
    void inject(const std::string& text) { rx_ += text; }
    const std::vector<Written>& written() const { return written_; }
    // Just the texts of the written lines, in order.
    std::vector<std::string> writtenLines() const;
    // Every byte the station wrote, as it wrote them.
    const std::string& rawWritten() const { return raw_; }
    // The packets the TNC transmitted.
    const std::vector<Sent>& packets() const { return packets_; }
    const TncCommandInterpreter& interpreter() const { return tnc_; }

private:
    struct Pending {
        double at;
        std::string line;                // a line to print, or
        std::optional<TncPacket> heard;  // a packet heard back from its first digipeater
    };
    void pump();
    void print(std::string line);
    void transmitted(const TncPacket& p);
    void log(const char* kind, const std::string& text);

    Clock& clock_;
    double opened_;
    TncScenario scenario_;
    TimedFeed feed_;
    TncCommandInterpreter tnc_;
    std::vector<Pending> pending_;
    std::unique_ptr<TncLog> log_;
    std::string rx_, partial_, raw_;
    std::vector<Written> written_;
    std::vector<Sent> packets_;
    int modem_ = 3;
};

// A receiver (GPS, weather station, DF unit) that sends the timed lines of a file.
class ReplayPort : public SerialPort {
public:
    ReplayPort(const std::string& text, Clock& clock);
    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view) override {}
    int modemControl() override { return modem_; }
    void setModemControl(int value) override { modem_ = value & 0xFF; }
    int takeError() override { return 0; }
    PortWake wake() override;
    void inject(const std::string& text) { rx_ += text; }

private:
    Clock& clock_;
    double opened_;
    TimedFeed feed_;
    std::string rx_;
    int modem_ = 3;
};

}  // namespace tavr
