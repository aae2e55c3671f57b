/*
 * Checks how the board is put on the screen: the squares, the frame around them, the marks that
 * point to the cursor and the legend of keys. Each test sets the grid and the colours it needs,
 * calls the drawing function directly without running the editor, and compares characters and
 * colours cell by cell. Cells next to the drawing are checked as well, so painting too far is
 * noticed. Every test also expects the console's current colours to be the starting ones again
 * afterwards.
 */
#include "editor/board_display.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/cp437.h"
#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/case_names.h"

namespace tav::grid_test {
namespace {

// A palette in which every colour the board uses can be told apart.
constexpr int kStartFg = 15, kStartBg = 1;
// Among the inks no number occurs twice, nor among the papers, so a wrong choice of either shows.
// The same number may still be an ink in one place and a paper in another, as 3 is in kPaper6 and
// kInk9.
constexpr int kPaper5 = 7, kInk5 = 1;   // one letter
constexpr int kPaper6 = 3, kInk6 = 12;  // black square
constexpr int kInk7 = 2;                // many letters
constexpr int kPaper8 = 4, kInk8 = 5;   // middle
constexpr int kPaper9 = 6, kInk9 = 3;   // few
constexpr int kInk10 = 6;               // empty square
// Added to an ink from 0 to 7, this gives its bright form from 8 to 15. The inks it is added to,
// those of the white squares, are all below 8.
constexpr int kBright = 8;

class BoardDisplayTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The new console starts in the test's own colours, which are also the ones expected of
    // untouched cells and of squares drawn in full blocks.
    UseNewConsole(Attr::Of(kStartFg, kStartBg));
    settings.paper[oneLetterColour] = kPaper5;
    settings.ink[oneLetterColour] = kInk5;
    settings.paper[blackSquareColour] = kPaper6;
    settings.ink[blackSquareColour] = kInk6;
    settings.ink[manyLettersColour] = kInk7;
    settings.paper[middleLettersColour] = kPaper8;
    settings.ink[middleLettersColour] = kInk8;
    settings.paper[fewLettersColour] = kPaper9;
    settings.ink[fewLettersColour] = kInk9;
    settings.ink[emptySquareColour] = kInk10;
  }
};

// In code page 437 these are the full block, which hides the paper behind it, and the light shade,
// which lets ink and paper both show.
const std::string kBlocks = "\xDB\xDB\xDB";
const std::string kShades = "\xB0\xB0\xB0";

// The value has two meanings in one number: from 0 to 26 it counts letters, and from 'A' (65) to
// 'Z' (90) it is the letter itself. The ranges do not meet, so no further flag is needed.
struct SquareCase {
  const char* name;
  bool black;
  int value;
  std::string chars;
  int fg, bg;  // away from the cursor; a white square under it is fg + 8
};

// GoogleTest finds this by the type of its argument and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const SquareCase& c, std::ostream* os) {
  *os << c.name;
}

// The counts stand on both sides of each change of look: 20 is in full blocks and 19 shaded, 15
// shaded and 14 in blocks, and so on down. A shaded band takes the ink of the band above and the
// paper of the one below, as 19 does with kInk7 on kPaper8. The black square holds a Q to show
// that its value is not drawn.
const SquareCase kSquareCases[] = {
    {"Black", true, 'Q', "   ", kStartFg, kPaper6},
    {"Empty", false, 0, kBlocks, kInk10, kStartBg},
    {"LetterQ", false, 'Q', " Q ", kInk5, kPaper5},
    {"LetterA", false, 'A', " A ", kInk5, kPaper5},
    {"LetterZ", false, 'Z', " Z ", kInk5, kPaper5},
    {"Letters26", false, 26, kBlocks, kInk7, kStartBg},
    {"Letters20", false, 20, kBlocks, kInk7, kStartBg},
    {"Letters19", false, 19, kShades, kInk7, kPaper8},
    {"Letters15", false, 15, kShades, kInk7, kPaper8},
    {"Letters14", false, 14, kBlocks, kInk8, kStartBg},
    {"Letters10", false, 10, kBlocks, kInk8, kStartBg},
    {"Letters9", false, 9, kShades, kInk8, kPaper9},
    {"Letters5", false, 5, kShades, kInk8, kPaper9},
    {"Letters4", false, 4, kBlocks, kInk9, kStartBg},
    {"Letters2", false, 2, kBlocks, kInk9, kStartBg},
};

