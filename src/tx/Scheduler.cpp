#include "tx/Tx.h"

namespace tavr {

// Filled in with the transmit scheduler.
void showToGo(Station&) {}
void transmitTurn(Station&) {}

// Filled in with the own reports.
void showBeaconText(Station&) {}
bool editBeaconText(Station&) { return false; }
void toggleGridInBeacon(Station&) {}

// Filled in with the messages.
void sendMessage(Station&) {}
void showMessages(Station&) {}
void eraseOutgoing(Station&) {}
void killIncoming(Station&) {}
void readMail(Station&) {}

// Filled in with the objects.
void addObject(Station&, bool) {}
void editStation(Station&) {}
void fixOwnPosition(Station&) {}
void toggleNetControl(Station&) {}
void showNetControlCaution(Station&) {}

}  // namespace tavr
