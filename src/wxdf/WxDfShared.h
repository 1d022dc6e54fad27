// What the weather and direction-finding reports share.
#pragma once
#include "core/Station.h"

namespace tavr {

// The time of a report made now: the update time and, unless a grid square stands there, the stamp.
void renewReportStamp(const Station& s, PositRecord& rec);

}  // namespace tavr
