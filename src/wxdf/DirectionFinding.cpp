#include "wxdf/WxDf.h"

namespace tavr {

// Filled in with direction finding.
void cancelTemporaryHeading(Station&) {}
void enterBeamHeading(Station&, PositRecord&) {}

}  // namespace tavr
