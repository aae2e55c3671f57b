/*
 * Drives the grid editor through its keyboard and screen alone, so that tests can judge it by what
 * a user would see. Set-up fills the global word store with made-up words; a test then queues keys
 * and script steps and hands control to the editor, whose loop consumes them. Inside those steps
 * the screen helpers read the console's cells back, either as a board picture or as an assertion
 * result that names the first wrong cell. The store, the settings and the grid are globals shared
 * with the editor, so they must be set before it runs.
 */
#include "editor/grid_test_support.h"

#include <cstdio>

#include "console/cp437.h"
#include "console/memory_console.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/key_script.h"
#include "words/word_store.h"

namespace tav::grid_test {

namespace {

// The word of `length` letters numbered `index` from 0 in counting order.
std::string NumberedWord(int length, int index) {
  std::string word(static_cast<size_t>(length), 'A');
  // Writes the index in base 26 from the last letter back: length 3, index 27 gives B, then B, and
  // leaves the leading A, so "ABB". An index of 26^length or more loses its top digits and repeats
  // an earlier word.
  for (int k = length - 1; k >= 0 && index > 0; --k, index /= 26) {
    word[static_cast<size_t>(k)] = static_cast<char>('A' + index % 26);
  }
  return word;
}

}  // namespace

void FillWordStore(const std::array<int, 10>& counts) {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    // Words are stored from position 1 while their numbering starts at 0, hence the `i - 1` below.
    // They come out in alphabetical order without repeats as long as the count stays within
    // 26^length, 676 for two letters.
    for (int i = 1; i <= counts[length]; ++i) {
      wordStore.lists[length].Set(i, NumberedWord(length, i - 1));
    }
    wordStore.wordCount[length] = static_cast<int16_t>(counts[length]);
  }
}

BoardPicture ScreenPicture(const MemoryConsole& console) {
  BoardPicture picture;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      const Cell left = console.CellAt(SquareColumn(x), SquareRow(y));
      const Cell middle = console.CellAt(SquareColumn(x) + 1, SquareRow(y));
      // Drops the brightness bit, so ink 12 and ink 4 both compare as 4.
      const int ink = middle.attr.fg & 7;
      char symbol = '?';
      // Black is tested first because a full block also stands for open squares; here the whole
      // ink must match, brightness included.
      if ((middle.ch == ' ' && middle.attr.bg == settings.paper[blackSquareColour]) ||
          (middle.ch == kFullBlock && middle.attr.fg == settings.ink[blackSquareColour])) {
        symbol = '#';
      } else if (middle.ch >= 'A' && middle.ch <= 'Z' && left.ch == ' ') {
        // A letter with anything but a space to its left is not taken as a letter square and ends
        // up as '?'.
        symbol = static_cast<char>(middle.ch);
      } else if (middle.ch == kFullBlock && ink == settings.ink[manyLettersColour]) {
        symbol = '.';
      } else if (middle.ch == kFullBlock && ink == settings.ink[emptySquareColour]) {
        symbol = '0';
      }
      picture[y - 1] += symbol;
    }
  }
  return picture;
}

bool SameGrid(const Grid& a, const Grid& b) {
  // The grid's text, such as its title and clues, is not compared.
  return a.blackSquare == b.blackSquare && a.squareValue == b.squareValue &&
         a.candidate == b.candidate && a.previousCandidate == b.previousCandidate &&
         a.acrossSupport == b.acrossSupport && a.downSupport == b.downSupport &&
         a.fixedLetter == b.fixedLetter && a.acrossLength == b.acrossLength &&
         a.downLength == b.downLength && a.cursorX == b.cursorX && a.cursorY == b.cursorY &&
         a.downwards == b.downwards && a.gridInProgress == b.gridInProgress &&
         a.deadSquare == b.deadSquare;
}

