#include "solver/slot_sweep.h"

namespace tav {

namespace {

void SweepSlot(int x, int y, bool down, int length, const WordsByLength& words, SlotCache& cache,
               const BoardMasks& candidates, BoardMasks& support) {
  // A length that would run off the board cannot come from the slot analysis.
  if ((down ? y : x) + length - 1 > kBoardSize) return;
  const int step = down ? 1 : kBoardSize + 1;
  const int first = SquareAt(x, y);
  std::array<LetterMask, kMaxWordLength> masks;
  for (int k = 0; k < length; ++k) masks[k] = candidates[first + k * step];
  SlotWords& slot = cache.slots[first * 2 + (down ? 1 : 0)];
  slot.Update(*words[length], masks.data());
  for (int k = 0; k < length; ++k) support[first + k * step] |= slot.Support(k);
}

// The supports a white square starts a pass with: every letter across or
// down when it is a slot of one square that way, none otherwise.
void ResetSupports(const BoardValue& board, NarrowingState& state) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (board.black[x][y]) continue;
      const int at = SquareAt(x, y);
      state.down[at] = board.downLength[x][y] == 1 ? kAllLetters : 0;
      state.across[at] = board.acrossLength[x][y] == 1 ? kAllLetters : 0;
    }
  }
}

}  // namespace

void SweepSlots(const BoardValue& board, const WordsByLength& words, SlotCache& cache,
                const BoardMasks& candidates, BoardMasks& across, BoardMasks& down) {
  // The slots of lengths 2 to 8 start at any white square; those of 9 fill a
  // whole row or column and are looked for at its first square only.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (board.black[x][y]) continue;
      const int downLength = board.downLength[x][y];
      const int acrossLength = board.acrossLength[x][y];
      if (downLength >= 2 && downLength <= 8) {
        SweepSlot(x, y, true, downLength, words, cache, candidates, down);
      }
      if (acrossLength >= 2 && acrossLength <= 8) {
        SweepSlot(x, y, false, acrossLength, words, cache, candidates, across);
      }
    }
  }
  for (int i = 1; i <= kBoardSize; ++i) {
    if (!board.black[i][1] && board.downLength[i][1] == kBoardSize) {
      SweepSlot(i, 1, true, kBoardSize, words, cache, candidates, down);
    }
    if (!board.black[1][i] && board.acrossLength[1][i] == kBoardSize) {
      SweepSlot(1, i, false, kBoardSize, words, cache, candidates, across);
    }
  }
}

bool NarrowingPass(const BoardValue& board, const WordsByLength& words, SlotCache& cache,
                   NarrowingState& state) {
  state.previous = state.candidate;
  ResetSupports(board, state);
  SweepSlots(board, words, cache, state.candidate, state.across, state.down);
  bool dead = false;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (board.black[x][y]) continue;
      const int at = SquareAt(x, y);
      if (!board.fixed[x][y]) state.candidate[at] = state.across[at] & state.down[at];
      if (state.candidate[at] == 0) dead = true;
    }
  }
  return dead;
}

bool WhiteSetsUnchanged(const BoardValue& board, const NarrowingState& state) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const int at = SquareAt(x, y);
      if (!board.black[x][y] && state.candidate[at] != state.previous[at]) return false;
    }
  }
  return true;
}

}  // namespace tav
