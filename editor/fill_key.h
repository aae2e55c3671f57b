#pragma once
// Key 8 of the grid editor: the free squares filled with stored words.
#include <vector>

#include "solver/fill_search.h"

namespace tav {

// Runs the creation test from the letters the board shows (the sets left by
// an earlier test are no constraint, letters struck out with key 6 stay
// out), then the fill search; shows each fill found and
// asks whether to keep it. Y keeps its letters as typed letters and shows the
// creation test on the filled grid, N looks for another fill, Esc puts the
// board back as it was before the key. The key that dismisses one of its
// messages is taken, not carried out.
void FillFreeSquares();

// The options of the search that follows the fills `shown` on the board
// `given`: each search starts afresh with a seed of its own, and a fill
// differs from each of those shown in a third of the free squares.
FillOptions FillKeyOptions(const BoardValue& given, const std::vector<FillLetters>& shown);

}  // namespace tav
