/*
 * Checks the random layouts of black squares proposed before a new grid: their shape, the question
 * under them, the keys that answer it and the seed they are drawn from. Each test queues steps
 * with Then and starts the editor afterwards; a step reads the screen and presses the keys that
 * lead to the next one. Layouts are read back from the colours of the cells and compared with each
 * other or with the grid once a proposal is accepted. The test clock decides the seed, so a test
 * that needs new layouts must let it move between answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"

namespace tav::grid_test {
namespace {

using namespace std::chrono_literals;
using Layout = BoardArray<bool>;

class BlackSquaresTest : public GridEditorTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the console is used right after it.
    GridEditorTest::SetUp();
    // Every key moves the clock on a hundredth, so each proposal is seeded anew.
    console->keyGap = std::chrono::milliseconds(10);
  }

  // The proposal on the screen: black squares in paper[6], the others in
  // paper[5] (an empty board). Fails on any other square.
  Layout ShownLayout() const {
    // Starting from all false gives a fixed value to entries the loops do not reach, so two
    // layouts can be compared as a whole.
    Layout layout{};
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        const Attr start = kit.startAttr;
        const Attr black = Attr::Of(start.fg, settings.paper[blackSquareColour]);
        const Attr empty = Attr::Of(start.fg, settings.paper[oneLetterColour]);
        // The first cell alone decides the kind of square. The check below then wants all three
        // cells blank in that kind's colours, so a square of some other colour is taken for an
        // empty one and fails.
        const bool isBlack = console->CellAt(SquareColumn(x), SquareRow(y)).attr == black;
        layout[x][y] = isBlack;
        EXPECT_TRUE(
            CellsAre(*console, SquareColumn(x), SquareRow(y), "   ", isBlack ? black : empty))
            << "square (" << x << ", " << y << ")";
      }
    }
    return layout;
  }

  void ExpectQuestionShown() const {
    EXPECT_TRUE(
        CellsAre(*console, 10, 23, "This display of black squares ?   (", PairAttr(secondColour)));
    // The question is checked in pieces because the two key letters have their own colour. Each
    // piece starts where the last one ends: 35 characters from column 10 lead to 45, then 3 to 48,
    // 7 to 55 and 3 to 58.
    EXPECT_TRUE(CellsAre(*console, 45, 23, " Y ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 48, 23, ")es / (", PairAttr(secondColour)));
    EXPECT_TRUE(CellsAre(*console, 55, 23, " N ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 58, 23, ")o ", PairAttr(secondColour)));
  }
};

// Seven black squares, one in each column and each row from 2 to 8.
::testing::AssertionResult WellFormed(const Layout& layout) {
  int count = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (!layout[x][y]) continue;
      ++count;
      if (x < 2 || x > 8 || y < 2 || y > 8) {
        return ::testing::AssertionFailure() << "black square on the edge at " << x << ", " << y;
      }
    }
  }
  for (int k = 2; k <= 8; ++k) {
    int inColumn = 0, inRow = 0;
    for (int i = 1; i <= 9; ++i) {
      // The first index is the column, so layout[k][i] runs down column k and layout[i][k] along
      // row k. The diagonal from 2, 2 to 8, 8 passes; with its square 3, 3 moved up to 3, 2, row 2
      // would hold two and fail.
      inColumn += layout[k][i];
      inRow += layout[i][k];
    }
    if (inColumn != 1 || inRow != 1) {
      return ::testing::AssertionFailure() << "column or row " << k << " has " << inColumn
                                           << " and " << inRow << " black squares";
    }
  }
  if (count != 7) return ::testing::AssertionFailure() << count << " black squares";
  return ::testing::AssertionSuccess();
}

TEST_F(BlackSquaresTest, EveryProposalIsWellFormedAndEachAnswerNDrawsANewOne) {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) grid.blackSquare[x][y] = true;  // left from a previous grid
  }
  constexpr int kProposals = 60;
  std::set<Layout> distinct;
  Layout last{};
  int proposals = 0;
  // One function serves all the queued steps, so what changes from one proposal to the next is
  // kept in the variables it captures by reference.
  std::function<void()> answer = [&] {
    ExpectQuestionShown();
    last = ShownLayout();
    EXPECT_TRUE(WellFormed(last)) << console->Dump();
    distinct.insert(last);
    ++proposals;
    // The count is already raised here: odd proposals are refused with N, even ones with n, and
    // the 60th is accepted with y.
    console->Press(proposals == kProposals ? 'y' : proposals % 2 ? 'N' : 'n');
  };
  for (int k = 0; k < kProposals; ++k) Then(answer);
  Then([&] {  // the advice of the new grid
    EXPECT_EQ(grid.blackSquare, last) << "the layout accepted is the one shown";
    const Attr panel = Attr::Of(kit.startAttr.fg, settings.paper[secondColour]);
    EXPECT_TRUE(CellsAre(*console, 33, 23, std::string(17, ' '), panel)) << "question erased";
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
  EXPECT_EQ(proposals, kProposals);
  // One square for each of seven columns and rows allows at most 7! = 5040 layouts, so a few
  // repeats among 60 may be chance. The bound of 40 leaves room for them.
  EXPECT_GE(distinct.size(), 40u) << "a new random layout at every proposal";
}

TEST_F(BlackSquaresTest, OnlyYAndNAnswerTheQuestion) {
  Layout first{};
  Then([&] {
    first = ShownLayout();
    // None of these keys is an answer, so the same question must still stand in the next step. The
    // cursor checked at the end shows that Down was not saved up for the board.
    console->Press(kEsc);
    console->Type("x9 5");
    console->Press(kEnter);
    PressExtended(kScanF10);
    PressExtended(kScanDown);
  });
  Then([&] {
    EXPECT_EQ(ShownLayout(), first) << "no new proposal";
    ExpectQuestionShown();
    EXPECT_EQ(console->BellCount(), 0);
    console->Press('Y');
  });
  Then([&] {
    EXPECT_EQ(grid.blackSquare, first);
    EXPECT_EQ(grid.cursorX, 1) << "the ignored keys did not act";
    EXPECT_EQ(grid.cursorY, 1);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(BlackSquaresTest, EachProposalIsSeededFromTheTimeOfDay) {
  // This undoes the gap from the set-up: the clock now stands still while keys are pressed, and
  // the first N must draw the same layout again.
  console->keyGap = std::chrono::milliseconds(0);
  Layout first{};
  Then([&] {
    first = ShownLayout();
    console->Press('N');
  });
  Then([&] {
    EXPECT_EQ(ShownLayout(), first) << "the same time, the same layout";
    // The clock has to move before the key is pressed, since the answer N is what draws the next
    // layout.
    console->SetClock(console->Clock() + 10ms);
    console->Press('N');
  });
  Then([&] { EXPECT_NE(ShownLayout(), first) << "a hundredth later"; });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

}  // namespace
}  // namespace tav::grid_test
