#pragma once
// The grid kept on disk: F2 writes it (and the ipuz and Across Lite .puz of
// a complete grid beside it), entry 4 offers it back, and a grid read from it becomes the grid in
// progress.

namespace tav {

struct Grid;

// F2: writes the grid file, and the ipuz and .puz when the grid is complete,
// and shows where they went until the next key, which stays for the editor.
void KeepGridOnDisk();
// Entry 4 with no grid in progress: when the grid file holds a grid, shows it
// and asks whether to continue it. True when the user took it (it is then the
// grid in progress); false, with the grid as it was, otherwise.
bool ContinueKeptGrid();
// Makes the grid read from the grid file the grid in progress, as written.
void TakeKeptGrid(const Grid& kept);

}  // namespace tav
