#pragma once
// The grid kept on disk: F2 writes it (and the ipuz and Across Lite .puz of
// a complete grid beside it), leaving the editor writes a grid that would otherwise be lost, and a
// grid read from a grid file becomes the grid in progress.
#include <string>

namespace tav {

struct Grid;

// F2: writes the grid file, and the ipuz and .puz when the grid is complete,
// and shows where they went until the next key, which stays for the editor.
void KeepGridOnDisk();
// For a message that takes the key that dismisses it: when that key was F2,
// the grid is kept as F2 keeps it. True when it was F2.
bool KeepGridIfF2Taken();
// Leaving the editor: a grid in progress or set by the user that its file
// does not hold is written there first. A failure, or a file that was not
// the program's own, is shown until a key, which is taken.
void KeepGridOnLeaving();
// Makes the grid read from `fileName`, whose bytes were `text`, the grid in
// progress, as written.
void TakeKeptGrid(const Grid& kept, const std::string& fileName, const std::string& text);

}  // namespace tav
