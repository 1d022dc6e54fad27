// The screen as every part of the station lays it out: whole pages, the boxes around text rows, the notice
// area of row 1 and the title bars. Pixel rows follow the row height, so the 640 x 200 screen is right too.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// A page that takes the whole screen (the map, a list, a help page, a TNC screen, ...): the screen
// cleared, viewMode naming the page, and the message window marked as gone with the rest, so that E, K
// and M act on messages only once the operator sees them again.
inline void startPage(Station& s, View view) {
    s.screen().clear();
    s.st.viewMode = view;
    s.st.messageWindowShown = false;
}

// A whole row of blanks, to clear a row before a shorter text or instead of one.
inline const std::string kBlankRow(Framebuffer::kCols, ' ');

// A box around text row `row`, from the left edge to the right.
inline void boxTextRow(Station& s, int row, int colour) {
    const int rh = s.st.rowHeight;
    s.screen().box(0, (row - 1) * rh, 639, row * rh - 1, colour);
}

// The notice area at the right of row 1: 21 columns from column 60, boxed from x 404 to the right edge.
constexpr int kNoticeColumn = 60;
constexpr size_t kNoticeWidth = 21;
inline void boxNoticeArea(Station& s, int colour) { s.screen().box(404, 0, 639, s.st.rowHeight, colour); }
// A notice written there, and the area boxed in a colour.
inline void showNotice(Station& s, std::string_view text, int colour) {
    s.screen().printAt(1, kNoticeColumn, text);
    boxNoticeArea(s, colour);
}

// The notice area emptied; its box stays as it was drawn.
inline void clearNotice(Station& s) { s.screen().printAt(1, kNoticeColumn, std::string(kNoticeWidth, ' ')); }

// Row 1 from column 17, where the weather and bearing lines stand, boxed in a colour.
inline void boxWeatherArea(Station& s, int colour) { s.screen().box(132, 0, 402, s.st.rowHeight, colour); }

// The bar at the top of a list or help page: filled in a colour to a height in pixels of the 640 x 350
// screen.
inline void titleBar(Station& s, int colour, float height) {
    s.screen().fillBox(0, 0, 639, height * s.st.rowScale, colour);
}

// Back from a screen that took the whole display: the map is not shown until the next command draws it.
inline void resumeProcessing(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, View::Other);
    fb.printAt(1, 1, "TAVR HAS RESUMED PROCESSING...");
    fb.printAt(23, 1, "Enter next TAVR command...");
}

}  // namespace tavr
