#pragma once
// The grid and the word store handed to the engine: a grid as a board value,
// the slot lengths the grid records, the stored words indexed by length and
// the fitting words kept for the grid's slots. The engine itself reads no
// global record; this is where the program's records meet it.
#include "grid/grid.h"
#include "solver/board_value.h"
#include "solver/slot_sweep.h"

namespace tav {

// Where a grid comes from, which says how it becomes a board value. The grid
// in use hands on the slot lengths it records and every square's set as it
// holds it, black squares' too. A grid read from a file records no slot
// lengths: they are measured from its black and fixed squares, and its black
// squares hold no letter, as on a fill board.
enum class GridSource { InUse, ReadFromFile };
// The board value of `g`: black and fixed squares, slot lengths and sets.
BoardValue BoardOfGrid(const Grid& g, GridSource source);

// Rewrites acrossLength and downLength from blackSquare and fixedLetter.
void ComputeSlotLengths();

// The grid in use as a board value, with the slot lengths it records.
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

// For the tests only, which check one sweep against the plain loops: one
// matching sweep over the grid in use, setting the supports of every letter
// of every fitting word.
void MatchAllSlots();

}  // namespace tav
