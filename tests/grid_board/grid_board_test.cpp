/*
 * Checks how the solver measures the board's slots, marks the letters that fitting words support,
 * and keeps its index of the stored words up to date. The tests set squares, candidates and words
 * in the shared grid and word store, run the program's function, and read the result back from the
 * same globals. Random boards are also worked by plain reference versions, whose results the
 * program's must equal. Lengths are computed before slots are matched, and StartWordIndexCheck
 * comes before the indexed words are read.
 */
#include "grid_board/grid_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "grid_board/store_index.h"
#include "reference/plain_creation_test.h"
#include "support/solver_fixture.h"
#include "words/word_store.h"

namespace tav::solver_test {
namespace {

class SlotsTest : public SolverTest {};

// A recorded length: `length` at (x, y) in downLength (down) or acrossLength.
struct Recorded {
  // The first square of the slot, column then row, both from 1, in the order the length arrays are
  // indexed.
  int x, y;
  bool down;
  int length;
};

struct LengthCase {
  const char* name;
  BoardPicture picture;
  std::vector<Recorded> recorded;  // every other entry of both arrays is 0
};

// On an open board the nine down slots all start in row 1 and the nine across slots in column 1.
std::vector<Recorded> NineEverywhere() {
  std::vector<Recorded> all;
  for (int i = 1; i <= 9; ++i) {
    all.push_back({i, 1, true, 9});
    all.push_back({1, i, false, 9});
  }
  return all;
}

// In the pictures '#' is black and '.' is free. The expected lengths treat small letters as fixed
// and capitals as not: in "cat#doG##" the slot "cat" gets 0, while "doG" gets its whole length 3
// because G is free. Downwards each of these letters is a slot of one square, so only G, at column
// 7, records 1.
const std::vector<LengthCase> kLengthCases = {
    {"no black square: 18 slots of 9", kOpenBoard, NineEverywhere()},
    {"every square black", kAllBlack, {}},
    {"single squares between blacks and edges",
     {".#.######",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "########."},
     {{1, 1, false, 1},
      {1, 1, true, 1},
      {3, 1, false, 1},
      {3, 1, true, 1},
      {9, 9, false, 1},
      {9, 9, true, 1}}},
    {"slots ended by a black square and by the edges",
     {"...#.....",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########"},
     {{1, 1, false, 3},
      {5, 1, false, 5},
      {1, 1, true, 1},
      {2, 1, true, 1},
      {3, 1, true, 1},
      {5, 1, true, 1},
      {6, 1, true, 1},
      {7, 1, true, 1},
      {8, 1, true, 1},
      {9, 1, true, 1}}},
    {"an all-fixed slot is 0, one free square gives the whole length",
     {"cat#doG##",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########",  //
      "#########"},
     {{5, 1, false, 3}, {7, 1, true, 1}}},
    {"down slots in a column",
     {"#.#######",  //
      "#.#######",  //
      "#########",  //
      "#.#######",  //
      "#.#######",  //
      "#.#######",  //
      "#.#######",  //
      "#########",  //
      "#.#######"},
     {{2, 1, true, 2},
      {2, 4, true, 4},
      {2, 9, true, 1},
      {2, 1, false, 1},
      {2, 2, false, 1},
      {2, 4, false, 1},
      {2, 5, false, 1},
      {2, 6, false, 1},
      {2, 7, false, 1},
      {2, 9, false, 1}}},
};

// GoogleTest finds this overload through the namespace of LengthCase and prints the case's
// description when a test fails, instead of the bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* out) {
  *out << c.name;
}

class SlotLengthsTest : public SlotsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SlotLengthsTest, RecordsEachSlotAtItsFirstSquare) {
  const LengthCase& c = GetParam();
  LayBoard(c.picture);
  // Stale values must all be rewritten.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) grid.acrossLength[x][y] = grid.downLength[x][y] = 7;
  }
  ComputeSlotLengths();
  // Both arrays start at zero, so a square missing from the case's list must end as 0: black
  // squares, squares after the first of a slot and wholly fixed slots alike. A 7 left standing
  // anywhere fails.
  BoardArray<uint8_t> across{};
  BoardArray<uint8_t> down{};
  for (const Recorded& r : c.recorded) {
    (r.down ? down : across)[r.x][r.y] = static_cast<uint8_t>(r.length);
  }
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      EXPECT_EQ(grid.acrossLength[x][y], across[x][y]) << "across at " << x << "," << y;
      EXPECT_EQ(grid.downLength[x][y], down[x][y]) << "down at " << x << "," << y;
    }
  }
}

