#include "wxdf/WxDf.h"

namespace tavr {

// Filled in with the DF unit and direction finding.
void readDopplerUnit(Station&) {}
void ownBeamHeading(Station&) {}

}  // namespace tavr
