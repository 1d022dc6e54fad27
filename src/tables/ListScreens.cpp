#include "tables/Tables.h"

namespace tavr {

// Filled in with the list screens.
void showLatestLine(Station&, bool) {}
void showLatest(Station&) {}
void showPosits(Station&) {}
void showWhenHeard(Station&) {}
void showDigipeaters(Station&) {}
void showAllBeacons(Station&) {}

}  // namespace tavr
