// What the weather and direction-finding reports share.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// The time of a report made now: the update time and, unless a grid square stands there, the stamp.
void renewReportStamp(const Station& s, PositRecord& rec);
// Row 1 from column 17, where the weather and bearing lines stand, boxed in a colour.
void boxWeatherArea(Station& s, int colour);
// The last width characters of the text with zeros in front: "5" is "005", "1234" is "234".
std::string zeroFilled(std::string_view text, size_t width);

}  // namespace tavr
