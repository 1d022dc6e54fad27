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

}  // namespace tavr
