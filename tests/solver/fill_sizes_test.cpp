// The fill search on boards of any size from 3 x 3 to 25 x 25: on small
// rectangles "filled" and "impossible" agree with an exhaustive search of
// the words slot by slot, and every fill is valid; on large boards a fill
// planted in the word list among decoys is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grid/slot.h"
#include "solver/fill_search.h"
#include "solver/word_index.h"
#include "support/board_values.h"

namespace tav::solver_test {
namespace {

using test::EngineWords;
using test::Sorted;

using Lists = test::WordLists;

std::string WordAt(const FillLetters& letters, const Slot& slot) {
  std::string word;
  for (int k = 0; k < slot.length; ++k) word += letters[slot.At(k).x][slot.At(k).y];
  return word;
}

// Every white square a letter of its set, every slot a word of the list,
// no word twice unless allowed.
bool ValidFill(const FillBoard& board, const FillLetters& letters, const Lists& lists,
               bool allowRepeats) {
  if (letters.width != board.shape.width || letters.height != board.shape.height) return false;
  for (int x = 1; x <= board.shape.width; ++x) {
    for (int y = 1; y <= board.shape.height; ++y) {
      const char c = letters[x][y];
      if (board.shape.Black({x, y})) {
        if (c != '#') return false;
      } else if (c < 'A' || c > 'Z' ||
                 (board.letters[board.shape.Index({x, y})] & LetterBit(c)) == 0) {
        return false;
      }
    }
  }
  std::set<std::string> seen;
  for (const Slot& slot : FindSlots(board.shape)) {
    const std::string word = WordAt(letters, slot);
    const auto& list = lists[static_cast<size_t>(slot.length)];
    if (!std::binary_search(list.begin(), list.end(), word)) return false;
    if (!allowRepeats && !seen.insert(word).second) return false;
  }
  return true;
}

// Word by word over the slots in order, each agreeing with the letters put so far.
class Exhaustive {
 public:
  Exhaustive(const FillBoard& board, const Lists& lists, bool allowRepeats)
      : board_(board),
        lists_(lists),
        allowRepeats_(allowRepeats),
        slots_(FindSlots(board.shape)),
        letters_(board.shape.black.size(), 0) {}
  bool FindsFill() { return Place(0); }

 private:
  bool Place(size_t i) {
    if (i == slots_.size()) return true;
    const Slot& slot = slots_[i];
    for (const std::string& word : lists_[static_cast<size_t>(slot.length)]) {
      if (!allowRepeats_ && std::find(used_.begin(), used_.end(), word) != used_.end()) continue;
      std::vector<size_t> put;
      bool fits = true;
      for (int k = 0; k < slot.length && fits; ++k) {
        const size_t at = board_.shape.Index(slot.At(k));
        if ((board_.letters[at] & LetterBit(word[k])) == 0) fits = false;
        if (letters_[at] == 0) {
          letters_[at] = word[k];
          put.push_back(at);
        } else if (letters_[at] != word[k]) {
          fits = false;
        }
      }
      used_.push_back(word);
      if (fits && Place(i + 1)) return true;
      used_.pop_back();
      for (const size_t at : put) letters_[at] = 0;
    }
    return false;
  }

