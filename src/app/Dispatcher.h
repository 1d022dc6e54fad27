// The operator's keys: one key read and dispatched per main-loop pass.
#pragma once
#include <string>

#include "core/Station.h"

namespace tavr {

// Reads one key without waiting and runs its command; true when there was a key.
bool dispatchKey(Station& s);
// The command a key text starts, as the dispatcher finds it in its tables; "" for a key without one.
std::string keyCommand(const std::string& keyText);

}  // namespace tavr
