/*
 * Draws and clears the prompt box and collects answers by polling the keyboard. readOneKey gives
 * up after a time limit, while readLine waits until Enter. askLine relies on order: openPrompt
 * places the cursor, the question moves it on, and the answer starts there.
 */
#include "core/Prompt.h"

#include <algorithm>

#include "core/Screen.h"

namespace tavr {

void openPrompt(Station& s) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.printAt(23, 1, std::string(79, ' '));
    fb.box(0, 22 * rh - 1, 639, 23 * rh, 11);
    fb.locate(23, 2);
}

void closePrompt(Station& s) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    fb.printAt(23, 1, kBlankRow);
    fb.box(0, 22 * rh - 1, 639, 23 * rh, fb.background());
}

std::string readOneKey(Station& s) {
    const float start = s.now();
    for (;;) {
        std::string key = s.pf.keyboard().poll();
        if (!key.empty()) return key == "\r" ? "" : upper(key);
        // Across midnight the difference turns large, so the wait ends early rather than hanging.
        const float waited = elapsed(s.now(), start);
        if (waited >= 15) return "";
        s.pf.clock().idle(15 - waited);
    }
}

std::string readLine(Station& s, int row, int col, size_t maxLength) {
    Framebuffer& fb = s.screen();
    // The answer runs on over the following rows like any printed text, as far as the bottom of the screen.
    constexpr int kCells = Framebuffer::kRows * Framebuffer::kCols;
    const int first = (row - 1) * Framebuffer::kCols + (col - 1);
    // A start beyond the last cell leaves no room, so only Enter has an effect.
    const size_t room = static_cast<size_t>(std::clamp(kCells - first, 0, kCells));
    const size_t limit = std::min(maxLength, room);
    auto locateAt = [&](size_t i) {
        // Once the last cell is filled, the cursor stays on it instead of leaving the screen.
        const int cell = std::min(first + static_cast<int>(i), kCells - 1);
        fb.locate(cell / Framebuffer::kCols + 1, cell % Framebuffer::kCols + 1);
    };
    std::string text;
    locateAt(0);
    for (;;) {
        const std::string key = s.pf.keyboard().poll();
        if (key.empty()) {
            s.pf.clock().idle();
            continue;
        }
        if (key == "\r") return text;
        if (key == "\b") {
            if (!text.empty()) {
                // Shortened first, so that the new size is the index of the cell to blank;
                // printing the blank moves the cursor, hence the second locateAt.
                text.pop_back();
                locateAt(text.size());
                fb.print(" ");
                locateAt(text.size());
            }
            continue;
        }
        // Control characters (the delete character too) never become part of what is typed.
        const unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
        // Keys of several characters have c = 0 and are dropped here too.
        if (c < 32 || c == 127 || text.size() >= limit) continue;
        text += key;
        fb.print(key);
    }
}

std::string readLine(Station& s) {
    const Framebuffer& fb = s.screen();
    return readLine(s, fb.cursorRow(), fb.cursorCol());
}

std::string askLine(Station& s, std::string_view question) {
    openPrompt(s);
    s.screen().print(question);
    return readLine(s);
}

}  // namespace tavr
