#pragma once
// The sequences common terminals send for their keys, which terminfo entries
// often leave out (an xterm-style terminal under TERM=ansi, the cursor keys in
// the other cursor mode, the keypad in application mode).
#include <string_view>
#include <vector>

namespace tav {

struct KeySequence {
  std::string_view bytes;
  int key;  // a curses key code, or the character the key types
  // The keypad's own sequences mean the same everywhere: they replace what
  // a terminal entry may have put on them.
  bool keypad = false;
};

const std::vector<KeySequence>& CommonKeySequences();

// Teaches the current curses screen every common sequence that its terminal
// entry does not already define in some way, and the keypad's sequences.
void RegisterCommonKeySequences();

}  // namespace tav
