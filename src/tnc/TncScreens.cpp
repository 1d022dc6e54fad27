#include "tnc/Tnc.h"

namespace tavr {

// Filled in with the packet reception.
void viewPackets(Station&) {}

// Filled in with the TNC screens.
void auxTerminal(Station&) {}
void changePath(Station&) {}
void setWideAlias(Station&) {}
void quitDialog(Station&) {}

}  // namespace tavr
