#pragma once
// The shelf of entry 4: the grid files kept in the folder, newest first, to
// continue one of them or to start a new grid.
#include <string>
#include <vector>

namespace tav {

struct ShelfEntry {
  std::string fileName;  // as it is opened, with its folder
  std::string name;      // as listed: the name in its folder
  bool isGrid = false;   // only a grid can be chosen
  // "complete", "N of M squares with a letter", or "not a grid: LINE: what".
  std::string state;
  std::string title;       // the grid's title, when it has one
  std::string kept;        // when the file was written: "YYYY-MM-DD HH:MM"
  long long modified = 0;  // the same, in nanoseconds since the epoch
};
// The files of `folder` ("" the current one) whose names end in ".GRD"
// (either case), the ipuz crosswords (".ipuz") without a NAME.GRD beside
// them, and `alsoFile` when it exists with another ending; newest first. A
// crossword chosen is kept in NAME.GRD from then on. Each file is read with the grid reader's
// bound, never waiting.
std::vector<ShelfEntry> ListShelf(const std::string& folder, const std::string& alsoFile);

enum class ShelfChoice {
  Empty,      // no grid file in the folder; nothing was drawn
  Continued,  // the chosen grid is the grid in progress
  NewGrid,    // N: a new grid is to be started
  Back,       // Esc: back to the main menu
};
// Entry 4 with no grid in progress, under the title band.
ShelfChoice RunGridShelf();

}  // namespace tav
