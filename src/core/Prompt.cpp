#include "core/Prompt.h"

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
    fb.printAt(23, 1, std::string(80, ' '));
    fb.box(0, 22 * rh - 1, 639, 23 * rh, fb.background());
}

std::string upperKey(std::string key) {
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::string readOneKey(Station& s) {
    const float start = s.now();
    for (;;) {
        std::string key = s.pf.keyboard().poll();
        if (!key.empty()) return key == "\r" ? "" : upperKey(key);
        if (elapsed(s.now(), start) >= 15) return "";
        s.pf.clock().idle();
    }
}

std::string readLine(Station& s, int row, int col, size_t maxLength) {
    Framebuffer& fb = s.screen();
    std::string text;
    fb.locate(row, col);
    for (;;) {
        const std::string key = s.pf.keyboard().poll();
        if (key.empty()) {
            s.pf.clock().idle();
            continue;
        }
        if (key == "\r") return text;
        if (key == "\b") {
            if (!text.empty()) {
                text.pop_back();
                fb.printAt(row, col + static_cast<int>(text.size()), " ");
                fb.locate(row, col + static_cast<int>(text.size()));
            }
            continue;
        }
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32 || text.size() >= maxLength) continue;
        text += key;
        fb.print(key);
    }
}

std::string readLine(Station& s) {
    const Framebuffer& fb = s.screen();
    return readLine(s, fb.cursorRow(), fb.cursorCol());
}

}  // namespace tavr
