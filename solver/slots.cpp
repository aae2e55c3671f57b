#include "solver/slots.h"

#include <array>

#include "grid/grid.h"
#include "solver/slot_sweep.h"
#include "solver/word_index.h"

namespace tav {

namespace {

// One row or column of the board: the square at position p (1..9) along it.
struct Line {
  bool down;
  int fixedAt;  // the column of a down line, the row of an across line
  bool Black(int p) const {
    return down ? grid.blackSquare[fixedAt][p] : grid.blackSquare[p][fixedAt];
  }
  bool Fixed(int p) const {
    return down ? grid.fixedLetter[fixedAt][p] : grid.fixedLetter[p][fixedAt];
  }
  uint8_t& Length(int p) const {
    return down ? grid.downLength[fixedAt][p] : grid.acrossLength[p][fixedAt];
  }
};

// Records at each slot's first square its length, or 0 when all its squares are fixed.
void RecordSlotsOf(const Line& line) {
  // The edges end slots as black squares do.
  std::array<bool, kBoardSize + 2> black{};
  black[0] = black[kBoardSize + 1] = true;
  for (int p = 1; p <= kBoardSize; ++p) {
    black[p] = line.Black(p);
    line.Length(p) = 0;
  }
  for (int p = 1; p <= kBoardSize; ++p) {
    if (black[p] || !black[p - 1]) continue;
    int last = p;
    bool allFixed = line.Fixed(p);
    while (!black[last + 1]) {
      ++last;
      if (!line.Fixed(last)) allFixed = false;
    }
    if (!allFixed) line.Length(p) = static_cast<uint8_t>(last - p + 1);
  }
}

}  // namespace

void ComputeSlotLengths() {
  for (int x = 1; x <= kBoardSize; ++x) RecordSlotsOf(Line{true, x});
  for (int y = 1; y <= kBoardSize; ++y) RecordSlotsOf(Line{false, y});
}

void MatchAllSlots() {
  BoardMasks across{};
  BoardMasks down{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      across[SquareAt(x, y)] = MaskOf(grid.acrossSupport[x][y]);
      down[SquareAt(x, y)] = MaskOf(grid.downSupport[x][y]);
    }
  }
  StartWordIndexCheck();
  SweepSlots(CandidateMasks(), across, down);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      StoreMask(across[SquareAt(x, y)], grid.acrossSupport[x][y]);
      StoreMask(down[SquareAt(x, y)], grid.downSupport[x][y]);
    }
  }
}

}  // namespace tav
