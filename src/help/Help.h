// Help pages, the on-screen help window and the control panel.
#pragma once
#include "core/Station.h"

namespace tavr {

void buildHelpLabels(Station& s);
void drawControlPanel(Station& s);

}  // namespace tavr
