#include "editor/clue_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/slot.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/crossword.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "kit/line_editor.h"
#include "kit/title.h"

namespace tav {

namespace {

// The sheet fills the working area below the title band.
constexpr int kSheetLeft = 3;
constexpr int kSheetRight = 78;
constexpr int kSheetTop = 5;
constexpr int kSheetBottom = 24;
// A line: its name (number, direction, letters, length) from kNameColumn,
// its text from kTextColumn to kTextLast.
constexpr int kLineColumn = 4;
constexpr int kNameColumn = 5;
constexpr int kTextColumn = 30;
constexpr int kTextLast = 77;
constexpr int kTextWidth = kTextLast - kTextColumn + 1;
constexpr int kTitleRow = 6;
constexpr int kAuthorRow = 7;
// The list of entries, scrolled in rows kListTop to kListTop + kListRows - 1.
constexpr int kListTop = 9;
constexpr int kListRows = 13;
constexpr int kKeysRow = 23;

enum class LineKind { kTitle, kAuthor, kEntry, kHeading, kWithoutEntry };

struct SheetLine {
  LineKind kind;
  int number = 0;  // of an entry
  Slot slot;       // the entry, or the first square and direction of a clue without one
};

// The title, the author, the entries in number order (across, then down),
// and the clues without an entry under their heading.
std::vector<SheetLine> SheetLines() {
  std::vector<SheetLine> lines = {{LineKind::kTitle, 0, {}}, {LineKind::kAuthor, 0, {}}};
  const BoardShape shape = ShapeOfGrid(grid);
  for (const NumberedSlot& entry : NumberSlots(shape)) {
    lines.push_back({LineKind::kEntry, entry.number, entry.slot});
  }
  const std::vector<Clue> without = CluesWithoutEntry(grid.text, shape);
  if (!without.empty()) lines.push_back({LineKind::kHeading, 0, {}});
  for (const Clue& clue : without) {
    lines.push_back({LineKind::kWithoutEntry, 0, Slot{clue.first, clue.direction, 0}});
  }
  return lines;
}

bool Choosable(const SheetLine& line) {
  return line.kind != LineKind::kHeading;
}

std::string TextOf(const SheetLine& line) {
  if (line.kind == LineKind::kTitle) return grid.text.title;
  if (line.kind == LineKind::kAuthor) return grid.text.author;
  const Clue* clue = ClueOf(grid.text, line.slot.first, line.slot.direction);
  return clue ? clue->text : "";
}

void SetTextOf(const SheetLine& line, const std::string& text) {
  if (line.kind == LineKind::kTitle) {
    grid.text.title = CleanText(text);
  } else if (line.kind == LineKind::kAuthor) {
    grid.text.author = CleanText(text);
  } else {
    SetClue(grid.text, line.slot.first, line.slot.direction, text);
  }
}

// The entry's letters as they stand: a square's only letter, or '.'.
std::string LettersOf(const Slot& slot) {
  std::string letters;
  for (const Square& s : slot.Squares()) {
    const uint8_t value = grid.squareValue[s.x][s.y];
    letters += value >= 'A' && value <= 'Z' ? static_cast<char>(value) : '.';
  }
  return letters;
}

const char* DirectionName(Direction direction) {
  return direction == Direction::Down ? "Down" : "Across";
}

// What stands before the text: "Title", "Author", or "12 Across CAT...... (9)".
std::string NameOf(const SheetLine& line) {
  char name[kTextColumn - kNameColumn + 1];
  switch (line.kind) {
    case LineKind::kTitle:
      return "Title";
    case LineKind::kAuthor:
      return "Author";
    case LineKind::kHeading:
      return "Clues without an entry";
    case LineKind::kEntry:
      std::snprintf(name, sizeof name, "%2d %-6s %-9s (%d)", line.number,
                    DirectionName(line.slot.direction), LettersOf(line.slot).c_str(),
                    line.slot.length);
      return name;
    case LineKind::kWithoutEntry:
      std::snprintf(name, sizeof name, "   %-6s at %d %d", DirectionName(line.slot.direction),
                    line.slot.first.x, line.slot.first.y);
      return name;
  }
  return "";
}

// The text as it fits its field: cut with "..." when it is longer.
std::string FittedText(const std::string& text) {
  std::string shown = ScreenText(text);
  if (shown.size() > static_cast<size_t>(kTextWidth))
    shown = shown.substr(0, kTextWidth - 3) + "...";
  return shown;
}

class ClueSheet {
 public:
  ClueSheet() : lines_(SheetLines()) {
    chosen_ = lines_.size() > 2 ? 2 : 0;  // the first across entry
  }

  void Run() {
    DrawAll();
    for (;;) {
      GetKey();
      if (kit.lastKey == kEscape || kit.lastScan == kScanF3) return;
      if (kit.lastKey == kReturn) {
        EditChosen();
      } else if (kit.lastKey == 0) {
        Move(kit.lastScan);
      }
    }
  }

