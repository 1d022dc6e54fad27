// The small text helpers every part of the station shares: texts from outside read by 1-based positions,
// as their layouts count them, and the few ways texts are cut, padded and upper-cased.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Ascii.h"

namespace tavr {

// What the station may pass on to the TNC: printable seven-bit ASCII. A control character would switch
// the TNC to command mode, end or edit the line; a byte of 128 or more is one to a TNC that strips the
// eighth bit.
inline bool printableAscii(char c) { return c >= ' ' && c <= '~'; }

// Texts from outside (a monitored line, a receiver's sentence) read by 1-based positions, as their layouts
// count them. Character k of text, NUL beyond either end (no layout tests for NUL).
inline char nthChar(std::string_view text, int k) {
    return k >= 1 && static_cast<size_t>(k) <= text.size() ? text[static_cast<size_t>(k - 1)] : '\0';
}
// The text from position k on; empty beyond its end.
inline std::string_view textFrom(std::string_view text, int k) {
    const size_t i = static_cast<size_t>(std::max(k, 1) - 1);
    return i >= text.size() ? std::string_view() : text.substr(i);
}
// Positions a to b of text (both included), clipped to the text.
inline std::string_view textSpan(std::string_view text, int a, int b) {
    return textFrom(text, a).substr(0, static_cast<size_t>(std::max(b - a + 1, 0)));
}
// The position of the first c at or after position k; 0 when there is none.
inline int findFrom(std::string_view text, char c, int k) {
    const size_t i = text.find(c, static_cast<size_t>(std::max(k, 1) - 1));
    return i == std::string_view::npos ? 0 : static_cast<int>(i) + 1;
}

// Cut or blank-padded to width.
inline std::string padded(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}
// The last n characters of a text (all of it when shorter).
inline std::string_view lastChars(std::string_view text, size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}
// The last width characters of the text with zeros in front: "5" is "005", "1234" is "234".
inline std::string zeroFilled(std::string_view text, size_t width) {
    std::string out(lastChars(text, width));
    out.insert(0, width - out.size(), '0');
    return out;
}

}  // namespace tavr