  const FillBoard& board_;
  const Lists& lists_;
  bool allowRepeats_;
  std::vector<Slot> slots_;
  std::vector<char> letters_;
  std::vector<std::string> used_;
};

class SmallBoardTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SmallBoardTest, FilledExactlyWhenAnExhaustiveSearchFindsAFill) {
  const auto [width, height] = GetParam();
  std::mt19937 random(static_cast<uint32_t>(width * 31 + height));
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  int filled = 0;
  int impossible = 0;
  for (int round = 0; round < 120; ++round) {
    FillBoard board{BoardShape(width, height)};
    for (size_t at = 0; at < board.shape.black.size(); ++at) {
      board.shape.black[at] = below(100) < 15;
      board.letters[at] = board.shape.black[at] ? 0 : kAllLetters;
    }
    if (FindSlots(board.shape).empty()) continue;
    // A given letter now and then.
    const size_t given = static_cast<size_t>(below(static_cast<int>(board.letters.size())));
    if (round % 4 == 0 && !board.shape.black[given]) board.letters[given] = LetterBit('A');
    // Words over three letters, enough of each length that some boards fill.
    Lists lists;
    for (int length = kMinWordLength; length <= std::max(width, height); ++length) {
      for (int n = 0; n < 3 + round % 10; ++n) {
        std::string word;
        for (int k = 0; k < length; ++k) word += static_cast<char>('A' + below(3));
        lists[static_cast<size_t>(length)].push_back(word);
      }
    }
    lists = Sorted(lists);
    const EngineWords words(lists);
    const bool allowRepeats = round % 2 == 0;
    FillOptions options;
    options.seed = static_cast<uint32_t>(round);
    options.allowRepeats = allowRepeats;
    options.restartFailures = 2;
    const FillResult result = FindFill(board, words.byLength, options);
    ASSERT_NE(result.outcome, FillOutcome::Stopped);
    const bool found = Exhaustive(board, lists, allowRepeats).FindsFill();
    ASSERT_EQ(result.outcome == FillOutcome::Filled, found) << "round " << round;
    if (found) {
      ++filled;
      ASSERT_TRUE(ValidFill(board, result.letters, lists, allowRepeats)) << "round " << round;
    } else {
      ++impossible;
    }
  }
  EXPECT_GT(filled, 5);
  EXPECT_GT(impossible, 5);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, SmallBoardTest,
                         ::testing::Values(std::pair{3, 3}, std::pair{4, 3}, std::pair{3, 5},
                                           std::pair{5, 4}));

// A layout of random blacks (none in a run of one white square's slot
// count) filled with random letters: its words, with as many decoys of each
// length, are the list. The search finds a fill, which is valid.
class PlantedFillTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PlantedFillTest, APlantedFillAmongDecoysIsFound) {
  const auto [width, height] = GetParam();
  std::mt19937 random(static_cast<uint32_t>(width * 97 + height));
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int round = 0; round < 3; ++round) {
    FillBoard board{BoardShape(width, height)};
    std::string planted(board.shape.black.size(), '#');
    for (size_t at = 0; at < planted.size(); ++at) {
      board.shape.black[at] = below(100) < 18;
      if (board.shape.black[at]) continue;
      planted[at] = static_cast<char>('A' + below(26));
      board.letters[at] = kAllLetters;
    }
    const std::vector<Slot> slots = FindSlots(board.shape);
    if (slots.empty()) continue;
    Lists lists;
    for (const Slot& slot : slots) {
      std::string word;
      for (int k = 0; k < slot.length; ++k) word += planted[board.shape.Index(slot.At(k))];
      lists[static_cast<size_t>(slot.length)].push_back(word);
      std::string decoy = word;
      decoy[static_cast<size_t>(below(slot.length))] = static_cast<char>('A' + below(26));
      lists[static_cast<size_t>(slot.length)].push_back(decoy);
    }
    lists = Sorted(lists);
    const EngineWords words(lists);
    FillOptions options;
    options.seed = static_cast<uint32_t>(round + 1);
    options.allowRepeats = true;
    options.stop = [](const FillProgress& progress) { return progress.nodes > 200000; };
    const FillResult result = FindFill(board, words.byLength, options);
    ASSERT_EQ(result.outcome, FillOutcome::Filled) << width << " x " << height;
    EXPECT_TRUE(ValidFill(board, result.letters, lists, true)) << width << " x " << height;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, PlantedFillTest,
                         ::testing::Values(std::pair{15, 15}, std::pair{21, 21}, std::pair{25, 25},
                                           std::pair{25, 6}, std::pair{7, 23}));

}  // namespace
}  // namespace tav::solver_test
