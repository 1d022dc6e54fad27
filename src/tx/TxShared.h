// Small helpers shared by the transmit side.
#pragma once
#include <string>
#include <string_view>

namespace tavr {

inline std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Cut or blank-padded to width.
inline std::string padded(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

inline std::string_view lastChars(std::string_view text, size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// An outgoing message slot once its acknowledgement came: "*ACK* " or "*REJ* " over characters 10-15.
inline bool acknowledged(std::string_view slot) { return slot.size() >= 15 && slot.substr(13, 2) == "* "; }

}  // namespace tavr
