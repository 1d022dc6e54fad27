// Key presses of the window turned into the station's key texts, as a PC keyboard gives them.
#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavr {

// The key text of a key press (SDL key code and modifier state, NumLock on or off); an empty text when the
// key gives the station nothing. No value when the key's character comes as text input instead (ordinary
// printable keys, so that keyboard layouts work); a key that has a value owns its press, and any text
// input it makes is not a key.
std::optional<std::string> sdlKeyText(SDL_Keycode key, uint16_t modifiers, bool numLock);

// Typed text (UTF-8) in the PC character set, one byte a key; characters it lacks are dropped, and so
// are control characters, which only key presses give.
std::string typedKeys(std::string_view utf8);

}  // namespace tavr
