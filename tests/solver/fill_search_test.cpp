// The fill search on board values: fills are valid, "impossible" agrees with
// an exhaustive plain search, a seed gives the same fill, fills excluded are
// not given again, the callback stops it, and its narrowing is the creation
// test's (the plain loops).
#include "solver/fill_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/slot.h"
#include "grid/black_squares.h"
#include "grid/grid.h"
#include "grid_board/grid_board.h"
#include "reference/plain_creation_test.h"
#include "support/board_values.h"
#include "support/plain_search.h"
#include "support/solver_fixture.h"
#include "words/word_store.h"

namespace tav::solver_test {
namespace {

using test::BoardOfPicture;
using test::BundledWords;
using test::EngineWords;
using test::PlainSearch;
using test::SlotsOf;
using test::WordLists;

// Every run a word of the lists, the given letters kept, no word twice
// unless allowed.
::testing::AssertionResult ValidFill(const BoardValue& board, const FillLetters& letters,
                                     const WordLists& lists, bool allowRepeats) {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (board.black[x][y] != (letters[x][y] == '#')) {
        return ::testing::AssertionFailure() << "black square " << x << "," << y;
      }
      if (board.black[x][y]) continue;
      const LetterMask set = board.letters[SquareAt(x, y)];
      if (letters[x][y] < 'A' || letters[x][y] > 'Z' || (set & LetterBit(letters[x][y])) == 0) {
        return ::testing::AssertionFailure()
               << "square " << x << "," << y << " has " << letters[x][y] << ", not one of its set";
      }
    }
  }
  std::multiset<std::string> used;
  for (const Slot& run : SlotsOf(board)) {
    std::string word;
    for (const Square s : run.Squares()) word += letters[s.x][s.y];
    const auto& list = lists[word.size()];
    if (!std::binary_search(list.begin(), list.end(), word)) {
      return ::testing::AssertionFailure() << word << " is not a word of the list";
    }
    used.insert(word);
    if (!allowRepeats && used.count(word) > 1) {
      return ::testing::AssertionFailure() << word << " stands twice";
    }
  }
  return ::testing::AssertionSuccess();
}

// A small area of white squares in the top left corner, the rest black, and
// a few words over three letters.
struct SmallCase {
  BoardValue board;
  WordLists lists;
};

// The white area is 2 to largest squares wide and high, so at most 4 by 4 by default, with about
// 15 in 100 of its squares black and a tenth of the others given a letter from A to C. The sizes
// are kept this low because PlainSearch tries all combinations.
SmallCase RandomSmallCase(std::mt19937& random, int largest = 4, int mostWords = 10,
                          int letters = 3) {
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  SmallCase c;
  const int width = 2 + below(largest - 1);
  const int height = 2 + below(largest - 1);
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const bool inside = x <= width && y <= height;
      c.board.black[x][y] = !inside || below(100) < 15;
      if (!c.board.black[x][y]) {
        c.board.letters[SquareAt(x, y)] = below(100) < 10 ? LetterBit('A' + below(3)) : kAllLetters;
      }
    }
  }
  ComputeLengths(c.board);
  for (int length = 2; length <= 5; ++length) {
    // The set drops words drawn twice and leaves the rest sorted, as ValidFill's binary search
    // needs. A list can therefore be shorter than count, but has at least one word.
    std::set<std::string> words;
    const int count = 1 + below(length == 2 ? 6 : mostWords);
    for (int n = 0; n < count; ++n) {
      std::string w;
      for (int k = 0; k < length; ++k) w += static_cast<char>('A' + below(letters));
      words.insert(w);
    }
    c.lists[length].assign(words.begin(), words.end());
  }
  return c;
}

