#pragma once
// A text attribute: a text colour 0-15 and a background 0-7, in the PC colour
// numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright variants). Either half may instead be the
// terminal's own default colour, which is what the start attribute is on a
// terminal: its real colours cannot be read there.
#include <cstdint>

namespace tav {

struct Attr {
  static constexpr int8_t kDefault = -1;
  int8_t fg = kDefault;  // text colour 0-15, or kDefault
  int8_t bg = kDefault;  // background 0-7, or kDefault

  static constexpr Attr Default() { return {}; }
  static constexpr Attr Of(int fg, int bg) {
    return {static_cast<int8_t>(fg), static_cast<int8_t>(bg)};
  }
  friend constexpr bool operator==(Attr a, Attr b) = default;
};

}  // namespace tav
