#pragma once
// The narrowing of the creation test on a board value: the matching sweep of
// every slot recorded with a length of 2 or more against the words of its
// length, and one pass of the test built on it. Draws nothing and reads no
// global record; the caller shows what each pass leaves.
#include <array>

#include "solver/board_value.h"
#include "solver/slot_words.h"

namespace tav {

// The fitting words of each slot, by its first square and direction, kept
// from sweep to sweep so that a sweep only narrows them.
struct SlotCache {
  std::array<SlotWords, (kBoardSize + 1) * (kBoardSize + 1) * 2> slots;
};

// ORs into `across` and `down` the letters that the words fitting each slot
// of `board` put in its squares, for the candidate sets `candidates`.
void SweepSlots(const BoardValue& board, const WordsByLength& words, SlotCache& cache,
                const BoardMasks& candidates, BoardMasks& across, BoardMasks& down);

// The letter sets of one creation test.
struct NarrowingState {
  BoardMasks candidate{};
  BoardMasks previous{};  // the sets at the start of the last pass
  BoardMasks across{};
  BoardMasks down{};
};

// One pass: every slot swept, then each white square that is not fixed keeps
// the letters supported both ways. A black square's supports are left as
// they are. Returns true when some white square has no letter left.
bool NarrowingPass(const BoardValue& board, const WordsByLength& words, SlotCache& cache,
                   NarrowingState& state);
// Whether the last pass changed no white square's set.
bool WhiteSetsUnchanged(const BoardValue& board, const NarrowingState& state);

}  // namespace tav
