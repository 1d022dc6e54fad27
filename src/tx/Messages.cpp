#include "tx/Tx.h"

namespace tavr {

// Filled in with messages.
void hourlyMailTick(Station&) {}
int messageWindowLines(const Station&) { return 0; }

}  // namespace tavr
