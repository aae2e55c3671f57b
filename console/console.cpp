/*
 * Sends text to the screen model, with bell characters diverted to Bell, and holds the console in
 * use.
 */
#include "console/console.h"

#include <stdexcept>

namespace tav {

namespace {
// Not owned: the console must outlive its use through Con.
Console* current = nullptr;
}

void Console::Write(std::string_view cp437) {
  if (cp437.find('\a') == std::string_view::npos) {
    screen_.Write(cp437);  // the common case, in one piece
    AfterOutput();
    return;
  }
  for (char c : cp437) {
    if (c == '\a') {
      Bell();
    } else {
      screen_.WriteChar(static_cast<uint8_t>(c));
    }
  }
  // Called once for the whole text, even if it held only bells.
  AfterOutput();
}

void Console::WriteChar(uint8_t ch) {
  if (ch == 7) {
    Bell();
    return;
  }
  screen_.WriteChar(ch);
  AfterOutput();
}

Console& Con() {
  if (current == nullptr) throw std::logic_error("no console in use");
  return *current;
}

void UseConsole(Console& console) {
  current = &console;
}

}  // namespace tav
