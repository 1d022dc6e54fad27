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
// Writes text to a channel as it is (no line end added).
void writeChannel(Station& s, int channel, std::string_view text);
// The modem-control register of the TNC port (bit 0 DTR, bit 1 RTS), and writing it.
int readModemControl(Station& s);
void writeModemControl(Station& s, int value);

// Pauses between TNC commands: short pauses stretched for slow links (by the baud-rate text).
void tncDelay(Station& s, float seconds);
void plainDelay(Station& s, float seconds);

void flushTnc(Station& s);
void initTnc(Station& s);
void sendingNotice(Station& s);
// Reads and handles every complete monitored line waiting on the TNC channel.
void readMonitoredPackets(Station& s);
// VIEW mode: every raw packet shown until the next key.
void viewPackets(Station& s);

// The operator screens on the TNC: talking to the TNC or the second port, the digipeater path, the WIDE
// alias, and the quit dialog that ends the program.
void auxTerminal(Station& s);
void changePath(Station& s);
void setWideAlias(Station& s);
void quitDialog(Station& s);

}  // namespace tavr
