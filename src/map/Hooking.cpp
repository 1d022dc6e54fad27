#include "map/Map.h"

namespace tavr {

// Filled in with hooking and moving stations.
void unhook(Station&) {}

}  // namespace tavr