// The descriptions hold spaces and punctuation, which GoogleTest does not allow in test names, so
// the cases are named by index.
INSTANTIATE_TEST_SUITE_P(Boards, SlotLengthsTest, ::testing::ValuesIn(kLengthCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(SlotsTest, FittingWordsMarkEveryLetterAndOnlySetSupports) {
  LayBoard({"...######",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"CAR", "CAT", "COT", "DOG", "DOT"});
  SetCandidates(1, 1, "CD");
  SetCandidates(2, 1, "AOU");
  SetCandidates(3, 1, "T");
  // No word holds a Z, so the Z in the first result below can only be this mark, kept because
  // matching adds supports and removes none.
  grid.acrossSupport[1][1]['Z'] = true;  // left from before: never cleared
  MatchAllSlots();
  // Collects the marked letters in alphabetical order, so the expected strings must be sorted too.
  auto supported = [](const BoardArray<LetterSet>& support, int x, int y) {
    std::string letters;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
      if (support[x][y][letter]) letters += static_cast<char>(letter);
    }
    return letters;
  };
  // CAR and DOG miss the T; CAT, COT and DOT fit.
  EXPECT_EQ(supported(grid.acrossSupport, 1, 1), "CDZ");
  // The fitting words CAT, COT and DOT have A or O in the middle. U is a candidate as well but no
  // word uses it, so it gets no support.
  EXPECT_EQ(supported(grid.acrossSupport, 2, 1), "AO");
  EXPECT_EQ(supported(grid.acrossSupport, 3, 1), "T");
  EXPECT_EQ(supported(grid.downSupport, 1, 1), "") << "a slot of one square is not matched";

  SetCandidates(2, 1, "U");
  // The supports of the first pass would otherwise remain and hide that the second pass marks
  // nothing.
  grid.acrossSupport = {};
  MatchAllSlots();
  EXPECT_EQ(supported(grid.acrossSupport, 1, 1), "") << "no word fits: no support anywhere";
  EXPECT_EQ(supported(grid.acrossSupport, 3, 1), "");
}

// The sweep agrees with the plain matchers on random boards, candidate sets,
// supports left from before, and word lists; the boards are swept in turn so
// that each slot's kept words are narrowed or started afresh.
TEST_F(SlotsTest, SweepAgreesWithPlainMatchers) {
  // A fixed seed and plain remainders give the same boards on every run, so a failing round number
  // can be reproduced.
  std::mt19937 random(7);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  for (int round = 0; round < 150; ++round) {
    // The lists stay the same for ten rounds while the boards change, which lets words kept from
    // one board meet the next; then new lists force a fresh start.
    if (round % 10 == 0) {
      std::vector<std::string> words;
      // Words use only the first 2 to 6 letters, so many fit the same slot and share letters.
      // About one list in seven is left empty, to cover lengths without words.
      const int alphabet = 2 + static_cast<int>(random() % 5);
      for (int length = 2; length <= 9; ++length) {
        const int count = chance(15) ? 0 : static_cast<int>(random() % 120);
        for (int i = 0; i < count; ++i) {
          std::string w;
          for (int k = 0; k < length; ++k) w += static_cast<char>('A' + random() % alphabet);
          words.push_back(w);
        }
      }
      // A small alphabet repeats words often: two letters give only four words of length 2.
      // Sorting first brings equal words together, as std::unique drops only neighbours.
      std::sort(words.begin(), words.end());
      words.erase(std::unique(words.begin(), words.end()), words.end());
      SetWords(words);
    }
    const int blackPercent = static_cast<int>(random() % 40);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        grid.blackSquare[x][y] = chance(blackPercent);
        grid.fixedLetter[x][y] = chance(5);
        for (int letter = 'A'; letter <= 'Z'; ++letter) {
          // Letters after G occur in no word, so leaving them as candidates must not earn them
          // support. A to G are each dropped in about a fifth of the cases, which is what rules
          // words out.
          grid.candidate[x][y][letter] = letter > 'G' || chance(80);
          grid.acrossSupport[x][y][letter] = chance(3);
          grid.downSupport[x][y][letter] = chance(3);
        }
      }
    }
    ComputeSlotLengths();
    // Taken after the lengths and the random supports are set. Both matchers only add supports, so
    // the grid must be put back before the second runs, or it would start from the first one's
    // marks.
    const Grid before = grid;
    plain::PlainMatchAllSlots();
    const Grid expected = grid;
    grid = before;
    MatchAllSlots();
    ASSERT_EQ(grid.acrossSupport, expected.acrossSupport) << "round " << round;
    ASSERT_EQ(grid.downSupport, expected.downSupport) << "round " << round;
    // Matching only reads the candidates; narrowing them is not its work.
    ASSERT_EQ(grid.candidate, before.candidate);
  }
}

