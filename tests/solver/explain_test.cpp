// Why no fill: on random small boards with small word lists that have no
// fill, the set of slots given cannot be filled (an exhaustive plain search
// over those slots alone) and, when called minimal, every set of one slot
// fewer can be; a word needed twice is named only where the whole board
// fills with it twice; a stop gives the whole board.
#include "solver/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "solver/fill_search.h"
#include "support/board_values.h"
#include "support/plain_search.h"
#include "words/word_store.h"

namespace tav::solver_test {
namespace {

using test::BoardOfPicture;
using test::BoardPicture;
using test::BundledWords;
using test::EngineWords;
using test::PlainSearch;
using test::WordLists;

bool Fillable(const BoardValue& board, const EngineWords& words, bool allowRepeats,
              const std::vector<Slot>& slots) {
  return PlainSearch(board, words.lists, allowRepeats, slots).FindsFill();
}

// Whether the whole board has a fill in which `word`, and no other, stands twice.
bool FillableWithTwice(const BoardValue& board, const EngineWords& words, const std::string& word) {
  return PlainSearch(board, words.lists, false, BoardSlots(board), word).FindsFill();
}

// A random board: white squares only in the top-left 5 x 5, a few black
// among them, a few letters given.
BoardValue RandomBoard(std::mt19937& random) {
  BoardValue board;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      board.black[x][y] = x > 5 || y > 5 || random() % 6 == 0;
      if (board.black[x][y]) continue;
      board.letters[SquareAt(x, y)] =
          random() % 7 == 0 ? LetterBit(static_cast<int>('A' + random() % 4)) : kAllLetters;
    }
  }
  ComputeLengths(board);
  return board;
}

// Words of 2 to 5 letters over A-D, a few of each length.
WordLists RandomWords(std::mt19937& random) {
  WordLists lists;
  for (int length = 2; length <= 5; ++length) {
    const int count = 2 + static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i) {
      std::string word;
      for (int k = 0; k < length; ++k) word += static_cast<char>('A' + random() % 4);
      lists[length].push_back(word);
    }
    std::sort(lists[length].begin(), lists[length].end());
    lists[length].erase(std::unique(lists[length].begin(), lists[length].end()),
                        lists[length].end());
  }
  return lists;
}

TEST(ExplainTest, RandomImpossibleBoardsGiveUnfillableMinimalSets) {
  std::mt19937 random(24);
  int boards = 0;
  int minimal = 0;
  while (boards < 200) {
    const BoardValue board = RandomBoard(random);
    const EngineWords words(RandomWords(random));
    const bool allowRepeats = random() % 4 == 0;
    if (BoardSlots(board).empty() || Fillable(board, words, allowRepeats, BoardSlots(board))) {
      continue;
    }
    FillOptions fill;
    fill.allowRepeats = allowRepeats;
    ASSERT_EQ(FindFill(board, words.byLength, fill).outcome, FillOutcome::Impossible);
    ++boards;
    ExplainOptions options;
    options.allowRepeats = allowRepeats;
    const Explanation found = ExplainNoFill(board, words.byLength, options);
    ASSERT_EQ(found.outcome, ExplainOutcome::Conflict);
    EXPECT_FALSE(found.slots.empty());
    EXPECT_FALSE(Fillable(board, words, allowRepeats, found.slots)) << "board " << boards;
    ASSERT_TRUE(found.minimal);
    ++minimal;
    for (size_t i = 0; i < found.slots.size(); ++i) {
      std::vector<Slot> fewer = found.slots;
      fewer.erase(fewer.begin() + static_cast<long>(i));
      EXPECT_TRUE(Fillable(board, words, allowRepeats, fewer))
          << "board " << boards << ": slot " << i << " can be dropped";
    }
    if (!found.repeatedWord.empty()) {
      EXPECT_FALSE(allowRepeats);
      EXPECT_TRUE(FillableWithTwice(board, words, found.repeatedWord)) << "board " << boards;
    }
  }
  EXPECT_EQ(minimal, 200);
  // Random boards rarely fill with a single repeat: the repeat cases have
  // tests of their own below.
}

