// Glyphs of the screen font in the PC character set, generated at build time from a console font.
#pragma once
#include <cstdint>

namespace tavr {

// 256 glyphs of 14 rows and 256 glyphs of 8 rows; each row a byte, bit 7 the leftmost pixel.
extern const uint8_t kFont14[256][14];
extern const uint8_t kFont8[256][8];

}  // namespace tavr
