// The operator's keys: one key read and dispatched per main-loop pass.
#pragma once
#include "core/Station.h"

namespace tavr {

// Reads one key without waiting and runs its command; true when there was a key.
bool dispatchKey(Station& s);

}  // namespace tavr
