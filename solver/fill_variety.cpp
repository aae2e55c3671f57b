/*
 * Turns the fills already given into a test on letter sets that the search can ask at every node.
 * The free squares are listed once from the board as it stands before the search, and their number
 * fixes how many must change. Each earlier fill is then reduced to one mask per free square, in
 * the same order as that list, so the test is a few bitwise operations per square.
 */
#include "solver/fill_variety.h"

#include <memory>

namespace tav {

namespace {

Square SquareOfIndex(const BoardShape& shape, int at) {
  // The inverse of the row by row numbering, with x running fastest: at width 9, index 10 gives x
  // = 2, y = 2.
  return {at % shape.width + 1, at / shape.width + 1};
}

// A square with no white neighbour is in no word: no fill sets its letter.
bool InSomeWord(const BoardShape& shape, Square s) {
  // At the edges this asks Black about coordinates 0 and width + 1 or height + 1.
  return !shape.Black({s.x - 1, s.y}) || !shape.Black({s.x + 1, s.y}) ||
         !shape.Black({s.x, s.y - 1}) || !shape.Black({s.x, s.y + 1});
}

char LetterAt(const FillLetters& fill, Square s) {
  return fill[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)];
}

}  // namespace

std::vector<int> FreeSquares(const FillBoard& board) {
  std::vector<int> free;
  for (int y = 1; y <= board.shape.height; ++y) {
    for (int x = 1; x <= board.shape.width; ++x) {
      const Square s{x, y};
      const size_t at = board.shape.Index(s);
      if (!board.shape.Black(s) && LetterCount(board.letters[at]) != 1 &&
          InSomeWord(board.shape, s)) {
        free.push_back(static_cast<int>(at));
      }
    }
  }
  return free;
}

int SquaresToChange(size_t freeSquares) {
  // Adding 2 rounds up: 6 squares give 2, 7 give 3, and 0 give 0, which makes the rule accept
  // everything.
  return static_cast<int>((freeSquares + 2) / 3);
}

int SquaresDiffering(const BoardShape& shape, const std::vector<int>& squares, const FillLetters& a,
                     const FillLetters& b) {
  int differing = 0;
  for (const int at : squares) {
    const Square s = SquareOfIndex(shape, at);
    if (LetterAt(a, s) != LetterAt(b, s)) ++differing;
  }
  return differing;
}

std::function<bool(const std::vector<LetterMask>&)> DiffersFromEach(
    const FillBoard& board, const std::vector<FillLetters>& earlier) {
  struct Rule {
    std::vector<int> free;
    int needed = 0;
    // Per earlier fill, the letter of each free square as a mask.
    std::vector<std::vector<LetterMask>> letters;
  };
  // Copies of the returned function share this one Rule, which keeps nothing of `board` or
  // `earlier` by reference.
  auto rule = std::make_shared<Rule>();
  rule->free = FreeSquares(board);
  rule->needed = SquaresToChange(rule->free.size());
  for (const FillLetters& fill : earlier) {
    std::vector<LetterMask>& letters = rule->letters.emplace_back();
    for (const int at : rule->free) {
      letters.push_back(LetterBit(LetterAt(fill, SquareOfIndex(board.shape, at))));
    }
  }
  // A square can still differ from an earlier fill while its set holds a
  // letter other than that fill's.
  return [rule](const std::vector<LetterMask>& sets) {
    for (const std::vector<LetterMask>& letters : rule->letters) {
      int canDiffer = 0;
      for (size_t i = 0; i < rule->free.size() && canDiffer < rule->needed; ++i) {
        // With A in the earlier fill, the set {A, B} counts and {A} does not; nor does an empty
        // set.
        if ((sets[static_cast<size_t>(rule->free[i])] & ~letters[i]) != 0) ++canDiffer;
      }
      // The count is an upper bound that can only fall as sets narrow, so a refusal holds for
      // every fill below; once each set is one letter it is exact.
      if (canDiffer < rule->needed) return false;
    }
    return true;
  };
}

std::function<bool(const std::vector<LetterMask>&)> DiffersFromEach(
    const BoardValue& board, const std::vector<FillLetters>& earlier) {
  return DiffersFromEach(FillBoardOf(board), earlier);
}

}  // namespace tav
