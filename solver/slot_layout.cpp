// The one place that finds the runs of white squares: the slot lengths of a
// board value and the slots the fill search works on.
#include "solver/slot_layout.h"

#include <algorithm>

namespace tav {

// Declared with the board value, which every user of the lengths includes.
void ComputeLengths(BoardValue& board) {
  board.acrossLength = {};
  board.downLength = {};
  ForEachRun(board.black, [&](int x, int y, bool down, int length) {
    bool allFixed = true;
    for (int k = 0; k < length; ++k) {
      if (!(down ? board.fixed[x][y + k] : board.fixed[x + k][y])) allFixed = false;
    }
    if (allFixed) return;
    (down ? board.downLength : board.acrossLength)[x][y] = static_cast<uint8_t>(length);
  });
}

BoardShape ShapeOf(const BoardValue& board) {
  BoardShape shape(kBoardSize, kBoardSize);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) shape.SetBlack({x, y}, board.black[x][y]);
  }
  return shape;
}

FillBoard FillBoardOf(const BoardValue& board) {
  FillBoard fill{BoardShape(kBoardSize, kBoardSize)};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const size_t at = fill.shape.Index({x, y});
      fill.shape.black[at] = board.black[x][y];
      fill.fixed[at] = board.fixed[x][y];
      fill.letters[at] = board.letters[SquareAt(x, y)];
    }
  }
  return fill;
}

bool Searches(const FillBoard& board, const Slot& slot) {
  if (board.searched) {
    return std::find(board.searched->begin(), board.searched->end(), slot) != board.searched->end();
  }
  for (int k = 0; k < slot.length; ++k) {
    if (!board.fixed[board.shape.Index(slot.At(k))]) return true;
  }
  return false;
}

// A run whose squares are all fixed is no slot to search: the board value
// records it with a length of 0, and so does this, unless the board names
// the slots searched.
SlotLayout LayOutSlots(const FillBoard& board) {
  SlotLayout layout;
  layout.slotAt.assign(board.shape.black.size(), {-1, -1});
  layout.placeAt.assign(board.shape.black.size(), {0, 0});
  for (const Slot& slot : FindSlots(board.shape)) {
    SlotSquares run;
    run.length = slot.length;
    run.down = slot.direction == Direction::Down;
    for (int k = 0; k < slot.length; ++k) {
      run.square[k] = static_cast<int>(board.shape.Index(slot.At(k)));
    }
    if (!Searches(board, slot)) {
      layout.fixedRuns.push_back(run);
      continue;
    }
    const int s = static_cast<int>(layout.slots.size());
    const int way = run.down ? 1 : 0;
    for (int k = 0; k < slot.length; ++k) {
      layout.slotAt[static_cast<size_t>(run.square[k])][way] = s;
      layout.placeAt[static_cast<size_t>(run.square[k])][way] = k;
    }
    layout.slots.push_back(run);
  }
  return layout;
}

// The board value's recorded lengths say which runs are searched: a run
// recorded 0 is not, though its squares may not all be fixed.
SlotLayout LayOutSlots(const BoardValue& board) {
  SlotLayout layout;
  const BoardShape shape(kBoardSize, kBoardSize);
  layout.slotAt.assign(shape.black.size(), {-1, -1});
  layout.placeAt.assign(shape.black.size(), {0, 0});
  ForEachRun(board.black, [&](int x, int y, bool down, int length) {
    if (length < kMinWordLength) return;
    SlotSquares run;
    run.length = length;
    run.down = down;
    for (int k = 0; k < length; ++k) {
      run.square[k] = static_cast<int>(shape.Index(down ? Square{x, y + k} : Square{x + k, y}));
    }
    const int recorded = down ? board.downLength[x][y] : board.acrossLength[x][y];
    if (recorded == 0) {
      layout.fixedRuns.push_back(run);
      return;
    }
    const int s = static_cast<int>(layout.slots.size());
    for (int k = 0; k < length; ++k) {
      layout.slotAt[static_cast<size_t>(run.square[k])][down ? 1 : 0] = s;
      layout.placeAt[static_cast<size_t>(run.square[k])][down ? 1 : 0] = k;
    }
    layout.slots.push_back(run);
  });
  return layout;
}

}  // namespace tav
