#pragma once
// A board as the solver works on it, apart from the grid the editor shows:
// black squares, fixed squares, the slot lengths they give and each square's
// letter set. The narrowing and the fill search take one of these and the
// words by length, and touch nothing else.
#include <array>

#include "grid/grid.h"
#include "solver/letter_mask.h"
#include "solver/word_index.h"

namespace tav {

// One mask per square, numbered x * 10 + y (x column, y row, 1 to 9).
using BoardMasks = std::array<LetterMask, (kBoardSize + 1) * (kBoardSize + 1)>;
inline constexpr int SquareAt(int x, int y) {
  return x * (kBoardSize + 1) + y;
}

struct BoardValue {
  BoardArray<bool> black{};
  BoardArray<bool> fixed{};  // part of a word kept by key 5
  // The length of the slot starting at a square across and down, else 0; a
  // slot whose squares are all fixed is recorded as 0.
  BoardArray<uint8_t> acrossLength{};
  BoardArray<uint8_t> downLength{};
  BoardMasks letters{};
};

// Sets acrossLength and downLength from black and fixed.
void ComputeLengths(BoardValue& board);

// The words of each length 2 to 9; the entries below 2 are unused.
using WordsByLength = std::array<const LengthIndex*, kMaxWordLength + 1>;

}  // namespace tav