const BoardPicture kTwoRuns = {
    "...######", "#########", "...######", "#########", "#########",
    "#########", "#########", "#########", "#########",
};

TEST(ExplainTest, OneWordForTwoSlotsIsNamed) {
  WordLists lists;
  lists[3] = {"CAT"};
  const EngineWords words(lists);
  const Explanation found = ExplainNoFill(BoardOfPicture(kTwoRuns), words.byLength, {});
  EXPECT_EQ(found.slots,
            (std::vector<Slot>{{{1, 1}, Direction::Across, 3}, {{1, 3}, Direction::Across, 3}}));
  EXPECT_TRUE(found.minimal);
  EXPECT_EQ(found.repeatedWord, "CAT");
}

// The word is named only where the whole board fills with it twice: not
// where a second pair of slots needs a second word twice.
TEST(ExplainTest, AWordNeededTwiceIsNamedOnlyWhereThatOneRepeatGivesAFill) {
  WordLists lists;
  lists[2] = {"OX"};
  lists[3] = {"CAT"};
  const EngineWords words(lists);
  BoardPicture rows = kTwoRuns;
  rows[4] = "..#######";
  rows[6] = "..#######";
  const BoardValue board = BoardOfPicture(rows);
  const Explanation found = ExplainNoFill(board, words.byLength, {});
  ASSERT_EQ(found.outcome, ExplainOutcome::Conflict);
  ASSERT_EQ(found.slots.size(), 2u);
  EXPECT_TRUE(found.minimal);
  EXPECT_TRUE(Fillable(board, words, true, found.slots)) << "a repeat fills the set alone";
  EXPECT_EQ(found.repeatedWord, "");
  EXPECT_FALSE(FillableWithTwice(board, words, "CAT"));
  EXPECT_FALSE(FillableWithTwice(board, words, "OX"));
}

// A word typed in full, or kept by key 5, takes its word from the others.
class GivenWordTest : public ::testing::TestWithParam<bool> {};

TEST_P(GivenWordTest, TakesItsWordFromTheOtherSlots) {
  WordLists lists;
  lists[3] = {"CAT"};
  const EngineWords words(lists);
  BoardPicture rows = kTwoRuns;
  rows[0] = "CAT######";
  BoardValue board = BoardOfPicture(rows);
  if (GetParam()) {
    for (int x = 1; x <= 3; ++x) board.fixed[x][1] = true;
    ComputeLengths(board);
    ASSERT_EQ(board.acrossLength[1][1], 0);
  }
  const Explanation found = ExplainNoFill(board, words.byLength, {});
  EXPECT_EQ(found.slots, (std::vector<Slot>{{{1, 3}, Direction::Across, 3}}));
  EXPECT_EQ(found.repeatedWord, "CAT");
}

INSTANTIATE_TEST_SUITE_P(TypedOrKept, GivenWordTest, ::testing::Bool());

TEST(ExplainTest, ABoardWithAFillIsSaidFillable) {
  WordLists lists;
  lists[3] = {"CAT", "DOG"};
  const EngineWords words(lists);
  EXPECT_EQ(ExplainNoFill(BoardOfPicture(kTwoRuns), words.byLength, {}).outcome,
            ExplainOutcome::Fillable);
}

TEST(ExplainTest, StoppedAtOnceGivesTheWholeBoardNotMinimal) {
  WordLists lists;
  lists[3] = {"CAT"};
  const EngineWords words(lists);
  ExplainOptions options;
  options.stop = [] { return true; };
  const Explanation found = ExplainNoFill(BoardOfPicture(kTwoRuns), words.byLength, options);
  EXPECT_EQ(found.outcome, ExplainOutcome::Conflict);
  EXPECT_EQ(found.slots.size(), 2U);
  EXPECT_FALSE(found.minimal);
}

}  // namespace
}  // namespace tav::solver_test
