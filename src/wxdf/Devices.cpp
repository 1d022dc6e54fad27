#include "wxdf/WxDf.h"

namespace tavr {

// Filled in with the weather station and the DF unit.
void readWeatherStation(Station&) {}
void readDopplerUnit(Station&) {}

// Filled in with the weather reports and direction finding.
void enterWeatherReport(Station&) {}
void showWeatherLine(Station&, int) {}
void nextWeatherStation(Station&) {}
void ownBeamHeading(Station&) {}

}  // namespace tavr