::testing::AssertionResult CursorMarksAre(const MemoryConsole& console, int x, int y, bool down) {
  const Attr blank = Attr::Of(kit.startAttr.fg, settings.paper[firstColour]);
  const Attr mark = Attr::Of(settings.paper[keyColour], settings.paper[firstColour]);
  const int markColumn = SquareColumn(x);
  const int markRow = SquareRow(y);
  for (int row = 5; row <= 20; ++row) {
    const bool band = row <= 6 || row >= 19;
    for (int col = 3; col <= 49; ++col) {
      const bool side = col <= 7 || col >= 45;
      // Skips the board itself, rows 7 to 18 and columns 8 to 44, leaving a frame two rows high
      // and five columns wide.
      if (!band && !side) continue;
      Cell expected{' ', blank};
      if (band && col >= markColumn && col <= markColumn + 2) {
        const bool centre = col == markColumn + 1;
        // Above and below the board the mark is solid when typing down and a thin line through the
        // middle column when typing across; at the sides it is the other way round.
        expected = Cell{static_cast<uint8_t>(down     ? kFullBlock
                                             : centre ? kThinVertical
                                                      : ' '),
                        mark};
      } else if (side && row == markRow) {
        expected = Cell{static_cast<uint8_t>(down ? kThinHorizontal : kFullBlock), mark};
      }
      const Cell found = console.CellAt(col, row);
      if (!(found == expected)) {
        return ::testing::AssertionFailure()
               << "marks of square (" << x << ", " << y << ") " << (down ? "down" : "across")
               << ": at column " << col << ", row " << row << " found " << test::DescribeCell(found)
               << ", expected " << test::DescribeCell(expected) << "\n"
               << console.Dump();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KeyLegendShown(const MemoryConsole& console) {
  struct Entry {
    int col, row;
    const char* text;
    int pair;
  };
  // The spaces inside a text are checked too, but gaps between entries are not: " 1 " covers
  // columns 51 to 53 and its label starts at 56.
  static const Entry kLegend[] = {
      {51, 6, " 1 ", keyColour},
      {56, 6, "Switch  down / across", secondColour},
      {51, 7, " 2 ", keyColour},
      {56, 7, "Switch  black squares", secondColour},
      {51, 8, " 3 ", keyColour},
      {56, 8, "See words if possible", secondColour},
      {51, 9, " 4 ", keyColour},
      {56, 9, "Re-initialize squares", secondColour},
      {51, 10, " 5 ", keyColour},
      {56, 10, "Save  the input words", secondColour},
      {56, 11, "(and re-initializat\xF8)", secondColour},
      {51, 12, " 6 ", keyColour},
      {56, 12, "Remove   one   letter", secondColour},
      {51, 13, " 8 ", keyColour},
      {56, 13, "Fill the free squares", secondColour},
      {51, 14, "F10", keyColour},
      {51, 15, " F2 ", keyColour},
      {56, 14, "Run the creation test", secondColour},
      {56, 15, "Keep the grid on disk", secondColour},
      {51, 16, "To move, use the 4 arrowed", secondColour},
      {51, 17, "keys :", secondColour},
      {51, 18, " Up ", keyColour},
      {58, 18, "Down", keyColour},
      {65, 18, "Left", keyColour},
      {72, 18, "Right", keyColour},
      {51, 20, "Choose one letter :", secondColour},
      {51, 21, " F3 ", keyColour},
      {56, 21, "Write  the  clues", secondColour},
      {71, 20, " A..Z ", keyColour},
      {51, 22, " 7 ", keyColour},
      {56, 22, "Give  up   the   grid", secondColour},
      {51, 23, " 9 ", keyColour},
      {56, 23, "Come back  main  menu", secondColour},
  };
  for (const Entry& entry : kLegend) {
    auto result = CellsAre(console, entry.col, entry.row, entry.text, PairAttr(entry.pair));
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

void GridEditorTest::SetUp() {
  ProgramTest::SetUp();
  // Runs after the base set-up so that these values have the last word; a test may still replace
  // the store before it starts the editor.
  FillWordStore(kMinimumWordCount);
  // Tests count warnings by the bell, so it has to be on.
  settings.warningBell() = 1;
  settings.warningFlash() = 0;
}

bool GridEditorTest::RunEditor(EditorForm form) {
  const bool returned = test::RunsToEnd([form] { RunGridEditor(form); });
  // An expectation rather than an assertion, so the caller still gets the result.
  EXPECT_TRUE(AllStepsTaken()) << "the editor returned before the script's end\n"
                               << console->Dump();
  return returned;
}

void GridEditorTest::PressExtended(uint8_t scan, int times) {
  for (int i = 0; i < times; ++i) console->PressExtended(scan);
}

void GridEditorTest::QueueMove(int fromX, int fromY, int x, int y) {
  // Equal coordinates pick Left or Up with a count of 0, which queues nothing. From (5, 3) to (2,
  // 3) this gives three Lefts and no vertical key.
  PressExtended(x > fromX ? kScanRight : kScanLeft, x > fromX ? x - fromX : fromX - x);
  PressExtended(y > fromY ? kScanDown : kScanUp, y > fromY ? y - fromY : fromY - y);
}

std::string GridEditorTest::SquareText(int x, int y) const {
  return console->TextAt(SquareColumn(x), SquareRow(y), 3);
}

}  // namespace tav::grid_test
