#include "help/Help.h"

namespace tavr {

// Filled in with the help screens and the control panel.
void buildHelpLabels(Station&) {}
void nextHelpPage(Station&) {}
void showInfoPage(Station&) {}
void showNonStandardTncPage(Station&) {}
void showOnScreenHelp(Station&) {}

}  // namespace tavr
