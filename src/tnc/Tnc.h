// The TNC link: the two serial channels, pauses between commands, reading reply lines, initialisation
// and the command-mode exchanges, and the reading of monitored packets.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

constexpr int kTncChannel = 1;
constexpr int kAuxChannel = 2;

// Opens channel 1 (the TNC) or 2 (the second port) on a port such as "COM1:"; false when it failed
// (the error handler has reported it).
bool openChannel(Station& s, int channel, const std::string& port, const std::string& baud);
// Characters waiting on a channel; 0 when it is not open.
int32_t charsWaiting(Station& s, int channel);
// Up to n waiting characters of a channel.
std::string readChars(Station& s, int channel, int32_t n);
// One line from the second port: what waits up to its carriage return (not included), at most 4096
// characters. The rest of what waited is kept for the next read.
std::string readAuxLine(Station& s);
// Writes text to a channel as it is (no line end added).
void writeChannel(Station& s, int channel, std::string_view text);
// Notices the devices that went away or came back since the last look: a notice naming the port
// ("COM1 lost", "COM1 back") at the right of row 1 and in the control panel, and a TNC that comes back,
// having lost its settings, initialised again.
void watchChannels(Station& s);
// " COM1 lost" (every lost port named: " COM1 COM2 lost"), or "" while no device is lost.
std::string lostPortsText(const ProgramState& st);
// True while the TNC's device is away: nothing written to it goes out.
inline bool tncLost(const ProgramState& st) { return st.channelLost[kTncChannel - 1]; }
// The modem-control register of the TNC port (bit 0 DTR, bit 1 RTS), and writing it.
int readModemControl(Station& s);
void writeModemControl(Station& s, int value);

// Pauses between TNC commands: short pauses stretched for slow links (by the baud-rate text).
// kCommandPause is the pause after every command line.
constexpr float kCommandPause = 0.02f;
void tncDelay(Station& s, float seconds);
void plainDelay(Station& s, float seconds);

// The character that takes the TNC from converse to command mode.
constexpr std::string_view kControlC = "\x03";

// Writes text to the TNC as it is; nothing when no TNC is attached.
void writeTnc(Station& s, std::string_view text);
// One line to the TNC: the text and a carriage return alone. Only printable ASCII of the text goes (see
// printableAscii), so that a text from outside (a callsign heard on the air) can never end the line early,
// switch the TNC's mode or reach a TNC that strips the eighth bit as a control character.
void sendTncLine(Station& s, std::string_view text);
// A command line followed by the short pause the TNC needs before the next one.
void tncCommand(Station& s, std::string_view command);
// The callsign the TNC is given with MYCALL: the own PositRecord's first nine characters, trailing
// blanks removed.
std::string tncCallsign(const Station& s);

// Discards whatever the TNC has sent and the partial line kept from it (the lines held from a command
// exchange stay).
void flushTnc(Station& s);
// One line from the TNC within limit seconds: the text before the next carriage return, or whatever came
// when the time is up; control characters (the line feed after a carriage return) are taken off its front.
// Lines held from a command exchange come first.
std::string readTncLine(Station& s, float limit);
// The same into line, whose room is kept from line to line.
void readTncLine(Station& s, float limit, std::string& line);
// True when a whole line waits for readTncLine: held from a command exchange, or in the line buffer.
bool tncLineWaiting(const Station& s);
// The length of the TNC's prompts ("cmd:", "pms:") at the front of text, however many there are.
size_t leadingPrompts(std::string_view text);
// The TNC's answer to a command in command mode: what it printed until its prompt came (at most limit
// seconds). Monitored lines it printed meanwhile are held, in order, for the packet reader.
struct TncReply {
    std::string answer;  // the last other line, "" for none
    std::string prompt;  // "cmd:" or "pms:"; "" when none came in time
};
TncReply readTncReply(Station& s, float limit);
// What the TNC has printed so far in answer to commands sent without waiting: prompts and answers are
// dropped, monitored lines held for the packet reader.
void takeTncReplies(Station& s);
// Puts the TNC into the station's settings for its command family and band, and back into converse mode.
void initTnc(Station& s);
// Sends packetText after telling the TNC in command mode its callsign and any pendingTncCommand.
void tncCommandTransaction(Station& s, const std::string& packetText);
// The notice and tone before every transmission, with the warning about a GATE in a VHF path.
void sendingNotice(Station& s);
// Reads and handles every monitored line waiting on the TNC channel: shown on row 25 with the tag of what
// became of it, the sender filed in the LatestList, and its information field decoded.
void readMonitoredPackets(Station& s);
// Text on the monitor line (row 25) from a column, unless the map borders, VIEW mode or a hooked station
// keep the row.
void showMonitorLine(Station& s, int column, std::string_view text);
// What an accepted, non-message line says: NMEA, a grid square, a position with or without its time, a
// query, a ping, or else a beacon text; positions are filed under m.stationKey.
void decodeInformationField(Station& s, MonitoredLine& m);
// VIEW mode: every raw packet shown until the next key.
void viewPackets(Station& s);

// The operator screens on the TNC: talking to the TNC (Ctrl-T, or a station connecting, with its notice
// as the header) or the second port, the digipeater path, the WIDE alias, and the quit dialog that ends
// the program.
void tncTerminal(Station& s, std::string_view header = {});
void auxTerminal(Station& s);
void changePath(Station& s);
void setWideAlias(Station& s);
void quitDialog(Station& s);

}  // namespace tavr
