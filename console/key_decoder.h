#pragma once
// What one key read from the terminal gives the program: no code (a key it
// does not know), one character code, or 0 followed by a PC scan code.
#include <cstdint>
#include <vector>

namespace tav {

using KeyCodes = std::vector<uint8_t>;

// A character the terminal sent (after the locale's decoding).
KeyCodes DecodeCharacter(char32_t ch);
// A curses function-key code (KEY_UP, KEY_F(1), ...).
KeyCodes DecodeFunctionKey(int key);

}  // namespace tav
