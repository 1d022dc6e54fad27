/*
 * Turns script key names into the texts the station reads as keys. The name lookup tries a fixed
 * table first, then a single character standing for itself, then function keys and the shift, ctrl
 * and alt prefixes; a name that fits none gives an empty text. Extended keys are all built by one
 * helper, and alt with a letter or digit gets its scan code from another.
 */
#include "platform/Keys.h"

#include <cctype>
#include <cstring>
#include <map>

#include "platform/Ascii.h"

namespace tavr::keys {

std::string extended(int scan) {
    // Sized up front because a string made from a C literal would end at the leading zero.
    std::string s(2, '\0');
    s[1] = static_cast<char>(scan);
    return s;
}

int altScan(char c) {
    static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int firstScan[] = {16, 30, 44};
    const char u = upper(c);
    for (int r = 0; r < 3; ++r) {
        // strchr also finds the terminating zero, so testing u keeps a zero character from
        // matching. S is one past A: 30 + 1 = 31.
        if (const char* p = std::strchr(rows[r], u); p && u) return firstScan[r] + static_cast<int>(p - rows[r]);
    }
    if (u >= '1' && u <= '9') return 120 + (u - '1');
    if (u == '0') return 129;
    return 0;
}

std::string fromName(const std::string& name) {
    static const std::map<std::string, std::string> named = {
        {"Enter", "\r"}, {"Esc", "\x1b"}, {"Tab", "\t"}, {"Backspace", "\b"}, {"Space", " "},
        {"Up", extended(kUp)}, {"Down", extended(kDown)}, {"Left", extended(kLeft)},
        {"Right", extended(kRight)}, {"Home", extended(kHome)}, {"End", extended(kEnd)},
        {"PgUp", extended(kPgUp)}, {"PgDn", extended(kPgDn)}, {"Ins", extended(kIns)},
        {"Del", extended(kDel)}, {"ctrl-PgUp", extended(kCtrlPgUp)}, {"ctrl-PgDn", extended(kCtrlPgDn)},
    };
    // Must precede the prefixes: the ctrl- branches would reject ctrl-PgUp.
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) return name;
    auto functionKey = [](const std::string& rest) {
        if (rest.size() < 2 || rest.size() > 3 || rest[0] != 'F') return 0;
        for (size_t i = 1; i < rest.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
        // One or two digits remain, so stoi cannot throw; F11 gives 0.
        const int n = std::stoi(rest.substr(1));
        return n >= 1 && n <= 10 ? n : 0;
    };
    if (int n = functionKey(name)) return extended(kF1 + n - 1);
    if (name.rfind("shift-", 0) == 0) {
        if (int n = functionKey(name.substr(6))) return extended(kShiftF1 + n - 1);
        return "";
    }
    // Length tells ctrl-F (character 6) from ctrl-F1 (scan code 94).
    if (name.rfind("ctrl-", 0) == 0 && name.size() == 6) {
        const char c = upper(name[5]);
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
        return "";
    }
    if (name.rfind("ctrl-", 0) == 0) {
        if (int n = functionKey(name.substr(5))) return extended(kCtrlF1 + n - 1);
        return "";
    }
    if (name.rfind("alt-", 0) == 0) {
        if (name.size() == 5) {
            if (int scan = altScan(name[4])) return extended(scan);
            return "";
        }
        if (int n = functionKey(name.substr(4))) return extended(kAltF1 + n - 1);
    }
    return "";
}

}  // namespace tavr::keys
