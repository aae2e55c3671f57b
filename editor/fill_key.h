#pragma once
// Key 8 of the grid editor: the free squares filled with stored words.

namespace tav {

// Runs the creation test, then the fill search; shows each fill found and
// asks whether to keep it. Y keeps its letters as typed letters and shows the
// creation test on the filled grid, N looks for another fill, Esc puts the
// board back as it was before the key.
void FillFreeSquares();

}  // namespace tav
