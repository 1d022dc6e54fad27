// Weather reports and direction finding.
#pragma once
#include "core/Station.h"

namespace tavr {

void readWeatherStation(Station& s);
void readDopplerUnit(Station& s);
// Cancels a temporary beam heading entered more than 3 hours ago.
void cancelTemporaryHeading(Station& s);

}  // namespace tavr
