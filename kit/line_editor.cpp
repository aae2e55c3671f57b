/*
 * Edits one line held as code points, so that the cursor and the length limit count characters and
 * not UTF-8 bytes. TakeKey works on what GetKey left in kit, so GetKey has to run first; Draw then
 * shows the result. Text converts the line back to UTF-8, while Draw converts it to code page 437
 * bytes.
 */
#include "kit/line_editor.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "grid/utf8_text.h"
#include "kit/kit.h"
#include "kit/signals.h"

namespace tav {

namespace {

std::u32string CodePoints(std::string_view utf8) {
  std::u32string text;
  // The test comes before the dereference, so codePoint is not read for a broken character.
  for (const Character& c : Characters(utf8)) text += IsControlOrBroken(c) ? U'?' : *c.codePoint;
  return text;
}

uint8_t ScreenCharacter(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return '?';
  const std::optional<uint8_t> shown = UnicodeToCp437(c);
  return shown ? *shown : '?';
}

}  // namespace

std::string ScreenText(std::string_view utf8) {
  std::string shown;
  for (const char32_t c : CodePoints(utf8)) shown += static_cast<char>(ScreenCharacter(c));
  return shown;
}

LineEditor::LineEditor(std::string_view text, size_t longest)
    : characters_(CodePoints(text)), longest_(longest) {
  if (characters_.size() > longest_) characters_.resize(longest_);
  cursor_ = characters_.size();
}

LineEditor::Outcome LineEditor::TakeKey() {
  const uint8_t key = kit.lastKey;
  if (key == kReturn) return Outcome::kKept;
  if (key == kEscape) return Outcome::kDropped;
  if (key == kBackspace) {
    // Steps back before erasing: in "abc" with the cursor at 2, index 1 goes, leaving "ac" and the
    // cursor at 1.
    if (cursor_ > 0) characters_.erase(--cursor_, 1);
    return Outcome::kEditing;
  }
  if (key == 0) {
    switch (kit.lastScan) {
      case kScanLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case kScanRight:
        if (cursor_ < characters_.size()) ++cursor_;
        break;
      case kScanHome:
        cursor_ = 0;
        break;
      case kScanEnd:
        cursor_ = characters_.size();
        break;
      case kScanDelete:
        if (cursor_ < characters_.size()) characters_.erase(cursor_, 1);
        break;
      default:
        break;
    }
    return Outcome::kEditing;
  }
  // Code page 437 below 32 and 127 are control codes, not characters typed.
  if (key >= 32 && key != 127) Insert(Cp437ToUnicode(key));
  return Outcome::kEditing;
}

void LineEditor::Insert(char32_t c) {
  // A full line refuses the character wherever the cursor stands; nothing is overwritten or pushed
  // off the end.
  if (characters_.size() >= longest_) {
    WarningSignal();
    return;
  }
  characters_.insert(cursor_++, 1, c);
}

std::string LineEditor::Text() const {
  std::string text;
  for (const char32_t c : characters_) AppendUtf8(text, c);
  return text;
}

void LineEditor::Draw(int col, int row, int width, int pair, int cursorPair) {
  const size_t cells = static_cast<size_t>(width);
  if (cursor_ < firstShown_) firstShown_ = cursor_;
  // Scrolls just far enough to put the cursor in the last cell: with 10 cells and the cursor at
  // 10, firstShown_ becomes 1. The width must be at least 1, or no cell could hold the cursor.
  if (cursor_ >= firstShown_ + cells) firstShown_ = cursor_ - cells + 1;
  std::string shown;
  // Blanks fill the field past the end of the text, which wipes erased characters and gives the
  // cursor a cell when it stands at the end.
  for (size_t k = firstShown_; k < firstShown_ + cells; ++k) {
    shown += k < characters_.size() ? static_cast<char>(ScreenCharacter(characters_[k])) : ' ';
  }
  SetPair(pair);
  WriteAt(col, row, shown);
  SetPair(cursorPair);
  WriteAt(col + static_cast<int>(cursor_ - firstShown_), row,
          std::string(1, shown[cursor_ - firstShown_]));
  RestoreStartAttr();
}

}  // namespace tav
