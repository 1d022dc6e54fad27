// Weather reports and direction finding.
#pragma once
#include "core/Station.h"

namespace tavr {

void readWeatherStation(Station& s);
void readDopplerUnit(Station& s);

}  // namespace tavr
