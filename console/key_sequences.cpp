#include "console/key_sequences.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

namespace tav {

namespace {

std::vector<KeySequence> MakeCommonKeySequences() {
  std::vector<KeySequence> sequences = {
      // Cursor keys, in normal and in application cursor mode.
      {"\x1b[A", KEY_UP},
      {"\x1b[B", KEY_DOWN},
      {"\x1b[C", KEY_RIGHT},
      {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},
      {"\x1bOB", KEY_DOWN},
      {"\x1bOC", KEY_RIGHT},
      {"\x1bOD", KEY_LEFT},
      // The editing keys of xterm, the VT220, rxvt and the Linux console.
      {"\x1b[H", KEY_HOME},
      {"\x1bOH", KEY_HOME},
      {"\x1b[1~", KEY_HOME},
      {"\x1b[7~", KEY_HOME},
      {"\x1b[F", KEY_END},
      {"\x1bOF", KEY_END},
      {"\x1b[4~", KEY_END},
      {"\x1b[8~", KEY_END},
      {"\x1b[2~", KEY_IC},
      {"\x1b[3~", KEY_DC},
      {"\x1b[5~", KEY_PPAGE},
      {"\x1b[6~", KEY_NPAGE},
      // The keypad's middle key without Num Lock: the 5 it shows.
      {"\x1b[E", KEY_B2},
      {"\x1bOE", KEY_B2},
      {"\x1b[G", KEY_B2},
      // F1 to F12: the VT100 form, the VT220 form, the Linux console's form.
      {"\x1bOP", KEY_F(1)},
      {"\x1bOQ", KEY_F(2)},
      {"\x1bOR", KEY_F(3)},
      {"\x1bOS", KEY_F(4)},
      {"\x1b[11~", KEY_F(1)},
      {"\x1b[12~", KEY_F(2)},
      {"\x1b[13~", KEY_F(3)},
      {"\x1b[14~", KEY_F(4)},
      {"\x1b[15~", KEY_F(5)},
      {"\x1b[17~", KEY_F(6)},
      {"\x1b[18~", KEY_F(7)},
      {"\x1b[19~", KEY_F(8)},
      {"\x1b[20~", KEY_F(9)},
      {"\x1b[21~", KEY_F(10)},
      {"\x1b[23~", KEY_F(11)},
      {"\x1b[24~", KEY_F(12)},
      {"\x1b[[A", KEY_F(1)},
      {"\x1b[[B", KEY_F(2)},
      {"\x1b[[C", KEY_F(3)},
      {"\x1b[[D", KEY_F(4)},
      {"\x1b[[E", KEY_F(5)},
      // The keypad in application mode: Enter and the operators type what they show.
      {"\x1bOM", KEY_ENTER, true},
      {"\x1bOk", '+', true},
      {"\x1bOm", '-', true},
      {"\x1bOj", '*', true},
      {"\x1bOo", '/', true},
      {"\x1bOn", '.', true},
      {"\x1bOl", ',', true},
      {"\x1bOX", '=', true},
  };
  // Its digits, Esc O p to Esc O y.
  static const std::string digits[10] = {"\x1bOp", "\x1bOq", "\x1bOr", "\x1bOs", "\x1bOt",
                                         "\x1bOu", "\x1bOv", "\x1bOw", "\x1bOx", "\x1bOy"};
  for (int digit = 0; digit <= 9; ++digit) sequences.push_back({digits[digit], '0' + digit, true});
  return sequences;
}

}  // namespace

const std::vector<KeySequence>& CommonKeySequences() {
  static const std::vector<KeySequence> sequences = MakeCommonKeySequences();
  return sequences;
}

void RegisterCommonKeySequences() {
  for (const auto& sequence : CommonKeySequences()) {
    const std::string bytes(sequence.bytes);
    // Elsewhere the terminal's own meaning of a sequence, or of a longer one
    // it begins, wins, unless it is only one of the entry's extended names
    // (rxvt's calls Esc O A a modified Up).
    const int known = key_defined(bytes.c_str());
    if (sequence.keypad || known == 0 || known > KEY_MAX) define_key(bytes.c_str(), sequence.key);
  }
}

}  // namespace tav
