// Why key 8 found no fill: the slots in conflict painted in the empty-square
// colour and named in the board's coordinates until the next key, which
// puts the board back as it was before key 8 and is not carried out.
#include "editor/why_no_fill.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/cp437.h"
#include "grid/grid.h"
#include "grid/grid_test_support.h"
#include "kit/kit.h"

namespace tav::grid_test {
namespace {

struct NameCase {
  int x, y;
  bool down;
  int length;
  const char* name;
};

class SlotNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SlotNameTest, IsTheFrameLabels) {
  const NameCase& c = GetParam();
  EXPECT_EQ(SlotName(c.x, c.y, c.down, c.length), c.name);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotNameTest,
                         ::testing::Values(NameCase{1, 3, false, 9, "III 1-9 across"},
                                           NameCase{4, 1, true, 5, "4 I-V down"},
                                           NameCase{8, 9, false, 2, "IX 8-9 across"},
                                           NameCase{9, 4, true, 6, "9 IV-IX down"}),
                         [](const ::testing::TestParamInfo<NameCase>& param) {
                           std::string name;
                           for (const char c : std::string(param.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

using WhyNoFillTest = GridEditorTest;

// Every slot can only be ABA: the rows I and III need it twice.
const BoardPicture kRing = {"...######",  //
                            ".#.######",  //
                            "...######",  //
                            "#########",  //
                            "#########",  //
                            "#########",  //
                            "#########",  //
                            "#########",  //
                            "#########"};

TEST_F(WhyNoFillTest, TheSlotsInConflictStayUntilAKeyThatPutsTheBoardBack) {
  wordStore = WordStore{};
  wordStore.lists[3].Set(1, "ABA");
  wordStore.wordCount[3] = 1;
  SetBoard(kRing);
  const Grid before = grid;
  const Attr empty = PairAttr(emptySquareColour);
  const Attr text = PairAttr(secondColour);
  const Script script = {
      [&] { console->Type("8"); },
      [&] {
        EXPECT_EQ(console->BellCount(), 1);
        EXPECT_TRUE(CellsAre(*console, 8, 21, "No filling of the grid is possible", text));
        EXPECT_TRUE(CellsAre(*console, 8, 22, "needs the word ABA twice:", text));
        EXPECT_TRUE(CellsAre(*console, 8, 23, "I 1-3 across, III 1-3 across", text));
        EXPECT_TRUE(CellsAre(*console, 36, 24, "press any key", text));
        EXPECT_EQ(console->TextAt(49, 24, 1), " ");
        // Rows I and III in the empty-square colour, their letters kept;
        // the middle row as the creation test left it.
        for (const int y : {1, 3}) {
          EXPECT_TRUE(CellsAre(*console, SquareColumn(1), SquareRow(y), " A  B  A ", empty));
        }
        EXPECT_FALSE(CellsAre(*console, SquareColumn(1), SquareRow(2), " B ", empty));
        console->PressExtended(kScanRight);
      },
      [&] {
        EXPECT_TRUE(SameGrid(grid, before)) << "the board as before key 8";
        EXPECT_EQ(ScreenPicture(*console), kRing);
        EXPECT_EQ(console->TextAt(8, 21, 34), std::string(34, ' '));
        EXPECT_EQ(grid.cursorX, 1) << "the key was not carried out";
        EXPECT_TRUE(KeyLegendShown(*console));
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit, script));
}

}  // namespace
}  // namespace tav::grid_test
