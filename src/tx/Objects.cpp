#include "tx/Tx.h"

namespace tavr {

// Filled in with the objects.
void addObject(Station&, bool) {}
void editStation(Station&) {}
void fixOwnPosition(Station&) {}
void sendObject(Station&, int) {}
void toggleNetControl(Station&) {}
void showNetControlCaution(Station&) {}

}  // namespace tavr
