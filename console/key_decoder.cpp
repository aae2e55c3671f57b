#include "console/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/cp437.h"

namespace tav {

namespace {

constexpr uint8_t kReturnCode = 13;
constexpr uint8_t kBackspaceCode = 8;

struct FunctionKey {
  int key;
  uint8_t scan;
};

// The keypad keys come under the names of the keys they stand for.
constexpr FunctionKey kFunctionKeys[] = {
    {KEY_UP, 72},    {KEY_DOWN, 80}, {KEY_LEFT, 75}, {KEY_RIGHT, 77}, {KEY_PPAGE, 73},
    {KEY_NPAGE, 81}, {KEY_HOME, 71}, {KEY_END, 79},  {KEY_IC, 82},    {KEY_DC, 83},
    {KEY_A1, 71},    {KEY_A3, 73},   {KEY_C1, 79},   {KEY_C3, 81},    {KEY_F(1), 59},
    {KEY_F(2), 60},  {KEY_F(3), 61}, {KEY_F(4), 62}, {KEY_F(5), 63},  {KEY_F(6), 64},
    {KEY_F(7), 65},  {KEY_F(8), 66}, {KEY_F(9), 67}, {KEY_F(10), 68}, {KEY_F(11), 133},
    {KEY_F(12), 134}};

}  // namespace

KeyCodes DecodeCharacter(char32_t ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return {kReturnCode};
    case 8:
    case 127:
      return {kBackspaceCode};
    case 0:  // Ctrl-Space: a lone 0 would read as the start of an extended key
      return {};
    default:
      break;
  }
  if (ch < 127) return {static_cast<uint8_t>(ch)};
  // Beyond ASCII, only what code page 437 has, in its upper half.
  const auto code = UnicodeToCp437(ch);
  if (code && *code >= 128) return {*code};
  return {};
}

KeyCodes DecodeFunctionKey(int key) {
  if (key == KEY_ENTER) return {kReturnCode};
  if (key == KEY_BACKSPACE) return {kBackspaceCode};
  for (const auto& f : kFunctionKeys) {
    if (f.key == key) return {0, f.scan};
  }
  return {};
}

}  // namespace tav
