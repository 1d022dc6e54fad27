// Help pages, the on-screen help window and the control panel.
#pragma once
#include <span>

#include "core/Station.h"

namespace tavr {

// Fixed lines of text, one a row from a row on at column 1: the long texts of the help and TNC screens.
using Lines = std::span<const char* const>;
void printLines(Framebuffer& fb, int row, Lines lines);

// Fills the entries of the on-screen help window (at start-up).
void buildHelpLabels(Station& s);
// The status line of row 24: the use of the second port, every on/off switch and the path. Clears
// panelDirty; a station without a TNC has its transmission switched off here.
void drawControlPanel(Station& s);
// The next page of the help cycle, the information page and the page on non-standard TNCs.
void nextHelpPage(Station& s);
void showInfoPage(Station& s);
void showNonStandardTncPage(Station& s);
// The on-screen help window at onScreenHelpIndex, brought back into the table when it ran off an end.
void showOnScreenHelp(Station& s);
// The advice on digipeater paths that the path change shows first; leaves the text cursor at row 21.
void showViaPage(Station& s);

}  // namespace tavr
