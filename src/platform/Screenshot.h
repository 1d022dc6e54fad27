// The screenshot key of the window: the screen as a numbered picture in the station directory.
#pragma once
#include <string>

#include "platform/Platform.h"

namespace tavr {

// Writes the screen as it is to SHOTnnnn.PNG, numbered on from the highest one there, and says so on the
// top row from column 18 (the text cursor stays where it was). The name written; empty when none could be.
std::string saveScreenshot(Files& files, Framebuffer& screen);

}  // namespace tavr
