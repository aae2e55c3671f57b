#include "solver/fill_variety.h"

#include <memory>

namespace tav {

namespace {

int XOf(int square) {
  return square / (kBoardSize + 1);
}
int YOf(int square) {
  return square % (kBoardSize + 1);
}

bool White(const BoardValue& board, int x, int y) {
  return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize && !board.black[x][y];
}

// A square with no white neighbour is in no word: no fill sets its letter.
bool InSomeWord(const BoardValue& board, int x, int y) {
  return White(board, x - 1, y) || White(board, x + 1, y) || White(board, x, y - 1) ||
         White(board, x, y + 1);
}

}  // namespace

std::vector<int> FreeSquares(const BoardValue& board) {
  std::vector<int> free;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!board.black[x][y] && LetterCount(board.letters[SquareAt(x, y)]) != 1 &&
          InSomeWord(board, x, y)) {
        free.push_back(SquareAt(x, y));
      }
    }
  }
  return free;
}

int SquaresToChange(size_t freeSquares) {
  return static_cast<int>((freeSquares + 2) / 3);
}

int SquaresDiffering(const std::vector<int>& squares, const FillLetters& a, const FillLetters& b) {
  int differing = 0;
  for (const int at : squares) {
    if (a[XOf(at)][YOf(at)] != b[XOf(at)][YOf(at)]) ++differing;
  }
  return differing;
}

std::function<bool(const BoardMasks&)> DiffersFromEach(const BoardValue& board,
                                                       const std::vector<FillLetters>& earlier) {
  struct Rule {
    std::vector<int> free;
    int needed = 0;
    // Per earlier fill, the letter of each free square as a mask.
    std::vector<std::vector<LetterMask>> letters;
  };
  auto rule = std::make_shared<Rule>();
  rule->free = FreeSquares(board);
  rule->needed = SquaresToChange(rule->free.size());
  for (const FillLetters& fill : earlier) {
    std::vector<LetterMask>& letters = rule->letters.emplace_back();
    for (const int at : rule->free) letters.push_back(LetterBit(fill[XOf(at)][YOf(at)]));
  }
  // A square can still differ from an earlier fill while its set holds a
  // letter other than that fill's.
  return [rule](const BoardMasks& sets) {
    for (const std::vector<LetterMask>& letters : rule->letters) {
      int canDiffer = 0;
      for (size_t i = 0; i < rule->free.size() && canDiffer < rule->needed; ++i) {
        if ((sets[static_cast<size_t>(rule->free[i])] & ~letters[i]) != 0) ++canDiffer;
      }
      if (canDiffer < rule->needed) return false;
    }
    return true;
  };
}

}  // namespace tav
