#pragma once
// The layout of black squares a new grid starts from.

#include <cstdint>

#include "grid/grid.h"

namespace tav {

// Proposes random layouts of seven black squares, one in each of the columns
// and rows 2 to 8, until the user accepts one with Y; then stores it in
// blackSquare for all 81 squares. Changes nothing else of the grid.
void ProposeBlackSquares();
// The layout proposed at the clock time `number` hundredths of a second after
// midnight (the seed of its draw), as black squares.
BoardArray<bool> ProposedLayout(uint32_t number);

}  // namespace tav