TEST(FillSearchTest, ImpossibleExactlyWhenAnExhaustivePlainSearchFindsNothing) {
  std::mt19937 random(14);
  int filled = 0;
  int impossible = 0;
  for (int round = 0; round < 400; ++round) {
    const SmallCase c = RandomSmallCase(random);
    const bool allowRepeats = round % 3 == 0;
    const EngineWords words(c.lists);
    FillOptions options;
    options.seed = static_cast<uint32_t>(round);
    options.allowRepeats = allowRepeats;
    const FillResult result = FindFill(c.board, words.byLength, options);
    const bool plainFinds = PlainSearch(c.board, c.lists, allowRepeats).FindsFill();
    ASSERT_NE(result.outcome, FillOutcome::Stopped);
    ASSERT_EQ(result.outcome == FillOutcome::Filled, plainFinds) << "round " << round;
    if (plainFinds) {
      ++filled;
      ASSERT_TRUE(ValidFill(c.board, result.letters, c.lists, allowRepeats)) << "round " << round;
    } else {
      ++impossible;
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(filled, 50);
  EXPECT_GT(impossible, 50);
}

// Restarting after every failure, the search learns a nogood from each
// refused choice; what it learns never hides a fill nor loops, with the
// store's own limit and with one so small that it forgets at most restarts;
// branching on words throughout, on letters from the first restart, and on
// letters after a few restarts on words (a small store holding both kinds).
struct Restarting {
  size_t nogoodChoices;
  int letterRestarts;
};

class RestartingTest : public ::testing::TestWithParam<Restarting> {};

TEST_P(RestartingTest, RestartingAtEveryFailureStillFindsExactlyTheFills) {
  std::mt19937 random(41);
  int restarted = 0;
  int reduced = 0;
  for (int round = 0; round < 300; ++round) {
    const SmallCase c = RandomSmallCase(random, 5, 40, 4);
    const bool allowRepeats = round % 3 == 0;
    const EngineWords words(c.lists);
    FillOptions options;
    options.seed = static_cast<uint32_t>(round);
    options.allowRepeats = allowRepeats;
    options.restartFailures = 1;
    options.nogoodChoices = GetParam().nogoodChoices;
    options.letterRestarts = GetParam().letterRestarts;
    const FillResult result = FindFill(c.board, words.byLength, options);
    const bool plainFinds = PlainSearch(c.board, c.lists, allowRepeats).FindsFill();
    ASSERT_NE(result.outcome, FillOutcome::Stopped);
    ASSERT_EQ(result.outcome == FillOutcome::Filled, plainFinds) << "round " << round;
    if (plainFinds) {
      ASSERT_TRUE(ValidFill(c.board, result.letters, c.lists, allowRepeats)) << "round " << round;
    }
    if (result.progress.restarts > 0) ++restarted;
    if (result.progress.nogoodReductions > 0) ++reduced;
  }
  EXPECT_GT(restarted, 20) << restarted;
  if (GetParam().nogoodChoices != 0) {
    EXPECT_GT(reduced, 3) << reduced;
  }
}

INSTANTIATE_TEST_SUITE_P(StoreLimitsAndBranching, RestartingTest,
                         ::testing::Values(Restarting{0, 0}, Restarting{4, 0}, Restarting{0, 1},
                                           Restarting{6, 3}));

TEST(FillSearchTest, FillsOfRandomLayoutsAreValid) {
  const EngineWords& words = BundledWords();
  std::mt19937 random(1995);
  int filled = 0;
  for (int round = 0; round < 16; ++round) {
    BoardValue board;
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        board.black[x][y] = std::uniform_int_distribution<int>(0, 99)(random) < 22;
        if (!board.black[x][y]) board.letters[SquareAt(x, y)] = kAllLetters;
      }
    }
    // A given letter or two.
    for (int n = 0; n < round % 3; ++n) {
      const int x = 1 + static_cast<int>(random() % 9);
      const int y = 1 + static_cast<int>(random() % 9);
      if (!board.black[x][y]) board.letters[SquareAt(x, y)] = LetterBit('E' + n);
    }
    ComputeLengths(board);
    FillOptions options;
    options.seed = static_cast<uint32_t>(round);
    options.stop = [](const FillProgress& progress) { return progress.nodes > 2000; };
    const FillResult result = FindFill(board, words.byLength, options);
    if (result.outcome != FillOutcome::Filled) continue;
    ++filled;
    EXPECT_TRUE(ValidFill(board, result.letters, words.lists, false)) << "round " << round;
  }
  EXPECT_GE(filled, 8);
}

