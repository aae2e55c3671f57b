#pragma once
// The matching sweep on letter masks: every slot recorded with a length of 2
// or more (in acrossLength and downLength, at its first square) against the
// stored words of its length.
#include <array>

#include "solver/letter_mask.h"

namespace tav {

// One mask per square, numbered x * 10 + y (x column, y row, 1 to 9).
using BoardMasks = std::array<LetterMask, (kBoardSize + 1) * (kBoardSize + 1)>;
inline constexpr int SquareAt(int x, int y) {
  return x * (kBoardSize + 1) + y;
}

BoardMasks CandidateMasks();

// ORs into `across` and `down` the letters that the words fitting each slot
// put in its squares, for the candidate sets `candidates`. The slots are those
// of the grid's recorded lengths; each keeps its fitting words for the next
// sweep. Call StartWordIndexCheck first when the word store may have changed.
void SweepSlots(const BoardMasks& candidates, BoardMasks& across, BoardMasks& down);

}  // namespace tav
