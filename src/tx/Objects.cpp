#include "tx/Tx.h"

namespace tavr {

// Filled in with the objects.
void addObject(Station&, bool) {}
void editStation(Station&) {}
void fixOwnPosition(Station&) {}
void sendObject(Station&, int) {}
char chooseSymbol(Station&) { return 0; }
void killObject(Station&) {}
void uplinkObject(Station&) {}
void quitObject(Station&) {}
void toggleNetControl(Station&) {}
void showNetControlCaution(Station&) {}

}  // namespace tavr
