// The one place that finds the runs of white squares: the slot lengths of a
// board value and the slots the fill search works on.
#include "solver/slot_layout.h"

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

SlotLayout LayOutSlots(const BoardValue& board) {
  SlotLayout layout;
  for (auto& at : layout.slotAt) at = {-1, -1};
  ForEachRun(board.black, [&](int x, int y, bool down, int length) {
    if (length < kMinWordLength) return;
    SlotSquares run;
    run.length = length;
    run.down = down;
    for (int k = 0; k < length; ++k) run.square[k] = down ? SquareAt(x, y + k) : SquareAt(x + k, y);
    const int recorded = down ? board.downLength[x][y] : board.acrossLength[x][y];
    if (recorded == 0) {
      layout.fixedRuns.push_back(run);
      return;
    }
    const int s = static_cast<int>(layout.slots.size());
    for (int k = 0; k < length; ++k) {
      layout.slotAt[run.square[k]][down ? 1 : 0] = s;
      layout.placeAt[run.square[k]][down ? 1 : 0] = k;
    }
    layout.slots.push_back(run);
  });
  return layout;
}

}  // namespace tav
