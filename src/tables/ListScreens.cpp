#include "tables/Tables.h"

namespace tavr {

// Filled in with the list screens.
void showLatestLine(Station&, bool) {}

}  // namespace tavr
