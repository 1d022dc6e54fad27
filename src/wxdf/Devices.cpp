#include "wxdf/WxDf.h"

namespace tavr {

// Filled in with the weather station and the DF unit.
void readWeatherStation(Station&) {}
void readDopplerUnit(Station&) {}

}  // namespace tavr
