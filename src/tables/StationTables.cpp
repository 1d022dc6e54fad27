#include "tables/Tables.h"

namespace tavr {

// Filled in with the station tables.
void hourTick(Station& s) { s.st.whenHeard[s.st.hourSlot][0] = static_cast<int16_t>(s.st.hour); }
void commitPosit(Station&) {}

}  // namespace tavr
