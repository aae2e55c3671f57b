// Why key 8 found no fill: the slots in conflict painted in the empty-square
// colour and named in the board's coordinates until the next key, which
// puts the board back as it was before key 8 and is not carried out.
#include "editor/why_no_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "kit/kit.h"

namespace tav::grid_test {
namespace {

using test::kRing;

const std::string kBlocks(3, static_cast<char>(kFullBlock));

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

TEST_F(WhyNoFillTest, TheSlotsInConflictStayUntilAKeyThatPutsTheBoardBack) {
  // Every slot of the ring can only be ABA: the rows I and III need it
  // twice, the whole ring four times.
  wordStore = WordStore{};
  wordStore.lists[3].Set(1, "ABA");
  wordStore.wordCount[3] = 1;
  LayBoard(kRing);
  const Grid before = grid;
  const Attr empty = PairAttr(emptySquareColour);
  const Attr text = PairAttr(secondColour);
  console->Type("8");
  Then([&] {
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_TRUE(CellsAre(*console, 8, 21, "No filling of the grid is possible", text));
    // ABA twice leaves the columns without a word: the repeat is no reason.
    EXPECT_TRUE(CellsAre(*console, 8, 22, "with these words, in these slots:", text));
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
  });
  Then([&] {
    EXPECT_TRUE(SameGrid(grid, before)) << "the board as before key 8";
    EXPECT_EQ(ScreenPicture(*console), kRing);
    EXPECT_EQ(console->TextAt(8, 21, 34), std::string(34, ' '));
    EXPECT_EQ(grid.cursorX, 1) << "the key was not carried out";
    EXPECT_TRUE(KeyLegendShown(*console));
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// A ring of eight slots. Letters come in two classes, A C and B D: a word
// of 4 letters starts and ends in different classes, every other word keeps
// to one class. Each corner joins two slots' ends, so going round the ring
// changes class once: no fill, though every square keeps letters of both
// classes and every chain of seven slots fills. Only the whole ring is in
// conflict, too long to name on two rows.
const BoardPicture kRingOfEight = {"...######",  //
                                   ".#...####",  //
                                   ".###...##",  //
                                   ".#####.##",  //
                                   ".#####.##",  //
                                   ".......##",  //
                                   "#########",  //
                                   "#########",  //
                                   "#########"};

// The words of `length` over the letters of `first`, then `middle`, `last`.
void AddWords(int length, const std::string& first, const std::string& middle,
              const std::string& last, std::vector<std::string>& words) {
  for (const char a : first) {
    for (const char b : middle) {
      for (const char z : last) {
        words.push_back(a + std::string(static_cast<size_t>(length - 2), b) + z);
      }
    }
  }
}

TEST_F(WhyNoFillTest, ALongSetIsReadPageByPageWhileItsSquaresStayMarked) {
  wordStore = WordStore{};
  for (const int length : {2, 3, 4, 6, 7}) {
    std::vector<std::string> words;
    if (length == 4) {
      AddWords(length, "AC", "A", "BD", words);
      AddWords(length, "BD", "A", "AC", words);
    } else {
      AddWords(length, "AC", "AC", "AC", words);
      AddWords(length, "BD", "BD", "BD", words);
    }
    std::sort(words.begin(), words.end());
    for (size_t i = 0; i < words.size(); ++i) {
      wordStore.lists[length].Set(static_cast<int>(i) + 1, words[i]);
    }
    wordStore.wordCount[length] = static_cast<int16_t>(words.size());
  }
  LayBoard(kRingOfEight);
  const Grid before = grid;
  const Attr empty = PairAttr(emptySquareColour);
  std::string names;
  // The names of a page, without its trailer (right-aligned at column 48).
  const auto pageNames = [&](const std::string& trailer) {
    EXPECT_TRUE(CellsAre(*console, 49 - static_cast<int>(trailer.size()), 24, trailer,
                         PairAttr(secondColour)))
        << console->Dump();
    const auto trimmed = [](std::string row) {
      while (!row.empty() && row.back() == ' ') row.pop_back();
      return row;
    };
    const std::string second = trimmed(console->TextAt(8, 24, 26));
    return trimmed(console->TextAt(8, 23, 41)) + (second.empty() ? "" : " " + second);
  };
  console->Type("8");
  constexpr int kPages = 3;
  for (int page = 1; page <= kPages; ++page) {
    Then([&, page] {
      names += (page == 1 ? "" : " ") +
               pageNames("PgUp/PgDn " + std::to_string(page) + "/" + std::to_string(kPages));
      EXPECT_EQ(console->TextAt(8, 22, 33), "with these words, in these slots:");
      for (const auto& [x, y] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{7, 6}}) {
        EXPECT_TRUE(CellsAre(*console, SquareColumn(x), SquareRow(y), kBlocks, empty)) << x << y;
      }
      EXPECT_EQ(console->BellCount(), 1);
      // Page on with PgDn and the right arrow in turn.
      console->PressExtended(page % 2 == 1 ? kScanPageDown : kScanRight);
    });
  }
  Then([&] {
    EXPECT_EQ(names,
              "I 1-3 across, II 3-5 across, III 5-7 across, VI 1-7 across, 1 I-VI down, "
              "3 I-II down, 5 II-III down, 7 III-VI down");
    EXPECT_EQ(console->BellCount(), 2) << "no page after the last";
    EXPECT_EQ(console->TextAt(36, 24, 13), "PgUp/PgDn 3/3");
    console->PressExtended(kScanPageUp);
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(36, 24, 13), "PgUp/PgDn 2/3");
    console->PressExtended(kScanLeft);
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(36, 24, 13), "PgUp/PgDn 1/3");
    console->PressExtended(kScanUp);
  });
  Then([&] {
    EXPECT_EQ(console->BellCount(), 3) << "no page before the first";
    EXPECT_EQ(console->TextAt(36, 24, 13), "PgUp/PgDn 1/3");
    console->Type("x");
  });
  Then([&] {
    EXPECT_TRUE(SameGrid(grid, before)) << "the board as before key 8, the x not typed";
    EXPECT_EQ(ScreenPicture(*console), kRingOfEight);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

}  // namespace
}  // namespace tav::grid_test