class DrawSquareTest : public BoardDisplayTest, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(DrawSquareTest, ColoursAndCharactersAwayFromAndUnderTheCursor) {
  const SquareCase& c = GetParam();
  // Two opposite corners and one square inside. None of them is 5, 5, where the cursor is put when
  // it should be elsewhere.
  for (auto [x, y] : {std::pair{1, 1}, std::pair{9, 9}, std::pair{4, 7}}) {
    for (bool underCursor : {false, true}) {
      SCOPED_TRACE(testing::Message() << "square (" << x << ", " << y << ")"
                                      << (underCursor ? " under the cursor" : ""));
      // Without this, what the previous round drew could still be there when the neighbouring
      // cells are checked.
      console->Clear();
      grid.blackSquare[x][y] = c.black;
      grid.squareValue[x][y] = static_cast<uint8_t>(c.value);
      grid.cursorX = static_cast<uint8_t>(underCursor ? x : 5);
      grid.cursorY = static_cast<uint8_t>(underCursor ? y : 5);
      DrawSquare(x, y);

      std::string chars = c.chars;
      Attr colours = Attr::Of(c.fg, c.bg);
      // A black square is three blanks, so a brighter ink would not show on it; under the cursor
      // it turns into full blocks in its own ink. A white square keeps its characters and paper
      // and gets the bright ink, so a letter goes from 1 to 9.
      if (underCursor && c.black) {
        chars = kBlocks;
        colours = Attr::Of(kInk6, kStartBg);
      } else if (underCursor) {
        colours.fg = static_cast<int8_t>(c.fg + kBright);
      }
      EXPECT_TRUE(CellsAre(*console, SquareColumn(x), SquareRow(y), chars, colours));
      const Attr start = Attr::Of(kStartFg, kStartBg);
      EXPECT_TRUE(CellsAre(*console, SquareColumn(x) - 1, SquareRow(y), " ", start))
          << "left neighbour";
      EXPECT_TRUE(CellsAre(*console, SquareColumn(x) + 3, SquareRow(y), " ", start))
          << "right neighbour";
      EXPECT_EQ(console->CurrentAttr(), start);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfSquare, DrawSquareTest, ::testing::ValuesIn(kSquareCases),
                         test::ByName());

TEST_F(BoardDisplayTest, FrameWithColumnNumbersAndRowLabels) {
  DrawBoardFrame();
  const Attr frame = PairAttr(gridOutlineColour);
  const Attr untouched = Attr::Of(kStartFg, kStartBg);
  const char* kLabels[] = {"     I ", "    II ", "   III ", "    IV ", "     V ",
                           "    VI ", "   VII ", "  VIII ", "    IX "};
  // The frame is 37 cells wide: 7 for the row label from column 8, 27 for nine squares of three
  // cells from column 15, and 3 for the right edge from column 42.
  EXPECT_TRUE(CellsAre(*console, 8, 7, std::string(37, ' '), frame));
  EXPECT_TRUE(CellsAre(*console, 8, 8, "        1  2  3  4  5  6  7  8  9    ", frame));
  for (int y = 1; y <= 9; ++y) {
    SCOPED_TRACE(testing::Message() << "row " << SquareRow(y));
    EXPECT_TRUE(CellsAre(*console, 8, SquareRow(y), kLabels[y - 1], frame));
    EXPECT_TRUE(CellsAre(*console, 15, SquareRow(y), std::string(27, ' '), untouched))
        << "the squares are not the frame's";
    EXPECT_TRUE(CellsAre(*console, 42, SquareRow(y), "   ", frame));
  }
  EXPECT_TRUE(CellsAre(*console, 8, 18, std::string(37, ' '), frame));
  // The frame covers columns 8 to 44 and rows 7 to 18. The cells one step outside it on all four
  // sides must keep the starting colours.
  for (int row = 6; row <= 19; ++row) {
    EXPECT_TRUE(CellsAre(*console, 7, row, " ", untouched));
    EXPECT_TRUE(CellsAre(*console, 45, row, " ", untouched));
  }
  EXPECT_TRUE(CellsAre(*console, 8, 6, std::string(37, ' '), untouched));
  EXPECT_TRUE(CellsAre(*console, 8, 19, std::string(37, ' '), untouched));
  EXPECT_EQ(console->CurrentAttr(), untouched);
}

struct MarksCase {
  int x, y;
  bool down;
  // These are written out and not computed with the program's own functions, so a shift in those
  // is noticed. Column 4 starts at 15 + 3 * 3 = 24, and row 6 is on screen row 8 + 6 = 14.
  int markColumn, sideRow;  // where the marks land on the screen
};

class CursorMarksTest : public BoardDisplayTest, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(CursorMarksTest, MarksAlongTheTypingDirectionAndNoOldMarks) {
  const MarksCase& c = GetParam();
  grid.cursorX = 5;
  grid.cursorY = 5;
  // The first drawing, at 5, 5 and in the other direction, leaves marks that the second must clear
  // away. In the case that stays at 5, 5 nothing but the direction changes.
  grid.downwards = !c.down;
  DrawCursorMarks();
  grid.cursorX = static_cast<uint8_t>(c.x);
  grid.cursorY = static_cast<uint8_t>(c.y);
  grid.downwards = c.down;
  DrawCursorMarks();

  EXPECT_TRUE(CursorMarksAre(*console, c.x, c.y, c.down));
  const Attr mark = Attr::Of(settings.paper[keyColour], settings.paper[firstColour]);
  // The thick marks lie along the typing direction and the thin lines across it. Typing down gives
  // full blocks above and below the board with horizontal lines at its sides; typing across gives
  // full blocks at the sides and a vertical line above and below.
  const std::string column = c.down ? "\xDB\xDB\xDB" : " \xB3 ";
  const std::string side = c.down ? "\xC4\xC4\xC4\xC4\xC4" : "\xDB\xDB\xDB\xDB\xDB";
  // Rows 5 and 6 are just above the frame, 19 and 20 just below it. The side marks are five cells
  // wide, at columns 3 to 7 and 45 to 49, right against the frame.
  for (int row : {5, 6, 19, 20}) EXPECT_TRUE(CellsAre(*console, c.markColumn, row, column, mark));
  EXPECT_TRUE(CellsAre(*console, 3, c.sideRow, side, mark));
  EXPECT_TRUE(CellsAre(*console, 45, c.sideRow, side, mark));
  EXPECT_EQ(console->CurrentAttr(), Attr::Of(kStartFg, kStartBg));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CursorMarksTest,
    ::testing::Values(MarksCase{1, 1, kAcross, 15, 9}, MarksCase{1, 1, kDown, 15, 9},
                      MarksCase{9, 9, kAcross, 39, 17}, MarksCase{9, 9, kDown, 39, 17},
                      MarksCase{5, 5, kDown, 27, 13}, MarksCase{4, 6, kAcross, 24, 14}));

TEST_F(BoardDisplayTest, KeyLegendTextsAndLabelsAtTheirPlaces) {
  // The panel is painted first so that the gaps between labels and texts have a known colour; the
  // legend must leave them as they are.
  FillBox(50, 5, 78, 24, secondColour, true);
  DrawKeyLegend();
  EXPECT_TRUE(KeyLegendShown(*console));
  const Attr panel = Attr::Of(kStartFg, settings.paper[secondColour]);
  EXPECT_TRUE(CellsAre(*console, 50, 19, std::string(29, ' '), panel)) << "rows between stay";
  // The texts are checked as a whole by the helper above; these look at the cells around them. On
  // row 15 that is column 50 before the label, 55 after it, and 77 and 78 up to the panel's edge.
  EXPECT_TRUE(CellsAre(*console, 50, 15, " ", panel)) << "before the label of F2";
  EXPECT_TRUE(CellsAre(*console, 55, 15, " ", panel)) << "between F2 and its text";
  EXPECT_TRUE(CellsAre(*console, 77, 15, "  ", panel)) << "after the text of F2";
  EXPECT_TRUE(CellsAre(*console, 54, 13, "  ", panel)) << "between key 8 and its text";
  EXPECT_TRUE(CellsAre(*console, 77, 13, "  ", panel)) << "after the text of key 8";
  EXPECT_TRUE(CellsAre(*console, 55, 6, " ", panel)) << "between a label and its text";
  EXPECT_EQ(console->CurrentAttr(), Attr::Of(kStartFg, kStartBg));
}

}  // namespace
}  // namespace tav::grid_test
