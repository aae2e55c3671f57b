/*
 * Checks how key input from curses becomes the codes a screen reads, first for single function
 * keys and characters, then for whole streams of bytes. The stream tests describe input as a list
 * of steps, which Decode plays into a fresh KeyDecoder while it gathers the codes given after each
 * step. Time is passed in by hand, so the waits for the rest of a cut sequence take no real time.
 * Bytes become characters by the current locale, so those tests set one first. The last tests look
 * at the decoder's deadline and at the requests it keeps apart from the keys.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <chrono>
#include <string>

#include "kit/kit.h"
#include "support/locale_scope.h"

namespace tav::test {
namespace {

struct FunctionKeyCase {
  int key;
  KeyCodes codes;
};

TEST(KeyDecoderTest, FunctionKeysGiveZeroAndTheirScanCode) {
  // An extended key is two codes, a 0 and then its scan code; the others are one code. Two kinds
  // of key lead nowhere: an unknown one still gives a pair, so that a screen sees a key press,
  // while the mouse and resize events give no code at all.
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
      {KEY_A1, {'7'}},  // the keypad's digits, under the names of their places
      {KEY_A3, {'9'}},
      {KEY_B2, {'5'}},
      {KEY_C1, {'1'}},
      {KEY_C3, {'3'}},
      {KEY_F(1), {0, kScanF1}},
      {KEY_F(2), {0, kScanF2}},
      {KEY_F(5), {0, kScanF5}},
      {KEY_F(10), {0, kScanF10}},
      {KEY_F(11), {0, kScanF11}},
      {KEY_F(12), {0, kScanF12}},
      {KEY_ENTER, {kReturn}},
      {KEY_BACKSPACE, {kBackspace}},
      {KEY_F(13), {0, kUnknownScan}},  // a key no screen accepts
      {KEY_SLEFT, {0, kUnknownScan}},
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
  // A character without a code in the table gives an empty result, not a substitute. The last two
  // cases are the pictures code page 437 shows for codes 1 and 127; they give nothing either, as
  // those codes would read as control keys.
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

// One step of what curses hands the decoder: a byte string, one function key,
// the end of a burst, or time passing.
struct Step {
  // For kBytes only `bytes` counts, for kKey only `key` and for kWait only `waitMs`; the makers
  // below leave the other fields at their defaults.
  enum Kind { kBytes, kKey, kEnd, kWait } kind;
  std::string bytes;
  int key = 0;
  int waitMs = 0;
};
Step Bytes(std::string bytes) {
  return {Step::kBytes, std::move(bytes)};
}
Step Key(int key) {
  return {Step::kKey, {}, key};
}
Step End() {
  return {Step::kEnd, {}};
}
Step Wait(int ms) {
  return {Step::kWait, {}, 0, ms};
}

struct DecoderCase {
  const char* name;
  std::vector<Step> steps;
  KeyCodes codes;
};

// The waits in the cases are chosen around this limit: 49 ms leaves a sequence open, 50 ms ends
// it.
constexpr int kDelayMs = 50;
const KeyCodes kUnknown = {0, kUnknownScan};

// Plays the steps into one decoder and returns the codes in the order they came out. The clock
// moves only at a Wait, which then calls Expire with the new time; the bytes and keys of the steps
// in between all arrive at the same moment.
KeyCodes Decode(const std::vector<Step>& steps) {
  KeyDecoder decoder{std::chrono::milliseconds(kDelayMs)};
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  KeyCodes codes;
  for (const auto& step : steps) {
    switch (step.kind) {
      case Step::kBytes:
        for (const char c : step.bytes) decoder.Byte(static_cast<uint8_t>(c), now);
        break;
      case Step::kKey:
        decoder.FunctionKey(step.key, now);
        break;
      case Step::kEnd:
        decoder.EndOfBurst();
        break;
      case Step::kWait:
        now += std::chrono::milliseconds(step.waitMs);
        decoder.Expire(now);
        break;
    }
    // Taken after each step, not once at the end, so the result also shows that codes already
    // taken do not come a second time.
    const KeyCodes taken = decoder.TakeCodes();
    codes.insert(codes.end(), taken.begin(), taken.end());
  }
  return codes;
}

// Joins the codes of several keys into the flat list Decode returns: kUnknown and {'9'} become 0,
// kUnknownScan, '9'.
KeyCodes Concat(std::initializer_list<KeyCodes> parts) {
  KeyCodes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What curses leaves to the decoder: Esc and the bytes of sequences it does
// not know, bytes of characters, and the keys it has matched.
TEST(KeyDecoderTest, EscWithMoreOfTheSameBurstIsOneKeyNoScreenAccepts) {
  // Alt+é needs a UTF-8 locale: its two bytes must be read as one character, or the second would
  // count as a key of its own.
  const LocaleScope locale("C.UTF-8");
  if (!locale.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  // The strings are split where a hex digit follows an escape, since C++ would read "\x1b4" as one
  // number; "\x1bQ" needs no split. Most cases put an ordinary key straight after the sequence, to
  // show where it ended: in ESC [ 99;5~9 the ~ is the final byte, so the whole up to it is one
  // unknown key and the 9 is typed text.
  const DecoderCase cases[] = {
      {"Esc alone", {Bytes("\x1b"), End()}, {kEscape}},
      {"Esc, then a key after the burst",
       {Bytes("\x1b"), End(), Bytes("4"), End()},
       {kEscape, '4'}},
      {"Alt+4",
       {Bytes("\x1b"
              "4"),
        End()},
       kUnknown},
      {"Alt+4 then 9",
       {Bytes("\x1b"
              "49"),
        End()},
       Concat({kUnknown, {'9'}})},
      {"Alt+Q", {Bytes("\x1bQ"), End()}, kUnknown},
      {"Alt+Return", {Bytes("\x1b\r"), End()}, kUnknown},
      {"Alt+é",
       {Bytes("\x1b\xc3\xa9"
              "a"),
        End()},
       Concat({kUnknown, {'a'}})},
      {"Alt and a byte that makes no character",
       {Bytes("\x1b\xe9"
              "a"),
        End()},
       Concat({kUnknown, {'a'}})},
      {"Esc twice within the delay", {Bytes("\x1b\x1b"), End()}, {kEscape, kEscape}},
      {"Esc, then Alt+4",
       {Bytes("\x1b\x1b"
              "4"),
        End()},
       Concat({{kEscape}, kUnknown})},
      {"Alt+Up as rxvt sends it", {Bytes("\x1b"), Key(KEY_UP), End()}, kUnknown},
      {"unknown CSI to its final byte", {Bytes("\x1b[99;5~9"), End()}, Concat({kUnknown, {'9'}})},
      {"unknown CSI with intermediates", {Bytes("\x1b[1 q4"), End()}, Concat({kUnknown, {'4'}})},
      {"unknown SS3", {Bytes("\x1bOz4"), End()}, Concat({kUnknown, {'4'}})},
      {"unknown SS3 with a modifier", {Bytes("\x1bO5P4"), End()}, Concat({kUnknown, {'4'}})},
      {"Linux console form, unknown", {Bytes("\x1b[[Z4"), End()}, Concat({kUnknown, {'4'}})},
      {"a control byte ends a sequence and counts",
       {Bytes("\x1b[12\r"), End()},
       Concat({kUnknown, {kReturn}})},
      {"an Esc ends a sequence and starts again",
       {Bytes("\x1b[12\x1b"), End()},
       Concat({kUnknown, {kEscape}})},
      {"a known key ends an open sequence",
       {Bytes("\x1b[12"), Key(KEY_F(10)), End()},
       Concat({kUnknown, {0, kScanF10}})},
      {"a known key", {Key(KEY_F(10)), End()}, {0, kScanF10}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.steps), c.codes) << c.name;
}

TEST(KeyDecoderTest, ASequenceCutOffWaitsForItsRestUntilTheEscDelay) {
  const LocaleScope locale("C.UTF-8");
  if (!locale.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  // The end of a burst does not close an open sequence or a half-read character; only the delay
  // does. In the second case the two waits add up to 80 ms, more than the delay, yet the key stays
  // whole because the byte between them starts the wait again. Once a sequence has been given up,
  // its late bytes count as plain keys, and a late continuation byte is dropped.
  const DecoderCase cases[] = {
      {"CSI split in two reads",
       {Bytes("\x1b[9"), End(), Wait(kDelayMs - 1), Bytes("9~4"), End()},
       Concat({kUnknown, {'4'}})},
      {"each byte resets the wait",
       {Bytes("\x1b[9"), End(), Wait(40), Bytes("9"), End(), Wait(40), Bytes("~4"), End()},
       Concat({kUnknown, {'4'}})},
      {"CSI cut off for good",
       {Bytes("\x1b[9"), End(), Wait(kDelayMs), Bytes("9~4"), End()},
       Concat({kUnknown, {'9', '~', '4'}})},
      {"Alt chord whose character is split",
       {Bytes("\x1b\xc3"), End(), Wait(10), Bytes("\xa9"), End()},
       kUnknown},
      {"character split in two reads",
       {Bytes("\xc3"), End(), Wait(10), Bytes("\xa9"), End()},
       {130}},
      {"character cut off for good",
       {Bytes("\xc3"), End(), Wait(kDelayMs),
        Bytes("\xa9"
              "a"),
        End()},
       {'a'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.steps), c.codes) << c.name;
}

TEST(KeyDecoderTest, BytesThatMakeNoCharacterAreDropped) {
  struct LocaleCase {
    const char* locale;
    const char* bytes;
    KeyCodes codes;
  };
  // A byte that cannot belong to a character must not take the next good one with it: after the
  // cut \xc3 the A still arrives. The C locale case holds the same bytes for é as the first case
  // but gives nothing for them.
  const LocaleCase cases[] = {
      {"C.UTF-8", "a\xc3\xa9\xc3\xa6\xe2\x96\x91", {'a', 130, 145, 176}},
      {"C.UTF-8", "\xe9\xe9\xe9", {}},  // Latin-1 é, three times
      {"C.UTF-8", "\xfa\xff\xc3\x80", {}},
      {"C.UTF-8",
       "\xc3"
       "A",
       {'A'}},  // a cut character, then a letter
      {"C.UTF-8",
       "\xe2\x82"
       "B",
       {'B'}},
      {"C.UTF-8",
       "\x80\xbf"
       "C",
       {'C'}},                          // stray continuation bytes
      {"C.UTF-8", "\xe2\x82\xac", {}},  // the euro sign: not in the code page
      {"C",
       "\xe9"
       "a\xc3\xa9",
       {'a'}},  // outside ASCII, nothing in the C locale
  };
  for (const auto& c : cases) {
    const LocaleScope locale(c.locale);
    // Only this case is passed over, so those whose locale is installed still run.
    if (!locale.Ok()) continue;
    EXPECT_EQ(Decode({Bytes(c.bytes), End()}), c.codes)
        << c.locale << " " << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoderTest, NothingIsLeftOpenAfterACompleteKey) {
  KeyDecoder decoder{std::chrono::milliseconds(kDelayMs)};
  const auto now = std::chrono::steady_clock::now();
  decoder.Byte(0x1b, now);
  decoder.Byte('[', now);
  // An open sequence has a deadline, one delay after its last byte, so that the caller knows when
  // to call Expire.
  EXPECT_EQ(decoder.Deadline(), now + std::chrono::milliseconds(kDelayMs));
  decoder.Byte('~', now);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Byte(0x1b, now);
  EXPECT_EQ(decoder.Deadline(), std::nullopt) << "a lone Esc ends with its burst";
  // The second Esc becomes a key only here; until the burst ends it could still be the start of an
  // Alt chord.
  decoder.EndOfBurst();
  EXPECT_EQ(decoder.TakeCodes(), Concat({kUnknown, {kEscape}}));
}

struct RequestCase {
  const char* name;
  std::vector<Step> steps;
  KeyCodes codes;
  bool repaint;
  bool suspend;
};

// Ctrl-L and Ctrl-Z are asked of the terminal, never given to a screen; in an
// Alt chord they are one key no screen accepts, like any other.
TEST(KeyDecoderTest, CtrlLAndCtrlZAreRequestsAndNoKey) {
  // The codes and the two flags are checked together, as a request must leave no code behind and
  // must not swallow the keys around it: a, Ctrl-L, b gives both letters and a repaint. In the
  // last case Ctrl-L closes the open sequence, which counts as one unknown key, and is still
  // obeyed.
  const RequestCase cases[] = {
      {"Ctrl-L",
       {Bytes("a\x0c"
              "b"),
        End()},
       {'a', 'b'},
       true,
       false},
      {"Ctrl-Z", {Bytes("\x1a"), End()}, {}, false, true},
      {"Ctrl-Z as the Linux console's key", {Key(KEY_SUSPEND), End()}, {}, false, true},
      {"both", {Bytes("\x1a\x0c"), End()}, {}, true, true},
      {"Alt+Ctrl-L", {Bytes("\x1b\x0c"), End()}, kUnknown, false, false},
      {"Alt+Ctrl-Z", {Bytes("\x1b"), Key(KEY_SUSPEND), End()}, kUnknown, false, false},
      {"Ctrl-L ends an open sequence", {Bytes("\x1b[1\x0c"), End()}, kUnknown, true, false},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder{std::chrono::milliseconds(kDelayMs)};
    const auto now = std::chrono::steady_clock::now();
    // Knows bytes, keys and the end of a burst only: a Wait step in these cases would be played as
    // the end of a burst.
    for (const auto& step : c.steps) {
      if (step.kind == Step::kBytes) {
        for (const char b : step.bytes) decoder.Byte(static_cast<uint8_t>(b), now);
      } else if (step.kind == Step::kKey) {
        decoder.FunctionKey(step.key, now);
      } else {
        decoder.EndOfBurst();
      }
    }
    EXPECT_EQ(decoder.TakeCodes(), c.codes) << c.name;
    const TerminalRequests requests = decoder.TakeRequests();
    EXPECT_EQ(requests.repaint, c.repaint) << c.name;
    EXPECT_EQ(requests.suspend, c.suspend) << c.name;
    EXPECT_FALSE(decoder.TakeRequests().repaint || decoder.TakeRequests().suspend)
        << c.name << ": taken once";
  }
}

}  // namespace
}  // namespace tav::test