 private:
  void DrawAll() {
    FillBox(kSheetLeft, kSheetTop, kSheetRight, kSheetBottom, secondColour, true);
    DrawLines();
    DrawKeys(false);
  }

  // The row the line stands on, or 0 when it is scrolled out of view.
  int RowOf(size_t index) const {
    if (index == 0) return kTitleRow;
    if (index == 1) return kAuthorRow;
    if (index < top_ || index >= top_ + kListRows) return 0;
    return kListTop + static_cast<int>(index - top_);
  }

  void DrawLines() {
    FillBox(kSheetLeft, kTitleRow, kSheetRight, kListTop + kListRows - 1, secondColour, true);
    for (size_t k = 0; k < lines_.size(); ++k) DrawLine(k);
  }

  void DrawLine(size_t index) {
    const int row = RowOf(index);
    if (row == 0) return;
    const SheetLine& line = lines_[index];
    const int pair = index == chosen_ ? keyColour : secondColour;
    FillBox(kLineColumn, row, kTextLast + 1, row, pair, false);
    WriteAt(kNameColumn, row, NameOf(line));
    if (line.kind != LineKind::kHeading) WriteAt(kTextColumn, row, FittedText(TextOf(line)));
    RestoreStartAttr();
  }

  void DrawKeys(bool editing) {
    FillBox(kSheetLeft, kKeysRow, kSheetRight, kKeysRow, secondColour, false);
    WriteAt(13, kKeysRow, editing ? "Keep the text" : "Write the text");
    WriteAt(36, kKeysRow, editing ? "Drop the edit" : "Back to the board");
    if (!editing) WriteAt(61, kKeysRow, "Choose");
    KeyLabelAt(5, kKeysRow, " Enter ");
    KeyLabelAt(30, kKeysRow, " Esc ");
    if (!editing) KeyLabelAt(55, kKeysRow, " \x18 \x19 ");
    RestoreStartAttr();
  }

  // Up/Down a line, PageUp/PageDown a screen of the list, Home/End its first
  // and last entry; a heading is stepped over.
  void Move(uint8_t scan) {
    const size_t last = lines_.size() - 1;
    size_t next = 0;
    switch (scan) {
      case kScanUp:
        next = chosen_ == 0 ? 0 : chosen_ - 1;
        if (!Choosable(lines_[next])) --next;
        break;
      case kScanDown:
        next = std::min(chosen_ + 1, last);
        if (!Choosable(lines_[next])) ++next;
        break;
      case kScanPageUp:
        next = chosen_ <= 2 + kListRows ? std::min<size_t>(2, last) : chosen_ - kListRows;
        break;
      case kScanPageDown:
        next = std::min(chosen_ + kListRows, last);
        break;
      case kScanHome:
        next = std::min<size_t>(2, last);
        break;
      case kScanEnd:
        next = last;
        break;
      default:
        return;
    }
    if (!Choosable(lines_[next])) next = next + 1 <= last ? next + 1 : next - 1;
    Choose(next);
  }

  void Choose(size_t index) {
    const size_t before = chosen_;
    chosen_ = index;
    if (index >= 2 && index < top_) {
      top_ = index;
    } else if (index >= top_ + kListRows) {
      top_ = index - kListRows + 1;
    }
    if (top_ < 2) top_ = 2;
    if (RowOf(before) == 0 || top_ != lastTop_) {
      lastTop_ = top_;
      DrawLines();
      return;
    }
    DrawLine(before);
    DrawLine(chosen_);
  }

  // The line editor on the chosen line's text. What is typed is in
  // grid.text at every key; Esc puts back the text as it was.
  void EditChosen() {
    const SheetLine& line = lines_[chosen_];
    const int row = RowOf(chosen_);
    const std::string before = TextOf(line);
    LineEditor editor(before, kLongestClueText);
    DrawKeys(true);
    for (;;) {
      editor.Draw(kTextColumn, row, kTextWidth, firstColour, keyColour);
      GetKey();
      const LineEditor::Outcome outcome = editor.TakeKey();
      if (outcome == LineEditor::Outcome::kDropped) {
        SetTextOf(line, before);
        break;
      }
      SetTextOf(line, editor.Text());
      if (outcome == LineEditor::Outcome::kKept) break;
    }
    DrawLine(chosen_);
    DrawKeys(false);
  }

  std::vector<SheetLine> lines_;
  size_t chosen_ = 0;
  size_t top_ = 2;  // the first line of the list in view
  size_t lastTop_ = 2;
};

// The editor's screen as it was before the sheet.
void DrawEditorScreen() {
  StartTitledScreen();
  DrawBoardFrame();
  ClearEditorPanels();
  DrawKeyLegend();
  DrawCursorMarks();
  DrawAllSquares();
}

}  // namespace

void RunClueSheet() {
  ClueSheet().Run();
  DrawEditorScreen();
}

}  // namespace tav
