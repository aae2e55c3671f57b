#pragma once
// A board as the solver works on it, apart from the grid the editor shows:
// black squares, fixed squares, the slot lengths they give and each square's
// letter set. The narrowing and the fill search take one of these and the
// words by length, and touch nothing else.
#include <array>
#include <optional>
#include <vector>

#include "grid/grid.h"
#include "grid/slot.h"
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

// The words of each length 2 to 25 (2 to 9 for the creation test); the
// entries below 2 are unused, and a length without words is nullptr.
using WordsByLength = std::array<const LengthIndex*, kLongestFillWord + 1>;

// A board of any size from 1 x 1 to 25 x 25 as the fill search takes it:
// its shape, and per square, row by row (BoardShape::Index), whether it is
// fixed and its letter set (0 on black squares).
struct FillBoard {
  BoardShape shape;
  std::vector<bool> fixed = std::vector<bool>(shape.black.size(), false);
  std::vector<LetterMask> letters = std::vector<LetterMask>(shape.black.size(), 0);
  // When given, the slots searched, whatever their squares: every other run
  // constrains nothing (its word still counts against repeats). Else every
  // slot whose squares are not all fixed.
  std::optional<std::vector<Slot>> searched;

  FillBoard() = default;
  explicit FillBoard(const BoardShape& s)
      : shape(s), fixed(s.black.size(), false), letters(s.black.size(), 0) {}
};

// The 9 x 9 board value as the fill search takes it.
FillBoard FillBoardOf(const BoardValue& board);

}  // namespace tav
