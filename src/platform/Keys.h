// Key texts as the station reads them: one character for ordinary and control keys, a zero code followed
// by the scan code for extended keys.
#pragma once
#include <string>

namespace tavr::keys {

// Scan codes of the extended keys.
constexpr int kF1 = 59;        // F1..F10 are 59..68
constexpr int kShiftF1 = 84;   // shift-F1..shift-F10 are 84..93
constexpr int kCtrlF1 = 94;    // ctrl-F1..ctrl-F10 are 94..103
constexpr int kAltF1 = 104;    // alt-F1..alt-F10 are 104..113
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81;
constexpr int kIns = 82, kDel = 83;
constexpr int kCtrlPgUp = 132, kCtrlPgDn = 118, kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117,
              kCtrlHome = 119;

// The two-character text of an extended key.
std::string extended(int scan);
// Scan code of alt and a letter or digit (alt-A is 30), 0 when there is none.
int altScan(char c);
// The key text for a script key name ("Enter", "F1", "ctrl-X", "alt-X", "shift-F3", "q", ...);
// empty when the name is unknown.
std::string fromName(const std::string& name);

}  // namespace tavr::keys
