#include "tables/Tables.h"

namespace tavr {

// Filled in with the weather-service data.
void loadNwsPositions(Station&) {}
void parseNwsReports(Station&) {}

}  // namespace tavr
