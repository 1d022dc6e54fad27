// Help pages, the on-screen help window and the control panel.
#pragma once
#include "core/Station.h"

namespace tavr {

void buildHelpLabels(Station& s);
// The status line of row 24: the use of the second port, every on/off switch and the path. Clears
// panelDirty; a station without a TNC has its transmission switched off here.
void drawControlPanel(Station& s);
// The next page of the help cycle, the information page and the page on non-standard TNCs.
void nextHelpPage(Station& s);
void showInfoPage(Station& s);
void showNonStandardTncPage(Station& s);
// The on-screen help window at onScreenHelpIndex.
void showOnScreenHelp(Station& s);

}  // namespace tavr