TEST(FillSearchTest, ASeedGivesTheSameFillAndExcludedFillsAreNotGivenAgain) {
  const EngineWords& words = BundledWords();
  const BoardValue board = BoardOfPicture({"....#....",  //
                                           "....#....",  //
                                           "....#....",  //
                                           "###...###",  //
                                           ".........",  //
                                           "###...###",  //
                                           "....#....",  //
                                           "....#....",  //
                                           "....#...."});
  FillOptions options;
  options.seed = 7;
  const FillResult first = FindFill(board, words.byLength, options);
  ASSERT_EQ(first.outcome, FillOutcome::Filled);
  EXPECT_EQ(FindFill(board, words.byLength, options).letters, first.letters);

  std::set<FillLetters> seen = {first.letters};
  options.exclude = {first.letters};
  for (int n = 0; n < 4; ++n) {
    const FillResult next = FindFill(board, words.byLength, options);
    ASSERT_EQ(next.outcome, FillOutcome::Filled);
    EXPECT_TRUE(ValidFill(board, next.letters, words.lists, false));
    EXPECT_TRUE(seen.insert(next.letters).second) << "a fill given again";
    options.exclude.push_back(next.letters);
  }
}

TEST(FillSearchTest, OnlyFillExcludedOrNeedingARepeatIsImpossible) {
  WordLists lists;
  lists[2] = {"AB", "BA"};
  lists[3] = {"ABA"};
  // A B A / B # B / A B A: every slot ABA, only with repeats.
  const BoardValue board = BoardOfPicture(test::kRing);
  const EngineWords words(lists);
  FillOptions options;
  EXPECT_EQ(FindFill(board, words.byLength, options).outcome, FillOutcome::Impossible);
  options.allowRepeats = true;
  const FillResult repeated = FindFill(board, words.byLength, options);
  ASSERT_EQ(repeated.outcome, FillOutcome::Filled);
  EXPECT_TRUE(ValidFill(board, repeated.letters, lists, true));
  options.exclude = {repeated.letters};
  EXPECT_EQ(FindFill(board, words.byLength, options).outcome, FillOutcome::Impossible);
}

// Two kept runs across, rows 1 and 3; the first still has a square of two
// letters, so it is no word, but the second, CD, is one: it stands in no
// other slot, and row 5 can only spell CD again.
TEST(FillSearchTest, AKeptWordAfterARunOfSeveralLettersIsKeptOutOfTheOtherSlots) {
  WordLists lists;
  lists[2] = {"AB", "CD"};
  BoardValue board;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) board.black[x][y] = !(x <= 2 && (y == 1 || y == 3 || y == 5));
  }
  const auto set = [&](int x, int y, LetterMask letters, bool fixed) {
    board.letters[SquareAt(x, y)] = letters;
    board.fixed[x][y] = fixed;
  };
  set(1, 1, LetterBit('A') | LetterBit('C'), true);
  set(2, 1, LetterBit('B'), true);
  set(1, 3, LetterBit('C'), true);
  set(2, 3, LetterBit('D'), true);
  set(1, 5, LetterBit('C'), false);
  set(2, 5, LetterBit('D'), false);
  ComputeLengths(board);
  const EngineWords words(lists);
  FillOptions options;
  EXPECT_EQ(FindFill(board, words.byLength, options).outcome, FillOutcome::Impossible);
  options.allowRepeats = true;
  EXPECT_EQ(FindFill(board, words.byLength, options).outcome, FillOutcome::Filled);
}

TEST(FillSearchTest, TheCallbackStopsTheSearch) {
  const EngineWords& words = BundledWords();
  BoardValue board;  // no black square: far beyond a few choices
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) board.letters[SquareAt(x, y)] = kAllLetters;
  }
  ComputeLengths(board);
  FillOptions options;
  int calls = 0;
  options.stop = [&](const FillProgress& progress) {
    EXPECT_EQ(progress.nodes, static_cast<uint64_t>(calls + 1));
    return ++calls == 5;
  };
  const FillResult result = FindFill(board, words.byLength, options);
  EXPECT_EQ(result.outcome, FillOutcome::Stopped);
  EXPECT_EQ(calls, 5);
}

class FillNarrowingTest : public SolverTest {};

