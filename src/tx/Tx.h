// Transmission and messaging: the transmit scheduler and its ToGo box, own reports, objects, messages.
#pragma once
#include "core/Station.h"

namespace tavr {

void showToGo(Station& s);
void transmitTurn(Station& s);

}  // namespace tavr
