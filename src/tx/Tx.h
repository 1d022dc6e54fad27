// Transmission and messaging: the transmit scheduler and its ToGo box, own reports, objects, messages.
#pragma once
#include "core/Station.h"

namespace tavr {

void showToGo(Station& s);
void transmitTurn(Station& s);
// Sends a new AllBeaconsList line in Morse on the speaker (when Morse announcements are on).
void announceInMorse(Station& s, const LatestRecord& line);
// Puts the hourly time mark into the mail list.
void hourlyMailTick(Station& s);

// The own beacon: shown, edited (true when a new text was entered), the grid square in it toggled.
void showBeaconText(Station& s);
bool editBeaconText(Station& s);
void toggleGridInBeacon(Station& s);

// Messages.
void sendMessage(Station& s);
void showMessages(Station& s);
void eraseOutgoing(Station& s);
void killIncoming(Station& s);
void readMail(Station& s);
// Rows the message window holds above row 24 while it is open at the bottom of the screen; 0 when closed.
int messageWindowLines(const Station& s);

// Objects: added at the cursor (or at a latitude and longitude asked for first), the current PositList
// entry edited at the cursor, the own position fixed at a typed latitude and longitude.
void addObject(Station& s, bool askPosition);
void editStation(Station& s);
void fixOwnPosition(Station& s);
// NETCON on and off, and its caution on row 24 after every key while it is on.
void toggleNetControl(Station& s);
void showNetControlCaution(Station& s);

// Queries and pings: two general queries on the next periodic passes, a weather query sent at once,
// a test packet that shows the digipeater path; Morse announcements on and off.
void queryNet(Station& s);
void queryWeather(Station& s);
void pingPath(Station& s);
void toggleMorse(Station& s);

}  // namespace tavr