// The search's narrowing leaves the sets that the creation test's plain loops
// leave, on random boards with typed and fixed letters.
TEST_F(FillNarrowingTest, TheFixedPointIsThatOfThePlainLoops) {
  std::mt19937 random(44);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  int compared = 0;
  for (int round = 0; round < 120; ++round) {
    std::vector<std::string> words;
    for (int n = 0; n < 400; ++n) {
      std::string w;
      const int length = 2 + below(8);
      for (int k = 0; k < length; ++k) w += static_cast<char>('A' + below(4 + round % 5));
      words.push_back(w);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    SetWords(words);
    WordLists lists;
    for (const std::string& w : words) lists[w.size()].push_back(w);
    BoardPicture picture;
    for (auto& row : picture) {
      for (int x = 0; x < 9; ++x) {
        const int what = below(100);
        row += what < 25   ? '#'
               : what < 29 ? static_cast<char>('A' + below(4))
               : what < 31 ? static_cast<char>('a' + below(4))
                           : '.';
      }
    }
    LayBoard(picture);
    const BoardValue board = GridBoard();
    BoardMasks sets{};
    const EngineWords index(lists);
    const bool alive = NarrowToFixedPoint(board, index.byLength, sets);
    console->onIdle = [&] { console->Press('q'); };
    plain::PlainRunCreationTest();
    console->ClearKeys();
    ASSERT_EQ(alive, !grid.deadSquare) << "round " << round;
    if (!alive) continue;
    ++compared;
    // A square in no word keeps its letters for the search, where the
    // creation test gives it all 26 back.
    BoardArray<bool> inWord{};
    for (const Slot& run : SlotsOf(board)) {
      for (const Square s : run.Squares()) inWord[s.x][s.y] = true;
    }
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (!inWord[x][y]) continue;
        ASSERT_EQ(sets[SquareAt(x, y)], MaskOf(grid.candidate[x][y]))
            << "round " << round << " square " << x << "," << y;
      }
    }
  }
  EXPECT_GT(compared, 20);
}

// Past 4,194,304 words of one length the chunk numbers no longer fit 16
// bits: a list of that many and one more, whose only words that fit are the
// last four, still fills a block of four squares. The list is built flat,
// the filler words with a letter no slot takes, to keep it light.
TEST(FillSearchTest, AListBeyondSixteenBitChunkNumbersStillFills) {
  constexpr int kCount = 4194305;
  const std::string last = "ABCDACBD";  // AB, CD across; AC, BD down
  std::string letters(static_cast<size_t>(kCount) * 2, '@');
  std::copy(last.begin(), last.end(), letters.end() - static_cast<long>(last.size()));
  LengthIndex index;
  index.length = 2;
  std::vector<WordChunk> bits(static_cast<size_t>(2) * kLetterCount * ChunksFor(kCount));
  std::vector<WordChunk> valid(ChunksFor(kCount));
  IndexWords(index, letters.data(), kCount, bits.data(), valid.data());
  ASSERT_EQ(index.validCount, 4);
  WordsByLength words{};
  words[2] = &index;
  const BoardValue board =
      BoardOfPicture({"..#######", "..#######", "#########", "#########", "#########", "#########",
                      "#########", "#########", "#########"});
  const FillResult result = FindFill(board, words, FillOptions{});
  ASSERT_EQ(result.outcome, FillOutcome::Filled);
  const std::string rows = {result.letters[1][1], result.letters[2][1], result.letters[1][2],
                            result.letters[2][2]};
  EXPECT_TRUE(rows == "ABCD" || rows == "ACBD") << rows;
}

// Of two words that fit alike, the one with the higher score comes first,
// whatever the seed.
TEST(FillSearchTest, AHigherScoreWinsBetweenEqualWords) {
  WordLists lists;
  lists[3] = {"CAT", "DOG"};
  const BoardValue board =
      BoardOfPicture({"...######", "#########", "#########", "#########", "#########", "#########",
                      "#########", "#########", "#########"});
  for (const bool dogFirst : {false, true}) {
    std::array<std::vector<uint8_t>, kLongestFillWord + 1> scores;
    scores[3] = dogFirst ? std::vector<uint8_t>{0, 100} : std::vector<uint8_t>{100, 0};
    const OwnedWordIndex index(lists, scores);
    WordsByLength words{};
    words[3] = &index.Words(3);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      FillOptions options;
      options.seed = seed;
      const FillResult result = FindFill(board, words, options);
      ASSERT_EQ(result.outcome, FillOutcome::Filled);
      EXPECT_EQ(result.letters[1][1], dogFirst ? 'D' : 'C') << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace tav::solver_test
