/*
 * Drives the grid editor through its keys 4, 5 and 6 and compares the board, the screen and the
 * cursor afterwards. Keys and the steps that check their effect are all queued first; RunEditor
 * then plays them in order, running a step when it waits for a key. Keys 4 and 5 share one test
 * over tables of boards before and after, while key 6, which asks for a letter to strike out, has
 * fixtures of its own. The global grid carries the state between the steps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "solver/slots.h"
#include "support/case_names.h"

namespace tav::grid_test {
namespace {

// One board before and after some keys. The cursor x and y count from 1, and down gives the typing
// direction, which decides whether key 4 takes the row or the column slot. In the pictures a small
// letter is a fixed square, 0 a square with no letter left, a dot a free one and # a black one.
struct CommandCase {
  const char* name;
  BoardPicture before;
  int x, y;
  bool down;
  const char* keys;
  BoardPicture after;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardCommandTest : public GridEditorTest,
                         public ::testing::WithParamInterface<CommandCase> {};

TEST_P(BoardCommandTest, BoardAfterTheKeys) {
  const CommandCase& c = GetParam();
  LayBoard(c.before);
  grid.cursorX = static_cast<uint8_t>(c.x);
  grid.cursorY = static_cast<uint8_t>(c.y);
  grid.downwards = c.down;
  console->Type(c.keys);
  // Runs once the editor has used up all the typed keys and waits for another, so a case with two
  // keys is checked after the second.
  Then([&] {
    EXPECT_EQ(GridPicture(), c.after);
    BoardPicture shown = c.after;
    // The screen shows a fixed letter as a capital too, so the expected picture loses that
    // difference here; the check on GridPicture above is the one that sees the mark.
    for (std::string& row : shown) {
      for (char& ch : row) ch = UpperCase(ch);
    }
    EXPECT_EQ(ScreenPicture(*console), shown);
    EXPECT_EQ(console->BellCount(), 0);
    // ComputeSlotLengths writes its result into grid itself, so the lengths the command left are
    // copied first. If the command had left them out of date, the fresh measure would differ from
    // the copy.
    const Grid measured = grid;
    ComputeSlotLengths();
    EXPECT_EQ(measured.acrossLength, grid.acrossLength) << "slots measured again";
    EXPECT_EQ(measured.downLength, grid.downLength);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// clang-format off
const CommandCase kReinitialiseSlotCases[] = {
    {"AcrossFromTheBlackSquareToTheEdge",
     {"ABCDEFGHI",
      "ABCDEFGHI",
      "ABCD#FGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}, 7, 3, kAcross, "4",
     {"ABCDEFGHI",
      "ABCDEFGHI",
      "ABCD#....",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}},
    {"DownFromTheEdgeToTheBlackSquare",
     {"ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCD#FGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}, 5, 2, kDown, "4",
     {"ABCD.FGHI",
      "ABCD.FGHI",
      "ABCD.FGHI",
      "ABCD#FGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}},
    {"OneSquareBetweenTwoBlackSquares",
     {"ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "AB#D#FGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}, 4, 5, kAcross, "4",
     {"ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "AB#.#FGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}},
    {"FixedSquaresLoseTheirMark",
     {"abcdefghi",
      "abcdefghi",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}, 9, 1, kAcross, "4",
     {".........",
      "abcdefghi",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI",
      "ABCDEFGHI"}},
    {"WholeColumnOfEmptySquares",
     {"A0.......",
      ".0.......",
      ".0.......",
      ".0.......",
      ".0.......",
      ".0.......",
      ".0.......",
      ".0.......",
      ".0......."}, 2, 9, kDown, "4",
     {"A........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "........."}},
};

// Key 5 fixes the letters of slots of two or more squares that are completely filled, across or
// down, and frees all the other white squares, those marked 0 included. In the first case
// ABCDEFGHI fills row 1 and becomes small letters, while J, K, L, M and Z stand in unfinished
// slots and go. Black squares stay, the cursor position plays no part, and a second press changes
// nothing because fixed letters still fill their slots.
const CommandCase kSaveInputWordsCases[] = {
    {"OnlyTheCompleteRowIsKept",
     {"ABCDEFGHI",
      "J#K......",
      ".#...0...",
      ".........",
      "....LM...",
      ".........",
      ".......#.",
      ".........",
      "Z........"}, 5, 5, kAcross, "5",
     {"abcdefghi",
      ".#.......",
      ".#.......",
      ".........",
      ".........",
      ".........",
      ".......#.",
      ".........",
      "........."}},
    {"PressedTwiceAsOnce",
     {"ABCDEFGHI",
      "J#K......",
      ".#...0...",
      ".........",
      "....LM...",
      ".........",
      ".......#.",
      ".........",
      "Z........"}, 5, 5, kAcross, "55",
     {"abcdefghi",
      ".#.......",
      ".#.......",
      ".........",
      ".........",
      ".........",
      ".......#.",
      ".........",
      "........."}},
    {"TwoLetterSlotWithTheCursorOnABlackSquare",
     {".........",
      ".........",
      ".........",
      ".........",
      "#AB#.....",
      ".........",
      ".........",
      ".........",
      "........."}, 4, 5, kAcross, "5",
     {".........",
      ".........",
      ".........",
      ".........",
      "#ab#.....",
      ".........",
      ".........",
      ".........",
      "........."}},
    {"DownWordCrossingIncompleteRows",
     {"XY......A",
      "........B",
      "........C",
      "........D",
      "...Q....E",
      "........F",
      "........G",
      "........H",
      "........I"}, 1, 1, kDown, "5",
     {"........a",
      "........b",
      "........c",
      "........d",
      "........e",
      "........f",
      "........g",
      "........h",
      "........i"}},
    {"LettersOfOneSquareSlotsAreLost",
     {".........",
      ".........",
      ".........",
      "....#....",
      "...#P#...",
      "....#....",
      ".........",
      ".........",
      "QR......."}, 1, 1, kAcross, "5",
     {".........",
      ".........",
      ".........",
      "....#....",
      "...#.#...",
      "....#....",
      ".........",
      ".........",
      "........."}},
    {"EmptyBoardFixesNothing",
     {".........",
      ".0.......",
      ".........",
      "...#.....",
      ".........",
      ".....0...",
      ".........",
      ".........",
      "........0"}, 1, 1, kAcross, "5",
     {".........",
      ".........",
      ".........",
      "...#.....",
      ".........",
      ".........",
      ".........",
      ".........",
      "........."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(KeyFour, BoardCommandTest, ::testing::ValuesIn(kReinitialiseSlotCases),
                         test::ByName());
// The same test body serves both keys. GoogleTest needs a different prefix for each set of cases,
// and the prefix tells in a failure which key was at work.
INSTANTIATE_TEST_SUITE_P(KeyFive, BoardCommandTest, ::testing::ValuesIn(kSaveInputWordsCases),
                         test::ByName());

class RemoveOneLetterTest : public GridEditorTest {
 protected:
  // Square (4, 2) with the candidates E and S.
  void SetUp() override {
    GridEditorTest::SetUp();
    LayBoard(kOpenBoard);
    // Clears all the letters of the square before two are put back. The value is set by hand to
    // the count, 2, since nothing here computes it from the candidates.
    grid.candidate[4][2] = {};
    grid.candidate[4][2]['E'] = grid.candidate[4][2]['S'] = true;
    grid.squareValue[4][2] = 2;
    grid.cursorX = 4;
    grid.cursorY = 2;
  }

  // The prompt is 37 columns wide: its first row runs from column 8 to 44, and the second is one
  // blank, a band of 35 and one blank.
  void ExpectPromptShown() const {
    EXPECT_TRUE(CellsAre(*console, 8, 22, " Press the letter you want to remove ", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 8, 23, " ", PairAttr(2)));
    std::string band(35, ' ');
    // Band positions are screen columns less 9, where the band starts, so E is at 8 and S at 22.
    // The two are 14 columns apart, as they are 14 letters apart in the alphabet: a letter keeps
    // its own place and the removed ones leave gaps.
    band[17 - 9] = 'E';
    band[31 - 9] = 'S';
    EXPECT_TRUE(CellsAre(*console, 9, 23, band, PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 44, 23, " ", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 50, 23, " 9 ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 53, 23, " Come back to the menu", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 50, 6, std::string(29, ' '),
                         Attr::Of(kit.startAttr.fg, settings.paper[secondColour])))
        << "legend cleared";
  }

  // Checks that the prompt has left no trace: the four message rows are blank from column 3 to 49,
  // and the key legend, which the prompt had cleared, is drawn again.
  void ExpectPanelsBack() const {
    const Attr blank = Attr::Of(kit.startAttr.fg, settings.paper[secondColour]);
    for (int row = 21; row <= 24; ++row) {
      EXPECT_TRUE(CellsAre(*console, 3, row, std::string(47, ' '), blank));
    }
    EXPECT_TRUE(KeyLegendShown(*console));
  }
};

TEST_F(RemoveOneLetterTest, PressingACandidateRemovesIt) {
  console->Press('6');
  Then([&] {
    ExpectPromptShown();
    console->Type("a3");  // not candidates: ignored
    PressExtended(kScanF10);
  });
  // Reached only when the three keys above have been used up. The prompt still being there shows
  // that neither a wrong letter, a digit nor an extended key ends it.
  Then([&] {
    ExpectPromptShown();
    // A small s removes the candidate S, so the case of the key does not matter.
    console->Press('s');
  });
  Then([&] {
    // Row 2 is at index 1. With S gone a single candidate is left, so the square now reads as the
    // plain letter E.
    EXPECT_EQ(GridPicture()[1], "...E.....");
    EXPECT_EQ(SquareText(4, 2), " E ");
    EXPECT_EQ(grid.cursorX, 4) << "the s was not typed as well";
    ExpectPanelsBack();
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

class RemoveOneLetterDeclinedTest : public RemoveOneLetterTest,
                                    public ::testing::WithParamInterface<uint8_t> {};

TEST_P(RemoveOneLetterDeclinedTest, NineOrEscLeavesTheSquareAndStaysInTheEditor) {
  console->Press('6');
  Then([&] {
    ExpectPromptShown();
    console->Press(GetParam());
  });
  // This step runs only if the editor asks for another key after the 9 or Esc, which is how the
  // test knows that the key closed the prompt and not the editor.
  Then([&] {
    EXPECT_TRUE(grid.candidate[4][2]['E']);
    EXPECT_TRUE(grid.candidate[4][2]['S']);
    EXPECT_EQ(grid.squareValue[4][2], 2);
    ExpectPanelsBack();
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

INSTANTIATE_TEST_SUITE_P(NineAndEsc, RemoveOneLetterDeclinedTest, ::testing::Values('9', kEsc));

class NothingToRemoveTest : public GridEditorTest, public ::testing::WithParamInterface<char> {};

TEST_P(NothingToRemoveTest, EndsAtOnceAndTheNextKeyIsACommand) {
  BoardPicture board = kOpenBoard;
  // The picture counts from 0 and the grid from 1, so row 1, position 3 here is the square (4, 2)
  // under the cursor below.
  board[1][3] = GetParam();  // one letter, or none
  LayBoard(board);
  grid.cursorX = 4;
  grid.cursorY = 2;
  // Both keys are queued together. Had 6 opened the prompt, it would have swallowed the Q as a
  // letter that is no candidate; instead the Q lands in the square and moves the cursor on to 5.
  console->Type("6Q");
  Then([&] {
    EXPECT_EQ(GridPicture()[1], "...Q.....");
    EXPECT_EQ(grid.cursorX, 5);
    EXPECT_TRUE(KeyLegendShown(*console));
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// A is a square with one letter and 0 a square with none, the two ways of having no choice to
// offer.
INSTANTIATE_TEST_SUITE_P(LetterOrEmpty, NothingToRemoveTest, ::testing::Values('A', '0'));

}  // namespace
}  // namespace tav::grid_test
