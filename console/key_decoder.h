#pragma once
// What the keys read from the terminal give the program: no code (a key it
// does not know), one character code, or 0 followed by a PC scan code.
#include <chrono>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <vector>

namespace tav {

using KeyCodes = std::vector<uint8_t>;

// The scan code of an extended key that no screen accepts: an Alt chord or an
// escape sequence that is not one of the known keys.
inline constexpr uint8_t kUnknownScan = 0;

// A character the terminal sent (after the locale's decoding).
KeyCodes DecodeCharacter(char32_t ch);
// A curses function-key code (KEY_UP, KEY_F(1), ...).
KeyCodes DecodeFunctionKey(int key);

// The one decoding rule of the input layer, fed with what curses returns, one
// call at a time (curses has already matched the known sequences of the
// terminal into function keys):
// - a known key is its key; bytes are characters in the locale's encoding,
//   and bytes that make no character are dropped;
// - an Esc that arrives together with further input of the same burst starts
//   one extended key that no screen accepts: an Alt chord (Esc and one
//   character or key), or an escape sequence curses does not know, up to its
//   final byte;
// - an Esc alone at the end of a burst is Esc (curses has already waited the
//   Esc delay for more), and so is an Esc followed by another;
// - a sequence or a character cut off at the end of a burst waits for the
//   rest until the Esc delay has passed since its last byte;
// - Ctrl-L and Ctrl-Z are no key: they ask the terminal to be repainted and
//   the program to be suspended (TakeRequests).
struct TerminalRequests {
  bool repaint = false;
  bool suspend = false;
};

class KeyDecoder {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit KeyDecoder(std::chrono::milliseconds escDelay) : escDelay_(escDelay) {}

  void Byte(uint8_t byte, TimePoint now);
  void FunctionKey(int key, TimePoint now);
  // Curses has nothing more to give for now.
  void EndOfBurst();
  // When what is left open must be given up; nullopt when nothing is open.
  std::optional<TimePoint> Deadline() const;
  // Gives up what is left open if its deadline has come.
  void Expire(TimePoint now);
  // The codes decoded so far, in order; the decoder forgets them.
  KeyCodes TakeCodes();
  // The requests decoded since the last call; the decoder forgets them.
  TerminalRequests TakeRequests();

 private:
  enum class State {
    kGround,
    kEscape,         // Esc, and the burst goes on
    kCsiStart,       // Esc [
    kSequence,       // inside a CSI or SS3 sequence, before its final byte
    kChordCharacter  // Esc and the first bytes of a multibyte character
  };

  void Character(uint8_t byte);
  void AfterEscape(uint8_t byte);
  void InSequence(uint8_t byte);
  void ChordCharacter(uint8_t byte);
  // The locale's decoding of one more byte: a character, a byte to wait for,
  // or a byte that makes no character (the pending ones are dropped).
  enum class Multibyte { kComplete, kIncomplete, kInvalid };
  Multibyte FeedMultibyte(uint8_t byte, wchar_t& ch);
  void ResetMultibyte();
  void EmitUnknownKey();
  void Emit(const KeyCodes& codes);

  std::chrono::milliseconds escDelay_;
  State state_ = State::kGround;
  std::mbstate_t multibyte_{};
  int pendingBytes_ = 0;  // bytes of a character begun but not complete
  TimePoint lastByte_{};
  KeyCodes codes_;
  TerminalRequests requests_;
};

}  // namespace tav
