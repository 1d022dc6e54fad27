// The blue-boxed prompt line at row 23 and the ways the station reads the operator's answers.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// Row 23 blanked and boxed in light cyan, the cursor at row 23, column 2.
void openPrompt(Station& s);
// Row 23 blanked and its box erased.
void closePrompt(Station& s);
// Waits up to 15 seconds for a key; the key upper-cased, or "" on time-out and for Enter.
std::string readOneKey(Station& s);
// Reads a line typed at row and column, echoing it, with backspace, until Enter. At most maxLength
// characters are taken, and no more than fit on the screen from there.
std::string readLine(Station& s, int row, int col, size_t maxLength = 255);
// Reads a line at the text cursor.
std::string readLine(Station& s);
// One question in the prompt box, answered by a line typed after it.
std::string askLine(Station& s, std::string_view question);

}  // namespace tavr
