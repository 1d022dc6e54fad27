#include "tx/Tx.h"

namespace tavr {

// Filled in with messages.
void hourlyMailTick(Station&) {}

}  // namespace tavr
