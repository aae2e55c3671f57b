#include "console/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/cp437.h"
#include "console/keys.h"

namespace tav {

namespace {

struct FunctionKey {
  int key;
  uint8_t scan;
};

constexpr FunctionKey kFunctionKeys[] = {
    {KEY_UP, kScanUp},
    {KEY_DOWN, kScanDown},
    {KEY_LEFT, kScanLeft},
    {KEY_RIGHT, kScanRight},
    {KEY_PPAGE, kScanPageUp},
    {KEY_NPAGE, kScanPageDown},
    {KEY_HOME, kScanHome},
    {KEY_END, kScanEnd},
    {KEY_IC, kScanInsert},
    {KEY_DC, kScanDelete},
    {KEY_F(1), kScanF1},
    {KEY_F(2), kScanF2},
    {KEY_F(3), kScanF3},
    {KEY_F(4), kScanF4},
    {KEY_F(5), kScanF5},
    {KEY_F(6), kScanF6},
    {KEY_F(7), kScanF7},
    {KEY_F(8), kScanF8},
    {KEY_F(9), kScanF9},
    {KEY_F(10), kScanF10},
    {KEY_F(11), kScanF11},
    {KEY_F(12), kScanF12},
    // The VT220 has Find and Select where a PC has Home and End.
    {KEY_FIND, kScanHome},
    {KEY_SELECT, kScanEnd}};

// Keys that curses names but that type a character: the keypad's digits in
// application mode come under the names of their places and act as the
// digits they show.
struct CharacterKey {
  int key;
  uint8_t ch;
};
constexpr CharacterKey kKeypadKeys[] = {{KEY_A1, '7'},  {KEY_A3, '9'}, {KEY_B2, '5'},
                                        {KEY_BEG, '5'}, {KEY_C1, '1'}, {KEY_C3, '3'}};

bool IsFinalByte(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// Parameter and intermediate bytes of a CSI or SS3 sequence.
bool IsInnerByte(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

}  // namespace

KeyCodes DecodeCharacter(char32_t ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return {kReturn};
    case kBackspace:
    case 127:  // DEL, what most terminals send for Backspace
      return {kBackspace};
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
  if (key == KEY_ENTER) return {kReturn};
  if (key == KEY_BACKSPACE) return {kBackspace};
  if (key == KEY_RESIZE || key == KEY_MOUSE) return {};
  for (const auto& f : kFunctionKeys) {
    if (f.key == key) return {0, f.scan};
  }
  for (const auto& k : kKeypadKeys) {
    if (k.key == key) return {k.ch};
  }
  return {0, kUnknownScan};
}

void KeyDecoder::Byte(uint8_t byte, TimePoint now) {
  lastByte_ = now;
  switch (state_) {
    case State::kGround:
      Character(byte);
      return;
    case State::kEscape:
      AfterEscape(byte);
      return;
    case State::kCsiStart:
      if (byte == '[') {  // the Linux console's function keys: Esc [ [ and one letter
        state_ = State::kSequence;
        return;
      }
      InSequence(byte);
      return;
    case State::kSequence:
      InSequence(byte);
      return;
    case State::kChordCharacter:
      ChordCharacter(byte);
      return;
  }
}

void KeyDecoder::Character(uint8_t byte) {
  if (byte == kEscape) {
    ResetMultibyte();
    state_ = State::kEscape;
    return;
  }
  wchar_t ch = 0;
  switch (FeedMultibyte(byte, ch)) {
    case Multibyte::kComplete:
      if (ch == kCtrlL) {
        requests_.repaint = true;
      } else if (ch == kCtrlZ) {
        requests_.suspend = true;
      } else {
        Emit(DecodeCharacter(static_cast<char32_t>(ch)));
      }
      return;
    case Multibyte::kIncomplete:  // more bytes to come
    case Multibyte::kInvalid:     // a byte that makes no character: dropped
      return;
  }
}

void KeyDecoder::AfterEscape(uint8_t byte) {
  if (byte == kEscape) {  // Esc pressed twice within the delay: the first is Esc
    Emit({kEscape});
    return;
  }
  if (byte == '[') {
    state_ = State::kCsiStart;
    return;
  }
  if (byte == 'O') {
    state_ = State::kSequence;
    return;
  }
  if (byte < 0x80) {
    EmitUnknownKey();
    return;
  }
  wchar_t ch = 0;
  if (FeedMultibyte(byte, ch) == Multibyte::kIncomplete) {
    state_ = State::kChordCharacter;
    return;
  }
  ResetMultibyte();
  EmitUnknownKey();
}

void KeyDecoder::InSequence(uint8_t byte) {
  if (IsInnerByte(byte)) {
    state_ = State::kSequence;
    return;
  }
  EmitUnknownKey();
  // A byte that cannot be in a sequence ends it and counts on its own.
  if (!IsFinalByte(byte)) Character(byte);
}

void KeyDecoder::ChordCharacter(uint8_t byte) {
  wchar_t ch = 0;
  const Multibyte result = FeedMultibyte(byte, ch);
  if (result == Multibyte::kIncomplete) return;
  ResetMultibyte();
  EmitUnknownKey();
  // A byte that cannot go on the character is not part of the chord.
  if (result == Multibyte::kInvalid) Character(byte);
}

void KeyDecoder::FunctionKey(int key, TimePoint now) {
  lastByte_ = now;
  switch (state_) {
    case State::kGround:
      ResetMultibyte();
      break;
    case State::kEscape:
    case State::kChordCharacter:
      ResetMultibyte();
      EmitUnknownKey();  // Alt and a key
      return;
    case State::kCsiStart:
    case State::kSequence:
      EmitUnknownKey();  // the open sequence ends; the key counts on its own
      break;
  }
  if (key == KEY_SUSPEND) {  // the Linux console's entry names Ctrl-Z a key
    requests_.suspend = true;
    return;
  }
  Emit(DecodeFunctionKey(key));
}

void KeyDecoder::EndOfBurst() {
  if (state_ != State::kEscape) return;
  state_ = State::kGround;
  Emit({kEscape});
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::Deadline() const {
  if (state_ == State::kGround && pendingBytes_ == 0) return std::nullopt;
  if (state_ == State::kEscape) return std::nullopt;  // ends with the burst
  return lastByte_ + escDelay_;
}

void KeyDecoder::Expire(TimePoint now) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  ResetMultibyte();
  if (state_ != State::kGround) EmitUnknownKey();
}

KeyCodes KeyDecoder::TakeCodes() {
  KeyCodes codes;
  codes.swap(codes_);
  return codes;
}

TerminalRequests KeyDecoder::TakeRequests() {
  const TerminalRequests requests = requests_;
  requests_ = {};
  return requests;
}

KeyDecoder::Multibyte KeyDecoder::FeedMultibyte(uint8_t byte, wchar_t& ch) {
  const char c = static_cast<char>(byte);
  const size_t result = std::mbrtowc(&ch, &c, 1, &multibyte_);
  if (result == static_cast<size_t>(-2)) {
    ++pendingBytes_;
    return Multibyte::kIncomplete;
  }
  const bool hadPending = pendingBytes_ > 0;
  ResetMultibyte();
  if (result != static_cast<size_t>(-1)) return Multibyte::kComplete;
  // The bytes begun before are dropped; this one may start afresh.
  if (hadPending && state_ == State::kGround) return FeedMultibyte(byte, ch);
  return Multibyte::kInvalid;
}

void KeyDecoder::ResetMultibyte() {
  multibyte_ = std::mbstate_t{};
  pendingBytes_ = 0;
}

void KeyDecoder::EmitUnknownKey() {
  state_ = State::kGround;
  Emit({0, kUnknownScan});
}

void KeyDecoder::Emit(const KeyCodes& codes) {
  codes_.insert(codes_.end(), codes.begin(), codes.end());
}

}  // namespace tav
