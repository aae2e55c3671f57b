#pragma once
// One line of text typed in place: the printable characters the keyboard
// gives (code page 437, kept as UTF-8), Left/Right, Home/End, Backspace and
// Delete, up to a number of characters; Enter keeps the line, Esc drops it.
// What the line holds is drawn in a field of a row, scrolled so that the
// cursor stays in view.
#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// A UTF-8 text as the screen shows it: each character in code page 437, or
// '?' where the code page has none or the text holds a control character.
std::string ScreenText(std::string_view utf8);

class LineEditor {
 public:
  enum class Outcome { kEditing, kKept, kDropped };

  // `text` is UTF-8 (bytes that are not become '?'); the cursor stands at
  // its end.
  LineEditor(std::string_view text, size_t longest);

  // Applies the key just read (kit.lastKey, kit.lastScan). A character past
  // the longest line gets the warning signal; keys it does not know are
  // ignored.
  Outcome TakeKey();
  // The line as typed so far, in UTF-8.
  std::string Text() const;
  // The field of `width` cells from (col, row) in colour pair `pair`, the
  // cell under the cursor in `cursorPair`; the attribute back to startAttr.
  void Draw(int col, int row, int width, int pair, int cursorPair);

 private:
  void Insert(char32_t c);

  std::u32string characters_;
  size_t cursor_ = 0;  // before characters_[cursor_]; at the end, its size
  size_t longest_;
  size_t firstShown_ = 0;  // the first character in the field
};

}  // namespace tav
