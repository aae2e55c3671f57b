#pragma once
// Where the words of a board go: the runs of white squares across and down
// of the 9 x 9 board value, found in one place, and the slot layout of a
// board of any size, built on the slots of its shape (grid/slot.h). The
// layout keeps each slot of two or more squares with its squares in order
// (numbered row by row, as BoardShape::Index), the runs whose squares are
// all fixed, and for every square the slot through it each way and its place
// there. Built once per search; nothing in it changes afterwards.
#include <array>
#include <vector>

#include "grid/runs.h"
#include "solver/board_value.h"

namespace tav {

// The square numbers SquareAt gives, row and column 0 unused.
inline constexpr int kSquareNumbers = (kBoardSize + 1) * (kBoardSize + 1);

// Calls visit(x, y, down, length) for every run of white squares of `black`,
// one square long or more, at its first square: across runs row by row,
// then down runs column by column. The edges end runs as black squares do.
template <typename Visit>
void ForEachRun(const BoardArray<bool>& black, Visit&& visit) {
  for (const bool down : {false, true}) {
    for (int line = 1; line <= kBoardSize; ++line) {
      auto white = [&](int p) { return !(down ? black[line][p] : black[p][line]); };
      for (int p = 1; p <= kBoardSize; ++p) {
        if (!white(p)) continue;
        const int last = RunLast(white, p);
        if (down) {
          visit(line, p, true, last - p + 1);
        } else {
          visit(p, line, false, last - p + 1);
        }
        p = last;
      }
    }
  }
}

struct SlotSquares {
  int length = 0;
  bool down = false;
  std::array<int, kLongestFillWord> square{};  // row by row from 0, in order
};

struct SlotLayout {
  std::vector<SlotSquares> slots;      // the runs recorded with a length of 2 or more
  std::vector<SlotSquares> fixedRuns;  // runs of two or more recorded 0: all fixed
  // For each square, the slot across [0] and down [1] through it (-1 none)
  // and the square's place in it.
  std::vector<std::array<int, 2>> slotAt;
  std::vector<std::array<int, 2>> placeAt;

  // The slot crossing slot s at its square k, or -1.
  int Crossing(int s, int k) const {
    const SlotSquares& slot = slots[static_cast<size_t>(s)];
    return slotAt[slot.square[k]][slot.down ? 0 : 1];
  }
  // The place of slot s's square k in the crossing slot.
  int PlaceAcross(int s, int k) const {
    const SlotSquares& slot = slots[static_cast<size_t>(s)];
    return placeAt[slot.square[k]][slot.down ? 0 : 1];
  }
};

// The 9 x 9 shape of the board value's black squares.
BoardShape ShapeOf(const BoardValue& board);

// Whether the fill search on `board` takes `slot`: one the board names, or
// when it names none, one whose squares are not all fixed.
bool Searches(const FillBoard& board, const Slot& slot);

SlotLayout LayOutSlots(const FillBoard& board);
SlotLayout LayOutSlots(const BoardValue& board);

}  // namespace tav
