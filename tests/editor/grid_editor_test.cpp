/*
 * Plays scripts of keys against the grid editor on an in-memory console and checks the screen, the
 * bell count and the shared grid. A test lays a board or accepts a new layout, queues keys, and
 * gives Then the steps that look at the outcome of the keys before them; a step may queue keys for
 * the next step. RunEditor plays the script, so everything is queued before it. It is expected to
 * return true when the keys lead back to the main menu and false when the script ends with the
 * editor still running. Squares count from 1 as (x, y), while pictures are indexed from 0, row
 * first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/case_names.h"
#include "words/word_store.h"

namespace tav::grid_test {
namespace {

// A board with one black square, at (2, 2), and letters around it.
const BoardPicture kSmallBoard = {
    "A........",  //
    ".#.......",  //
    "..Q......",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "........Z",  //
};

// Colours of a cleared stretch of the panel. The foreground does not show on spaces, but CellsAre
// takes a whole Attr, so it has to be given too.
Attr PanelBlank() {
  return Attr::Of(kit.startAttr.fg, settings.paper[secondColour]);
}

// substr counts from 0 and screen columns from 1, so offset 9 is column 10. The question is 31
// characters long, and whatever follows it on row 23 is left out of the comparison.
void ExpectLayoutQuestion(const MemoryConsole& console) {
  EXPECT_EQ(console.RowText(23).substr(9, 31), "This display of black squares ?");
}

// The parameter is the word length, 2 to 9, that is left one word short.
class WordFileTooSmallTest : public GridEditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(WordFileTooSmallTest, OneLengthShortRefusesTheGridAndKeepsTheOneInProgress) {
  // The counts are indexed directly by word length. With parameter 5 only counts[5] drops by one
  // and the other lengths keep exactly their minimum, so the refusal can come from that length
  // alone.
  std::array<int, 10> counts = kMinimumWordCount;
  --counts[GetParam()];
  // Starting from a default store keeps words already there from making up for the missing one.
  wordStore = WordStore{};
  FillWordStore(counts);
  LayBoard(kSmallBoard);
  grid.gridInProgress = true;
  // Copied after the board and the flag are set, so the last check also proves that the refusal
  // leaves gridInProgress true.
  const Grid before = grid;

  Then([&] {  // at the return prompt
    const Attr warning = PairAttr(warningColour);
    const Attr blank = Attr::Of(kit.startAttr.fg, settings.paper[warningColour]);
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_TRUE(CellsAre(*console, 15, 10, "YOUR FILE TAVORINE.DIC DO NOT HOLD ENOUGH", warning));
    EXPECT_TRUE(CellsAre(*console, 15, 12, "WORDS (AT LEAST FOR ONE LENGTH): IT'S NOT", warning));
    EXPECT_TRUE(CellsAre(*console, 15, 14, "POSSIBLE TO USE IT FOR CREATING A GRID !!", warning));
    // These rows lie around the three lines of the warning. The 76 spaces cover columns 3 to 78 in
    // the paper of the warning, which would fail if a board had been drawn.
    for (int row : {5, 8, 9, 17, 19}) {
      EXPECT_TRUE(CellsAre(*console, 3, row, std::string(76, ' '), blank)) << "no board";
    }
    EXPECT_EQ(console->RowText(22).substr(11),
              "Press the  Return  key to come back to the main menu");
    console->Press(kEnter);
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_TRUE(SameGrid(grid, before));
}

// Range leaves out its end, so the lengths are 2 to 9.
INSTANTIATE_TEST_SUITE_P(EachLength, WordFileTooSmallTest, ::testing::Range(2, 10));

// The other side of the limit: with no length short the editor goes on to the layout question
// without a bell. The script ends with the question unanswered, hence false.
TEST_F(GridEditorTest, EveryLengthAtItsMinimumStartsAGrid) {
  Then([&] {
    EXPECT_EQ(console->BellCount(), 0);
    ExpectLayoutQuestion(*console);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(GridEditorTest, AdviceOfANewGridThenItsDismissingKeyIsTheFirstCommand) {
  // State as an earlier grid could leave it. Accepting a layout has to bring the cursor back to
  // (1, 1) and clear deadSquare, yet keep the direction.
  grid.deadSquare = true;
  grid.downwards = true;
  grid.cursorX = 5;
  grid.cursorY = 6;
  console->Type("Y");
  Then([&] {  // the advice waits for a key
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Advice: you can start putting from", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 8, 23, "eight to eleven letters.", PairAttr(2)));
    EXPECT_EQ(grid.cursorX, 1);
    EXPECT_EQ(grid.cursorY, 1);
    EXPECT_FALSE(grid.deadSquare);
    EXPECT_TRUE(grid.downwards) << "the direction carries over";
    const BoardPicture board = GridPicture();
    int black = 0;
    for (const std::string& row : board) {
      for (char c : row) {
        EXPECT_TRUE(c == '.' || c == '#') << "every white square re-initialised";
        // The comparison adds 0 or 1, so black ends as the number of black squares in the accepted
        // layout.
        black += c == '#';
      }
    }
    EXPECT_EQ(black, 7);
    EXPECT_EQ(ScreenPicture(*console), board);
    EXPECT_TRUE(CursorMarksAre(*console, 1, 1, kDown));
    EXPECT_TRUE(KeyLegendShown(*console));
    EXPECT_TRUE(CellsAre(*console, 9, 8, "       1  2  3", PairAttr(gridOutlineColour)));
    // This key both dismisses the advice and is carried out. With the cursor at (1, 1) and the
    // direction down, C lands in that square and the cursor goes on to (1, 2).
    console->Press('C');
  });
  Then([&] {
    EXPECT_EQ(GridPicture()[0][0], 'C');
    EXPECT_EQ(SquareText(1, 1), " C ");
    EXPECT_EQ(grid.cursorY, 2);
    // The 42 spaces run from column 8 to 49 and end just before the key legend, which begins in
    // column 50.
    EXPECT_TRUE(CellsAre(*console, 8, 22, std::string(42, ' '), PanelBlank()));
    EXPECT_TRUE(CellsAre(*console, 8, 23, std::string(42, ' '), PanelBlank()));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(GridEditorTest, CursorStopsAtTheEdgesWithoutASignal) {
  console->Type("Y");
  // Left and Up have no effect at (1, 1), so only the Right counts and the cursor is at (2, 1).
  PressExtended(kScanLeft);
  PressExtended(kScanUp);
  PressExtended(kScanRight);
  Then([&] {
    EXPECT_EQ(grid.cursorX, 2);
    EXPECT_EQ(grid.cursorY, 1);
    EXPECT_TRUE(CursorMarksAre(*console, 2, 1, kAcross));
    // Each run is one press too long: 2 + 8 would be column 10 and 1 + 9 row 10, but both stop at
    // 9. The Left after them then gives (8, 9), which shows that surplus presses are not saved up.
    PressExtended(kScanRight, 8);
    PressExtended(kScanDown, 9);
    PressExtended(kScanLeft);
  });
  Then([&] {
    EXPECT_EQ(grid.cursorX, 8);
    EXPECT_EQ(grid.cursorY, 9);
    EXPECT_TRUE(CursorMarksAre(*console, 8, 9, kAcross));
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(GridEditorTest, KeysOutsideTheEditorsSetDoNothing) {
  LayBoard(kSmallBoard);
  grid.cursorX = 3;
  grid.cursorY = 4;
  Grid before;
  std::string screen;
  Then([&] {
    // The grid and the screen are recorded inside a step, when the editor has already drawn
    // itself, so that its opening does not count as a change.
    before = grid;
    screen = console->Dump();
    console->Type("0");
    console->Press(kEnter);
    console->Press(kBackspace);
    PressExtended(kScanF1);
    // F5 confirms the giving up after key 7, but without that question it has to be ignored.
    PressExtended(kScanF5);
    PressExtended(kScanHome);
    console->Press(kCapitalAe);
  });
  Then([&] {
    EXPECT_TRUE(SameGrid(grid, before));
    EXPECT_EQ(console->Dump(), screen);
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(GridEditorTest, KeyOneSwitchesTheDirectionAndTheMarksOnly) {
  Grid before;
  console->Type("Y");
  PressExtended(kScanRight, 3);
  PressExtended(kScanDown, 2);
  Then([&] {
    EXPECT_TRUE(CursorMarksAre(*console, 4, 3, kAcross));
    before = grid;
    console->Press('1');
  });
  Then([&] {
    EXPECT_TRUE(CursorMarksAre(*console, 4, 3, kDown));
    EXPECT_TRUE(grid.downwards);
    // The copy is altered in the one field that should differ; SameGrid then shows that the rest
    // of the grid is untouched.
    before.downwards = true;
    EXPECT_TRUE(SameGrid(grid, before)) << "nothing else changes";
    console->Press('1');
  });
  Then([&] {
    EXPECT_TRUE(CursorMarksAre(*console, 4, 3, kAcross));
    EXPECT_FALSE(grid.downwards);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// A square, counted from 1, and the letter it holds once all keys are typed.
struct TypedSquare {
  int x, y;
  char letter;
};

// One run of typing. The squares list the final contents and not the keys: CATS from (7, 9) gives
// C, A, S, because T goes into (9, 9), the cursor cannot move on, and S replaces it. Keys may be
// lower case, but the letters expected are capitals.
struct TypingCase {
  const char* name;
  bool down;
  int fromX, fromY;
  const char* keys;
  std::vector<TypedSquare> squares;
  int toX, toY;  // the cursor after typing
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name of the case in
// its messages instead of the raw bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class GridTypingTest : public GridEditorTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(GridTypingTest, LettersGoAlongTheDirectionAndStopAtTheEdge) {
  const TypingCase& c = GetParam();
  console->Type("Y");
  // A new grid begins in the across direction here, so a single 1 turns it down. It has to come
  // before the letters, which follow the direction in force when they are typed.
  if (c.down) console->Press('1');
  QueueMove(1, 1, c.fromX, c.fromY);
  console->Type(c.keys);
  Then([&] {
    for (const TypedSquare& square : c.squares) {
      SCOPED_TRACE(testing::Message() << "square " << square.x << ", " << square.y);
      EXPECT_EQ(GridPicture()[square.y - 1][square.x - 1], square.letter);
      Attr colours = PairAttr(oneLetterColour);
      // The square under the cursor is drawn in the bright form of its colour, 8 above the normal
      // foreground. This applies when typing ends on the last square; in the middle of a row the
      // cursor has already moved on to an untyped one.
      if (square.x == c.toX && square.y == c.toY) colours.fg += 8;
      EXPECT_TRUE(CellsAre(*console, SquareColumn(square.x), SquareRow(square.y),
                           std::string{' ', square.letter, ' '}, colours));
    }
    EXPECT_EQ(grid.cursorX, c.toX);
    EXPECT_EQ(grid.cursorY, c.toY);
    EXPECT_TRUE(CursorMarksAre(*console, c.toX, c.toY, c.down));
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AcrossAndDown, GridTypingTest, ::testing::Values(
    TypingCase{"AcrossToTheLastColumn", kAcross, 7, 1, "cat",
               {{7, 1, 'C'}, {8, 1, 'A'}, {9, 1, 'T'}}, 9, 1},
    TypingCase{"AcrossOverTheLastSquare", kAcross, 7, 9, "CATS",
               {{7, 9, 'C'}, {8, 9, 'A'}, {9, 9, 'S'}}, 9, 9},
    TypingCase{"AcrossInTheMiddle", kAcross, 1, 9, "dog",
               {{1, 9, 'D'}, {2, 9, 'O'}, {3, 9, 'G'}}, 4, 9},
    TypingCase{"DownToTheLastRow", kDown, 1, 7, "DOG",
               {{1, 7, 'D'}, {1, 8, 'O'}, {1, 9, 'G'}}, 1, 9},
    TypingCase{"DownOverTheLastSquare", kDown, 9, 7, "dogs",
               {{9, 7, 'D'}, {9, 8, 'O'}, {9, 9, 'S'}}, 9, 9}),
    test::ByName());
// clang-format on

TEST_F(GridEditorTest, CommandsNeedingAWhiteSquareAreRefusedOnABlackOne) {
  LayBoard(kSmallBoard);
  grid.cursorX = 2;
  grid.cursorY = 2;
  const Grid before = grid;
  // Five keys, five bells: a letter, the words of key 3, another letter, then 4 and 6. The cursor
  // is on the black square (2, 2), and a refusal changes neither the grid nor the legend.
  console->Type("a3Q46");
  Then([&] {
    EXPECT_EQ(console->BellCount(), 5);
    EXPECT_TRUE(SameGrid(grid, before));
    EXPECT_TRUE(KeyLegendShown(*console));
    console->Press('1');
  });
  Then([&] {
    EXPECT_EQ(console->BellCount(), 5);
    EXPECT_TRUE(grid.downwards) << "1 acts on a black square";
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(GridEditorTest, LetterTypedOverAFixedLetterStaysFixed) {
  // Lower case in a picture stands for a fixed letter. The typed x replaces b and still reads back
  // as lower case, so the fixed mark stays with the square.
  LayBoard({"abc......",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            "........."});
  grid.cursorX = 2;
  console->Type("x");
  Then([&] { EXPECT_EQ(GridPicture()[0], "axc......"); });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(GridEditorTest, KeyTwoMakesASquareBlackThenWhiteAndReinitialised) {
  LayBoard({"..q......",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
            "........."});
  grid.cursorX = 3;
  console->Press('2');
  // Blackening only sets blackSquare. The Q and its fixed mark stay stored underneath until the
  // square is made white again.
  Then([&] {
    EXPECT_TRUE(grid.blackSquare[3][1]);
    EXPECT_EQ(grid.squareValue[3][1], 'Q') << "the sets of a black square are left";
    EXPECT_TRUE(grid.fixedLetter[3][1]);
    // With the cursor on it a black square shows as full blocks (0xDB in CP437) in the ink colour;
    // once the cursor moves off, it shows as spaces on the paper colour.
    EXPECT_TRUE(CellsAre(*console, 21, 9, "\xDB\xDB\xDB",
                         Attr::Of(settings.ink[blackSquareColour], kit.startAttr.bg)));
    // A length is stored at the first square of a slot. Black at column 3 splits row 1 into
    // columns 1 to 2 and 4 to 9, so the lengths are 2 and 6. Once it is white again the whole row
    // is one slot of 9 and column 4 starts none, hence 0.
    EXPECT_EQ(grid.acrossLength[1][1], 2) << "slots measured again";
    EXPECT_EQ(grid.acrossLength[4][1], 6);
    PressExtended(kScanRight);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 21, 9, "   ",
                         Attr::Of(kit.startAttr.fg, settings.paper[blackSquareColour])));
    PressExtended(kScanLeft);
    // The second 2 does not bring the Q back: the square returns as an open one, and the lengths
    // are measured anew.
    console->Press('2');
  });
  Then([&] {
    EXPECT_EQ(GridPicture()[0], ".........");
    EXPECT_EQ(grid.acrossLength[1][1], 9);
    EXPECT_EQ(grid.acrossLength[4][1], 0);
    EXPECT_TRUE(CellsAre(*console, 21, 9, "\xDB\xDB\xDB",
                         Attr::Of(settings.ink[manyLettersColour] + 8, kit.startAttr.bg)));
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(GridEditorTest, AfterTheWordsOfKeyThreeTheBoardAndLegendComeBack) {
  // Y accepts the layout and 3 asks for the words that fit at the cursor, which a new grid puts at
  // (1, 1).
  console->Type("Y3");
  Then([&] {
    // The first word of nine letters fits row I.
    EXPECT_TRUE(CellsAre(*console, 15, 9, " A  A  A ", PairAttr(possibleWordsColour)));
    // Here 9 closes the list of words and is not taken as the command to leave, as the next step
    // still finds the editor and RunEditor returns false.
    console->Press('9');
  });
  Then([&] {
    EXPECT_EQ(ScreenPicture(*console)[0], ".........");
    EXPECT_TRUE(KeyLegendShown(*console));
    // 47 spaces from column 3 reach column 49, the whole width of the panel left of the legend.
    for (int row = 21; row <= 24; ++row) {
      EXPECT_TRUE(CellsAre(*console, 3, row, std::string(47, ' '), PanelBlank()));
    }
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// The parameter is the key that leaves the editor.
class LeavingTest : public GridEditorTest, public ::testing::WithParamInterface<uint8_t> {};

// An untested grid is not resumed by itself: it waits on the shelf, and N
// starts a new grid.
TEST_P(LeavingTest, LeavingKeepsTheGridButAnUntestedOneIsNotResumed) {
  Grid left;
  // 1 turns the direction down and eight Rights lead to (9, 1), so A goes there and B into (9, 2),
  // which is [1][8] in the picture.
  console->Type("Y1");
  PressExtended(kScanRight, 8);
  console->Type("AB");
  Then([&] {
    left = grid;
    console->Press(GetParam());
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_TRUE(SameGrid(grid, left));
  EXPECT_EQ(GridPicture()[1][8], 'B');

  // Steps for the second run. They are queued only now, since the first RunEditor has used up the
  // earlier ones.
  Then([&] {
    EXPECT_EQ(console->TextAt(5, 9, 12), "TAVORINE.GRD") << "on the shelf";
    console->Press('N');
  });
  Then([&] {
    ExpectLayoutQuestion(*console);
    console->Press('Y');
  });
  Then([&] {
    EXPECT_EQ(GridPicture()[1][8], '.') << "a new grid";
    EXPECT_EQ(grid.cursorX, 1);
    EXPECT_EQ(grid.cursorY, 1);
    EXPECT_TRUE(grid.downwards);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

INSTANTIATE_TEST_SUITE_P(NineAndEsc, LeavingTest, ::testing::Values('9', kEsc));

TEST_F(GridEditorTest, AfterACreationTestTheGridIsResumedWithItsReport) {
  // Copies every cell from row 5 to 24 and column 3 to 78, colours included, so that two runs can
  // be compared cell by cell.
  auto editorArea = [&] {
    std::vector<Cell> cells;
    for (int row = 5; row <= 24; ++row) {
      for (int col = 3; col <= 78; ++col) cells.push_back(console->CellAt(col, row));
    }
    return cells;
  };
  std::vector<Cell> shown;
  Grid left;
  // Eight Downs lead to (1, 9). A moves the cursor across to (2, 9) and 1 turns the direction
  // down, so the marks checked after resuming differ from those of a new grid.
  console->Type("Y");
  PressExtended(kScanDown, 8);
  console->Type("A1");
  PressExtended(kScanF10);
  Then([&] {  // the report waits for a key, which is the editor's next command
    EXPECT_TRUE(grid.gridInProgress);
    shown = editorArea();
    left = grid;
    console->Press('9');
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));

  // No shelf and no layout question this time: the second run opens directly on the same grid,
  // with the report still on the screen.
  Then([&] {
    EXPECT_TRUE(SameGrid(grid, left));
    EXPECT_TRUE(editorArea() == shown) << console->Dump();
    EXPECT_TRUE(CursorMarksAre(*console, 2, 9, kDown));
    console->Press(kEsc);
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
}

TEST_F(GridEditorTest, DeclinedExitRedrawsTheEditorAndGoesOn) {
  LayBoard(kSmallBoard);
  grid.cursorX = 4;
  grid.cursorY = 5;
  grid.downwards = true;
  grid.gridInProgress = true;
  // A mark in the last corner of the screen, outside the area of the editor; it can only vanish if
  // the whole screen is cleared.
  console->MoveTo(80, 25);
  console->Write("x");
  Then([&] {
    EXPECT_EQ(console->CellAt(80, 25).ch, ' ') << "the screen was cleared";
    EXPECT_EQ(console->RowText(3).substr(24), "    T  A  V  O  R  I  N  E");
    EXPECT_TRUE(CellsAre(*console, 8, 8, "        1  2  3  4  5  6  7  8  9    ",
                         PairAttr(gridOutlineColour)));
    EXPECT_TRUE(CursorMarksAre(*console, 4, 5, kDown));
    EXPECT_TRUE(KeyLegendShown(*console));
    EXPECT_EQ(ScreenPicture(*console), kSmallBoard);
    for (int row = 21; row <= 24; ++row) {
      EXPECT_TRUE(CellsAre(*console, 3, row, std::string(47, ' '), PanelBlank()));
    }
    // Typed at (4, 5) with the direction down, so the letter is at [4][3] of the picture and the
    // cursor goes on to row 6.
    console->Type("q");
  });
  Then([&] {
    EXPECT_EQ(GridPicture()[4][3], 'Q');
    EXPECT_EQ(grid.cursorY, 6);
    EXPECT_TRUE(grid.gridInProgress);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(GridEditorTest, GivingUpWithFFiveEndsTheGridInProgress) {
  LayBoard(kSmallBoard);
  grid.gridInProgress = true;
  console->Press('7');
  Then([&] {
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_TRUE(CellsAre(*console, 9, 22,
                         "Confirm the giving up of the processing grid by pressing ", PairAttr(2)));
    // The question is written in three pieces because the key name has its own colour. The first
    // begins in column 9 and is 57 characters long, so F5 follows in column 66 and the closing
    // space in column 70.
    EXPECT_TRUE(CellsAre(*console, 66, 22, " F5 ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 70, 22, " ", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 50, 6, std::string(29, ' '), PanelBlank())) << "legend cleared";
    PressExtended(kScanF5);
  });
  EXPECT_TRUE(RunEditor(EditorForm::DeclinedExit));
  EXPECT_FALSE(grid.gridInProgress);
  EXPECT_EQ(GridPicture(), kSmallBoard) << "nothing else is cleared";

  // Unlike leaving with 9 or Esc, giving up puts nothing on the shelf, so the next run starts with
  // the layout question.
  Then([&] { ExpectLayoutQuestion(*console); });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// The parameter is the bytes of one key: an extended key sends 0 and then its scan code, other
// keys a single byte.
class GiveUpDeclinedTest : public GridEditorTest,
                           public ::testing::WithParamInterface<std::vector<uint8_t>> {};

TEST_P(GiveUpDeclinedTest, AnyOtherKeyKeepsTheGridAndIsNotCarriedOut) {
  LayBoard(kSmallBoard);
  // From an open white square in the middle most of these keys would have a visible effect if
  // carried out: Right would move the cursor, a would write a letter, 2 would blacken the square.
  // A 9 or Esc would end the run with true, and another 7 would ring a second bell.
  grid.cursorX = 5;
  grid.cursorY = 5;
  const Grid before = grid;
  console->Press('7');
  for (uint8_t code : GetParam()) console->Press(code);
  Then([&] {
    EXPECT_TRUE(SameGrid(grid, before));
    EXPECT_TRUE(CellsAre(*console, 8, 22, std::string(42, ' '), PanelBlank()))
        << "question cleared";
    EXPECT_TRUE(KeyLegendShown(*console)) << "legend back at once";
    EXPECT_EQ(console->BellCount(), 1);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

INSTANTIATE_TEST_SUITE_P(Keys, GiveUpDeclinedTest,
                         ::testing::Values(std::vector<uint8_t>{0, kScanF10},
                                           std::vector<uint8_t>{0, kScanRight},
                                           std::vector<uint8_t>{'9'}, std::vector<uint8_t>{kEsc},
                                           std::vector<uint8_t>{'a'}, std::vector<uint8_t>{'2'},
                                           std::vector<uint8_t>{'7'}));

}  // namespace
}  // namespace tav::grid_test
