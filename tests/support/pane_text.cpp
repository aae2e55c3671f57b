/*
 * Checks text on a captured pane by cutting out one row of bytes, decoding it to one character a
 * cell, and comparing from a column. Waiting repeats this on a fresh capture each time.
 */
#include "support/pane_text.h"

namespace tav::test {

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string text;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte: for E2 94 80, extra is 2, the mask 0x0F
    // leaves 2, and the two following bytes make it U+2500.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    // A sequence cut off at the end of the bytes stops early instead of reading past them.
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    text += cp;
    i += 1 + extra;
  }
  return text;
}

std::string_view PaneRow(std::string_view screen, int row) {
  for (int r = 1; r < row; ++r) {
    const size_t end = screen.find('\n');
    // A row below the last line is empty, so its cells read as blanks.
    if (end == std::string_view::npos) return {};
    screen.remove_prefix(end + 1);
  }
  return screen.substr(0, screen.find('\n'));
}

std::string PaneTextAt(std::string_view screen, int column, int row, size_t length) {
  const std::u32string cells = DecodeUtf8(PaneRow(screen, row));
  std::string text;
  for (size_t i = column - 1; i < column - 1 + length; ++i) {
    const char32_t cp = i < cells.size() ? cells[i] : U' ';
    text += cp < 0x80 ? static_cast<char>(cp) : '\x01';
  }
  return text;
}

bool PaneShowsAt(std::string_view screen, int column, int row, std::string_view text) {
  return PaneTextAt(screen, column, row, text.size()) == text;
}

bool WaitForTextAt(TmuxSession& session, int column, int row, std::string_view text,
                   std::chrono::milliseconds timeout) {
  return TmuxSession::WaitUntil([&] { return PaneShowsAt(session.Screen(), column, row, text); },
                                timeout);
}

}  // namespace tav::test
