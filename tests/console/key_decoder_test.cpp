#include "console/key_decoder.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include "shell/kit.h"

namespace tav::test {
namespace {

struct FunctionKeyCase {
  int key;
  KeyCodes codes;
};

TEST(KeyDecoderTest, FunctionKeysGiveZeroAndTheirScanCode) {
  const FunctionKeyCase cases[] = {
      {KEY_UP, {0, kScanUp}},
      {KEY_DOWN, {0, kScanDown}},
      {KEY_LEFT, {0, kScanLeft}},
      {KEY_RIGHT, {0, kScanRight}},
      {KEY_PPAGE, {0, kScanPageUp}},
      {KEY_NPAGE, {0, kScanPageDown}},
      {KEY_HOME, {0, kScanHome}},
      {KEY_END, {0, kScanEnd}},
      {KEY_IC, {0, kScanInsert}},
      {KEY_DC, {0, kScanDelete}},
      {KEY_A1, {0, kScanHome}},
      {KEY_C3, {0, kScanPageDown}},
      {KEY_F(1), {0, kScanF1}},
      {KEY_F(2), {0, kScanF2}},
      {KEY_F(5), {0, kScanF5}},
      {KEY_F(10), {0, kScanF10}},
      {KEY_F(11), {0, kScanF11}},
      {KEY_F(12), {0, kScanF12}},
      {KEY_ENTER, {kReturn}},
      {KEY_BACKSPACE, {kBackspace}},
      {KEY_F(13), {}},
      {KEY_MOUSE, {}},
      {KEY_RESIZE, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeFunctionKey(c.key), c.codes) << keyname(c.key);
  }
}

struct CharacterCase {
  char32_t ch;
  KeyCodes codes;
};

TEST(KeyDecoderTest, CharactersGiveTheirCodePage437Code) {
  const CharacterCase cases[] = {
      {U'\r', {kReturn}},
      {U'\n', {kReturn}},  // Return, as CR or LF
      {127, {kBackspace}},
      {8, {kBackspace}},  // Backspace, as DEL or BS
      {27, {kEscape}},
      {U'\t', {9}},
      {3, {3}},  // Ctrl-C is an ordinary key
      {0, {}},   // a lone 0 would start an extended key
      {U' ', {' '}},
      {U'a', {'a'}},
      {U'Z', {'Z'}},
      {U'~', {'~'}},
      {U'æ', {145}},
      {U'Æ', {146}},
      {U'é', {130}},
      {U'ü', {129}},
      {U'░', {176}},
      {U'\u00A0', {255}},  // the last of the code page
      {U'€', {}},
      {U'ő', {}},
      {U'☺', {}},
      {U'⌂', {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeCharacter(c.ch), c.codes) << "U+" << std::hex << static_cast<int>(c.ch);
  }
}

}  // namespace
}  // namespace tav::test
