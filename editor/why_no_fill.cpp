#include "editor/why_no_fill.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "editor/board_display.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "solver/explain.h"
#include "solver/slots.h"

namespace tav {

namespace {

constexpr long kHundredthsPerDay = 24L * 3600 * 100;
constexpr long kExplainLimit = 10 * 100;  // hundredths
constexpr int kTextColumn = 8;
constexpr int kLastColumn = 48;  // column 49 stays blank before the legend
constexpr std::string_view kPressAnyKey = "press any key";

long Hundredths(const TimeOfDay& t) {
  return ((t.hours * 60L + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// The board with only the letters shown on it: a set of several letters,
// narrowed by an earlier test from every slot, would hide the reason.
BoardValue LettersShown(BoardValue board) {
  for (LetterMask& set : board.letters) {
    if (LetterCount(set) != 1) set = kAllLetters;
  }
  return board;
}

// Stopped by the time limit or a key (taken). Where the letters shown leave
// a fill, the sets struck by hand are the reason: the board as it is.
Explanation Explain(const BoardValue& given) {
  SetPair(secondColour);
  WriteAt(kTextColumn, 24, "Looking for the slots in conflict ...");
  RestoreStartAttr();
  const long start = Hundredths(Con().Now());
  bool keyPressed = false;
  ExplainOptions options;
  options.stop = [&] {
    const long elapsed = (Hundredths(Con().Now()) - start + kHundredthsPerDay) % kHundredthsPerDay;
    keyPressed = keyPressed || Con().KeyWaiting();
    return keyPressed || elapsed >= kExplainLimit;
  };
  Explanation found = ExplainNoFill(LettersShown(given), StoredWords(), options);
  if (found.outcome == ExplainOutcome::Fillable)
    found = ExplainNoFill(given, StoredWords(), options);
  if (keyPressed) GetKey();
  return found;
}

// The square as an empty one looks, its letter kept when it shows one.
void PaintConflictSquare(int x, int y) {
  Console& con = Con();
  con.MoveTo(SquareColumn(x), SquareRow(y));
  con.SetBackground(settings.paper[emptySquareColour]);
  con.SetTextColour(settings.ink[emptySquareColour]);
  const int value = grid.squareValue[x][y];
  if (value >= 'A' && value <= 'Z') {
    con.WriteChar(' ');
    con.WriteChar(static_cast<uint8_t>(value));
    con.WriteChar(' ');
  } else {
    for (int i = 0; i < 3; ++i) con.WriteChar(kFullBlock);
  }
  RestoreStartAttr();
}

void PaintSlots(const std::vector<SlotPlace>& slots) {
  for (const SlotPlace& slot : slots) {
    for (int k = 0; k < slot.length; ++k) {
      PaintConflictSquare(slot.down ? slot.x : slot.x + k, slot.down ? slot.y + k : slot.y);
    }
  }
}

// Adds names[i..] to `text` while they fit in `room` columns.
void AddNames(const std::vector<std::string>& names, size_t& i, std::string& text, size_t room) {
  for (; i < names.size(); ++i) {
    const size_t needed = text.size() + (text.empty() ? 0 : 1) + names[i].size();
    if (needed > room) return;
    if (!text.empty()) text += ' ';
    text += names[i];
  }
}

// The names on rows 23 and 24, as many as fit, row 24 ending with "press
// any key"; "..." where some are left out.
void WriteSlotNames(const std::vector<SlotPlace>& slots) {
  std::vector<std::string> names;
  for (const SlotPlace& s : slots) names.push_back(SlotName(s.x, s.y, s.down, s.length) + ",");
  names.back().pop_back();
  constexpr size_t kWidth = static_cast<size_t>(kLastColumn - kTextColumn) + 1;
  constexpr size_t kSecondRoom = kWidth - kPressAnyKey.size() - 2;
  constexpr std::string_view kMore = " ...";
  size_t i = 0;
  std::string first;
  AddNames(names, i, first, kWidth);
  const size_t afterFirst = i;
  std::string second;
  AddNames(names, i, second, kSecondRoom);
  if (i < names.size()) {
    // Not all fit: fewer, and "..." after them.
    i = afterFirst;
    second.clear();
    AddNames(names, i, second, kSecondRoom - kMore.size());
    second += second.empty() ? kMore.substr(1) : kMore;
  }
  SetPair(secondColour);
  WriteAt(kTextColumn, 23, first);
  WriteAt(kTextColumn, 24, second);
  WriteAt(kLastColumn - static_cast<int>(kPressAnyKey.size()) + 1, 24, kPressAnyKey);
  RestoreStartAttr();
}

std::string Heading(const Explanation& found) {
  if (!found.repeatedWord.empty()) return "needs the word " + found.repeatedWord + " twice:";
  return found.minimal ? "with these words, in these slots:"
                       : "with these words in these slots or fewer:";
}

}  // namespace

std::string SlotName(int x, int y, bool down, int length) {
  static const std::array<const char*, kBoardSize + 1> kRoman = {"",  "I",  "II",  "III",  "IV",
                                                                 "V", "VI", "VII", "VIII", "IX"};
  if (down) {
    return std::to_string(x) + " " + kRoman[y] + "-" + kRoman[y + length - 1] + " down";
  }
  return std::string(kRoman[y]) + " " + std::to_string(x) + "-" + std::to_string(x + length - 1) +
         " across";
}

void ShowWhyNoFill(const BoardValue& given) {
  const Explanation found = Explain(given);
  if (found.outcome != ExplainOutcome::Conflict || found.slots.empty()) {
    // Nothing to show (the search and the explanation disagree): the
    // message stays alone.
    FillBox(3, 24, 49, 24, secondColour, false);
    WriteAt(kLastColumn - static_cast<int>(kPressAnyKey.size()) + 1, 24, kPressAnyKey);
    RestoreStartAttr();
    GetKey();
    return;
  }
  PaintSlots(found.slots);
  FillBox(3, 21, 49, 24, secondColour, false);
  WriteAt(kTextColumn, 21, "No filling of the grid is possible");
  WriteAt(kTextColumn, 22, Heading(found));
  RestoreStartAttr();
  WriteSlotNames(found.slots);
  GetKey();
}

}  // namespace tav
