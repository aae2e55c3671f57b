#pragma once
// The choice of the layout of black squares a new grid starts from.

namespace tav {

// Proposes random layouts of seven black squares, one in each of the columns
// and rows 2 to 8, until the user accepts one with Y; then stores it in
// blackSquare for all 81 squares. Changes nothing else of the grid.
void ProposeBlackSquares();

}  // namespace tav
