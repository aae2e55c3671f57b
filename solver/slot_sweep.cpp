#include "solver/slot_sweep.h"

#include "grid/grid.h"
#include "solver/slot_words.h"
#include "solver/word_index.h"

namespace tav {

namespace {

// The fitting words of each slot, by its first square and direction.
std::array<SlotWords, (kBoardSize + 1) * (kBoardSize + 1) * 2>& SlotStates() {
  static std::array<SlotWords, (kBoardSize + 1) * (kBoardSize + 1) * 2> states;
  return states;
}

void SweepSlot(int x, int y, bool down, int length, const BoardMasks& candidates,
               BoardMasks& support) {
  // A length that would run off the board cannot come from the slot analysis.
  if ((down ? y : x) + length - 1 > kBoardSize) return;
  const int step = down ? 1 : kBoardSize + 1;
  const int first = SquareAt(x, y);
  std::array<LetterMask, kMaxWordLength> masks;
  for (int k = 0; k < length; ++k) masks[k] = candidates[first + k * step];
  SlotWords& slot = SlotStates()[first * 2 + (down ? 1 : 0)];
  slot.Update(IndexedWords(length), masks.data());
  for (int k = 0; k < length; ++k) support[first + k * step] |= slot.Support(k);
}

}  // namespace

BoardMasks CandidateMasks() {
  BoardMasks masks{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) masks[SquareAt(x, y)] = MaskOf(grid.candidate[x][y]);
  }
  return masks;
}

void SweepSlots(const BoardMasks& candidates, BoardMasks& across, BoardMasks& down) {
  // The slots of lengths 2 to 8 start at any white square; those of 9 fill a
  // whole row or column and are looked for at its first square only.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (grid.blackSquare[x][y]) continue;
      const int downLength = grid.downLength[x][y];
      const int acrossLength = grid.acrossLength[x][y];
      if (downLength >= 2 && downLength <= 8) SweepSlot(x, y, true, downLength, candidates, down);
      if (acrossLength >= 2 && acrossLength <= 8) {
        SweepSlot(x, y, false, acrossLength, candidates, across);
      }
    }
  }
  for (int i = 1; i <= kBoardSize; ++i) {
    if (!grid.blackSquare[i][1] && grid.downLength[i][1] == kBoardSize) {
      SweepSlot(i, 1, true, kBoardSize, candidates, down);
    }
    if (!grid.blackSquare[1][i] && grid.acrossLength[1][i] == kBoardSize) {
      SweepSlot(1, i, false, kBoardSize, candidates, across);
    }
  }
}

}  // namespace tav
