#pragma once
// The layouts of black squares a new grid starts from: seven black squares,
// one in each of the columns and rows 2 to 8, drawn from the clock time.

#include <array>
#include <cstdint>

#include "console/console.h"
#include "grid/grid.h"

namespace tav {

// For each column k from 2 to 8, the row of its black square.
using BlackRows = std::array<uint8_t, kBoardSize>;

// The layout drawn at the clock time `now`.
BlackRows DrawLayout(const TimeOfDay& now);
// The layout as black squares for all 81 squares.
BoardArray<bool> LayoutOf(const BlackRows& blackRow);
// The layout proposed at the clock time `number` hundredths of a second after
// midnight (the seed of its draw), as black squares.
BoardArray<bool> ProposedLayout(uint32_t number);

}  // namespace tav