TEST_F(SlotsTest, PlainAndProgramSlotLengthsAgree) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    // Up to 59 percent black squares and a third of the squares fixed give many short slots, so
    // wholly fixed ones, whose length is 0, turn up often beside partly fixed ones.
    const int blackPercent = static_cast<int>(random() % 60);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        grid.blackSquare[x][y] = static_cast<int>(random() % 100) < blackPercent;
        grid.fixedLetter[x][y] = random() % 3 == 0;
      }
    }
    plain::PlainComputeSlotLengths();
    const Grid expected = grid;
    ComputeSlotLengths();
    ASSERT_EQ(grid.acrossLength, expected.acrossLength);
    ASSERT_EQ(grid.downLength, expected.downLength);
  }
}

// The index of the stored words follows every change of a list in place, the
// number of words the same: it is not compared letter by letter again while
// the list is unchanged.
TEST_F(SlotsTest, TheIndexFollowsAListChangedInPlace) {
  // Positions count from 1. From ABC, ABD, ABE, shifting 1 to 2 up copies them to 2 and 3 and
  // loses ABE, giving ABC, ABC, ABD; shifting 2 to 3 down gives ABD, ABE and the old ABE still in
  // place 3.
  struct Edit {
    const char* name;
    void (*apply)(WordList& list);
    const char* after;
  };
  static const Edit kEdits[] = {
      {"set", [](WordList& list) { list.Set(2, "ABX"); }, "ABCABXABE"},
      {"shift up", [](WordList& list) { list.ShiftUp(1, 2); }, "ABCABCABD"},
      {"shift down", [](WordList& list) { list.ShiftDown(2, 3); }, "ABDABEABE"},
  };
  for (const Edit& edit : kEdits) {
    SetWords({"ABC", "ABD", "ABE"});
    // The index is read once before the edit so that it already holds these words; otherwise the
    // second read could pass merely by being built for the first time.
    StartWordIndexCheck();
    ASSERT_EQ(std::string(IndexedWords(3).letters, 9), "ABCABDABE");
    // The edit goes straight to the list and leaves the word count at 3, so the count cannot
    // reveal the change. The next check has to notice it from the list itself.
    edit.apply(wordStore.lists[3]);
    StartWordIndexCheck();
    EXPECT_EQ(std::string(IndexedWords(3).letters, 9), edit.after) << edit.name;
  }
}

}  // namespace
}  // namespace tav::solver_test
