#pragma once
// Key 8 of the grid editor: the free squares filled with stored words.
#include <vector>

#include "solver/fill_search.h"

namespace tav {

// Runs the creation test, then the fill search; shows each fill found and
// asks whether to keep it. Y keeps its letters as typed letters and shows the
// creation test on the filled grid, N looks for another fill, Esc puts the
// board back as it was before the key. The key that dismisses one of its
// messages is taken, not carried out.
void FillFreeSquares();

// The options of the search that follows the fills `shown`: each search
// starts afresh with a seed of its own, so that a fill differs broadly from
// the one before, and none of those shown comes again.
FillOptions FillKeyOptions(const std::vector<FillLetters>& shown);

}  // namespace tav
