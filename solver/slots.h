#pragma once
// Where the words of the board go, and which stored words fit there: the
// grid the editor shows and the word store, handed to the solver's engine.
#include "solver/board_value.h"
#include "solver/slot_sweep.h"

namespace tav {

// Rewrites acrossLength and downLength from blackSquare and fixedLetter.
void ComputeSlotLengths();
// One matching sweep: sets the supports of every letter of every fitting word.
// For the tests, which check one sweep against the plain loops.
void MatchAllSlots();

// The grid as a board value: black and fixed squares, slot lengths, candidates.
BoardValue GridBoard();
// The same with only what the board shows: a square that shows a letter has
// it, every other white square all letters but those struck out by hand.
// The sets an earlier creation test left are no constraint of their own.
BoardValue ShownBoard();
// The stored words of each length, indexed; the index is checked against the
// store first.
WordsByLength StoredWords();
// The fitting words kept for the grid's slots from one test to the next.
SlotCache& GridSlotCache();
// Empties that cache, as at start.
void ForgetGridSlotCache();

}  // namespace tav
