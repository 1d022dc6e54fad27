#include "platform/sdl/SdlKeys.h"

#include <utility>

#include "platform/Framebuffer.h"
#include "platform/Keys.h"

namespace tavr {

namespace {

struct GreyKey {
    SDL_Keycode key;
    int scan;
};
constexpr GreyKey kGreyKeys[] = {
    {SDLK_HOME, keys::kHome}, {SDLK_UP, keys::kUp},     {SDLK_PAGEUP, keys::kPgUp},     {SDLK_LEFT, keys::kLeft},
    {SDLK_RIGHT, keys::kRight}, {SDLK_END, keys::kEnd}, {SDLK_DOWN, keys::kDown},       {SDLK_PAGEDOWN, keys::kPgDn},
    {SDLK_INSERT, keys::kIns}, {SDLK_DELETE, keys::kDel},
};

// The keypad: a digit in numeric mode, else the cursor key printed under it (none under the 5).
struct PadKey {
    SDL_Keycode key;
    char digit;
    int scan;
};
constexpr PadKey kPadKeys[] = {
    {SDLK_KP_7, '7', keys::kHome}, {SDLK_KP_8, '8', keys::kUp},   {SDLK_KP_9, '9', keys::kPgUp},
    {SDLK_KP_4, '4', keys::kLeft}, {SDLK_KP_5, '5', 0},           {SDLK_KP_6, '6', keys::kRight},
    {SDLK_KP_1, '1', keys::kEnd},  {SDLK_KP_2, '2', keys::kDown}, {SDLK_KP_3, '3', keys::kPgDn},
    {SDLK_KP_0, '0', keys::kIns},  {SDLK_KP_PERIOD, '.', keys::kDel},
};

constexpr std::pair<int, int> kCtrlCursorKeys[] = {
    {keys::kHome, keys::kCtrlHome}, {keys::kPgUp, keys::kCtrlPgUp},   {keys::kLeft, keys::kCtrlLeft},
    {keys::kRight, keys::kCtrlRight}, {keys::kEnd, keys::kCtrlEnd}, {keys::kPgDn, keys::kCtrlPgDn},
};

// A cursor or editing key. With ctrl, the PC has codes for six of them only; with alt, for none.
std::string cursorKey(int scan, uint16_t mod) {
    if (mod & KMOD_ALT) return "";
    if (!(mod & KMOD_CTRL)) return keys::extended(scan);
    for (const auto& [plain, withCtrl] : kCtrlCursorKeys)
        if (plain == scan) return keys::extended(withCtrl);
    return "";
}

}  // namespace

std::optional<std::string> sdlKeyText(SDL_Keycode key, uint16_t mod, bool numLock) {
    const bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        const int first = alt ? keys::kAltF1 : ctrl ? keys::kCtrlF1 : shift ? keys::kShiftF1 : keys::kF1;
        return keys::extended(first + static_cast<int>(key - SDLK_F1));
    }
    for (const GreyKey& g : kGreyKeys)
        if (g.key == key) return cursorKey(g.scan, mod);
    // As on a PC, shift turns the keypad to the other mode for as long as it is held.
    for (const PadKey& p : kPadKeys) {
        if (p.key != key) continue;
        if (numLock != shift) return std::string(1, p.digit);
        return p.scan ? cursorKey(p.scan, mod) : "";
    }
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_TAB: return "\t";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_KP_PLUS: return "+";
    case SDLK_KP_MINUS: return "-";
    case SDLK_KP_MULTIPLY: return "*";
    case SDLK_KP_DIVIDE: return "/";
    default: break;
    }
    const bool letter = key >= SDLK_a && key <= SDLK_z, digit = key >= SDLK_0 && key <= SDLK_9;
    if (alt) return letter || digit ? keys::extended(keys::altScan(static_cast<char>(key))) : "";
    if (ctrl) return letter ? std::string(1, static_cast<char>(key - SDLK_a + 1)) : "";
    return std::nullopt;
}

std::string typedKeys(std::string_view utf8) { return pcCharacters(utf8); }

}  // namespace tavr
