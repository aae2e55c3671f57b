#include "editor/why_no_fill.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid_board/grid_board.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "settings/settings.h"
#include "solver/explain.h"

namespace tav {

namespace {

constexpr Hundredths kExplainLimit = std::chrono::seconds(10);
// The explanation takes all four rows of the message panel.
constexpr int kTextColumn = MessageColumn();
constexpr int kLastColumn = kMessagePanel.right - 1;  // the last stays blank before the legend
constexpr int kFirstRow = kMessagePanel.top;
constexpr int kLastRow = kMessagePanel.bottom;
constexpr std::string_view kPressAnyKey = "press any key";

// Stopped by the time limit or a key (taken).
Explanation Explain(const BoardValue& given) {
  SetPair(secondColour);
  WriteAt(kTextColumn, kLastRow, "Looking for the slots in conflict ...");
  RestoreStartAttr();
  const TimeOfDay start = Con().Now();
  bool keyPressed = false;
  ExplainOptions options;
  options.stop = [&] {
    const Hundredths elapsed = ElapsedSince(start);
    keyPressed = keyPressed || Con().KeyWaiting();
    return keyPressed || elapsed >= kExplainLimit;
  };
  Explanation found = ExplainNoFill(given, StoredWords(), options);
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

void PaintSlots(const std::vector<Slot>& slots) {
  for (const Slot& slot : slots) {
    for (const Square s : slot.Squares()) PaintConflictSquare(s.x, s.y);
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

// One page of slot names: rows 23 and 24 of the message panel.
struct NamePage {
  std::string first;
  std::string second;
};

constexpr size_t kNameWidth = static_cast<size_t>(kLastColumn - kTextColumn) + 1;

// The names as pages, as many on each as fit, row 24 leaving room for
// `trailer` and two blanks before it.
std::vector<NamePage> PagesOf(const std::vector<std::string>& names, size_t trailer) {
  const size_t secondRoom = kNameWidth - trailer - 2;
  std::vector<NamePage> pages;
  for (size_t i = 0; i < names.size();) {
    NamePage& page = pages.emplace_back();
    AddNames(names, i, page.first, kNameWidth);
    if (page.first.empty()) page.first = names[i++];  // a name wider than a row
    AddNames(names, i, page.second, secondRoom);
  }
  return pages;
}

// "PgUp/PgDn 2/5": the page shown, and the keys that turn it.
std::string PageTrailer(size_t page, size_t pages) {
  return "PgUp/PgDn " + std::to_string(page + 1) + "/" + std::to_string(pages);
}

void WriteNamePage(const NamePage& page, const std::string& trailer) {
  FillBox(kMessagePanel.left, MessageRow(2), kMessagePanel.right, kLastRow, secondColour, false);
  WriteAt(kTextColumn, MessageRow(2), page.first);
  WriteAt(kTextColumn, kLastRow, page.second);
  WriteAt(kLastColumn - static_cast<int>(trailer.size()) + 1, kLastRow, trailer);
  RestoreStartAttr();
}

// +1 for a key that turns to the next page, -1 the one before, 0 any other.
int PageStep() {
  if (kit.lastKey != 0) return 0;
  switch (kit.lastScan) {
    case kScanPageDown:
    case kScanDown:
    case kScanRight:
      return 1;
    case kScanPageUp:
    case kScanUp:
    case kScanLeft:
      return -1;
    default:
      return 0;
  }
}

// The names of the slots on rows 23 and 24, with "press any key" when they
// fit there; else a page at a time, turned with PgDn and PgUp (or the
// arrows), until a key that turns no page, which is taken.
void ShowSlotNames(const std::vector<Slot>& slots) {
  std::vector<std::string> names;
  for (const Slot& s : slots) {
    names.push_back(SlotName(s.first.x, s.first.y, s.direction == Direction::Down, s.length) + ",");
  }
  names.back().pop_back();
  std::vector<NamePage> pages = PagesOf(names, kPressAnyKey.size());
  if (pages.size() == 1) {
    WriteNamePage(pages.front(), std::string(kPressAnyKey));
    GetKey();
    return;
  }
  // The trailer's width with the most pages it can show.
  pages = PagesOf(names, PageTrailer(names.size(), names.size()).size());
  size_t page = 0;
  for (;;) {
    WriteNamePage(pages[page], PageTrailer(page, pages.size()));
    GetKey();
    const int step = PageStep();
    if (step == 0) return;
    if ((step < 0 && page == 0) || (step > 0 && page + 1 == pages.size())) {
      WarningSignal();
      continue;
    }
    page = step > 0 ? page + 1 : page - 1;
  }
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
    FillBox(kMessagePanel.left, kLastRow, kMessagePanel.right, kLastRow, secondColour, false);
    WriteAt(kLastColumn - static_cast<int>(kPressAnyKey.size()) + 1, kLastRow, kPressAnyKey);
    RestoreStartAttr();
    GetKey();
    return;
  }
  PaintSlots(found.slots);
  OpenMessagePanel();
  WriteAt(kTextColumn, kFirstRow, "No filling of the grid is possible");
  WriteAt(kTextColumn, MessageRow(1), Heading(found));
  RestoreStartAttr();
  ShowSlotNames(found.slots);
}

}  // namespace tav
