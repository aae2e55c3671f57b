#pragma once
// Where the words of a board go, at any size: the board's shape (its width,
// height and black squares), the slot value (a run of two or more white
// squares: its first square, direction and length, and so its squares) and
// the one walk that finds every slot of a shape, with the numbers a solver
// reads beside them. The runs follow the same rule as `RunFirst`/`RunLast`:
// a black square or the edge of the board ends a run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/square.h"

namespace tav {

// The largest board a shape may have each way.
inline constexpr int kLargestBoardSide = 25;

struct BoardShape {
  int width = kBoardSize;
  int height = kBoardSize;
  std::vector<bool> black = std::vector<bool>(kBoardSize * kBoardSize, false);  // row by row

  BoardShape() = default;
  BoardShape(int w, int h)
      : width(w),
        height(h),
        black(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false) {}
  bool Inside(Square s) const { return s.x >= 1 && s.x <= width && s.y >= 1 && s.y <= height; }
  // Squares outside the board count as black.
  bool Black(Square s) const { return !Inside(s) || black[Index(s)]; }
  void SetBlack(Square s, bool b) { black[Index(s)] = b; }
  std::size_t Index(Square s) const {
    return static_cast<std::size_t>(s.y - 1) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(s.x - 1);
  }
};

struct Slot {
  Square first;
  Direction direction = Direction::Across;
  int length = 0;

  // The square k (0 to length - 1) of the slot.
  Square At(int k) const {
    return direction == Direction::Across ? Square{first.x + k, first.y}
                                          : Square{first.x, first.y + k};
  }
  std::vector<Square> Squares() const;
  friend bool operator==(const Slot&, const Slot&) = default;
};

// Whether an across slot and a down slot share a square.
bool Crosses(const Slot& a, const Slot& b);

// Every slot of the shape: across slots row by row, left to right, then down
// slots column by column, top to bottom. Runs of one square are no slot.
std::vector<Slot> FindSlots(const BoardShape& shape);

// A slot with the number a solver reads at its first square: a white square
// that starts an across or a down slot takes the next number in reading order.
struct NumberedSlot {
  int number = 0;
  Slot slot;
};
// The slots of the shape numbered: the across slots in number order, then the
// down slots in number order.
std::vector<NumberedSlot> NumberSlots(const BoardShape& shape);
// Per square, row by row, the number at it, or 0.
std::vector<int> SquareNumbers(const BoardShape& shape);

}  // namespace tav
