#pragma once
// The clue sheet (F3 in the grid editor): the title, the author and the
// grid's entries as a solver reads them, numbered, across then down, each
// with its letters, its length and its clue, and the clues whose entry is
// gone. The user chooses a line and writes its text on a line editor. The
// sheet changes only grid.text, never the board; what is typed is in
// grid.text at every key, so a stop keeps it.

namespace tav {

// Runs the sheet until Esc or F3, then draws the editor screen again.
void RunClueSheet();

}  // namespace tav
