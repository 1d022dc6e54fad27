#include "wxdf/WxDf.h"

namespace tavr {

// Filled in with direction finding.
void cancelTemporaryHeading(Station&) {}

}  // namespace tavr
