#include "tx/Tx.h"

namespace tavr {

// Filled in with the transmit scheduler.
void showToGo(Station&) {}
void transmitTurn(Station&) {}

}  // namespace tavr
