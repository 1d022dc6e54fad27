// Letter case and blanks of ASCII text, the same for the station and the machine layer under it: names
// of files, keys and TNC commands compare without regard to case, and no locale changes what a byte is.
#pragma once
#include <string>
#include <string_view>

namespace tavr {

// a-z made A-Z; every other byte stays as it is (so the second character of an extended key too).
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline std::string upper(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

// The text without its trailing blanks.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text without the blanks and tabs at either end.
inline std::string_view trimmed(std::string_view text) {
    const size_t a = text.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

}  // namespace tavr
