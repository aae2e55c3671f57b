#pragma once
// The grid's document in the editor: the file the grid is kept in and the
// bytes last written there or read from it, which tell whether the grid has
// changed since and whether the file is still the program's own
// (grid/grid_owner.h), with what the program last wrote beside it. The keep
// of the grid to that file is here; the rules of whose a file is and the
// writers of the grid's files are the model's. Nothing here draws.
#include <map>
#include <optional>
#include <string>

#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_owner.h"

namespace tav {

// Reset with `gridDocument = GridDocument{};`
struct GridDocument {
  std::string fileName = kGridFileName;
  std::string keptText;
  // The name the files of new grids are made from: the grid file named at
  // start, TAVORINE.GRD by default.
  std::string newGridName = kGridFileName;
  // The user has set a letter or a black square of this grid: it is kept on
  // the way out even before it is in progress.
  bool userSet = false;
  // While key 8 shows a fill that is not taken yet: the grid as it was before
  // the key, which a stop keeps instead of the fill on the board.
  std::optional<Grid> beforeProposal;
  // The files beside the grid (its ipuz, its .puz) as this program last
  // wrote them, by name: what it may replace.
  std::map<std::string, std::string> besideWritten;
};
extern GridDocument gridDocument;

// Writes `kept` to the grid's file when that file is the program's own, else
// to a free name beside it, which becomes the grid's file
// (WriteOwnGridFile). The text written becomes gridDocument.keptText. A
// failure throws FatalError.
GridKeeping KeepGrid(const Grid& kept);

// What this program last wrote to the file beside the grid at `name`, if
// anything.
std::optional<std::string> WrittenBeside(const std::string& name);
// Writes a document beside the grid (WriteGridDocument) and takes note of it
// as the program's own. A failure throws FatalError.
void KeepBesideDocument(const std::string& name, const std::string& bytes);

// The grid a keep writes now: the board as it was before a fill on show,
// else the board.
const Grid& GridToKeep();
// Whether the grid differs from what its file holds (any grid differs from
// no file); whether it is in progress aside.
bool GridDiffersFromFile(const Grid& g);
// The grid is worth keeping on the way out: in progress or set by the user,
// and not what its file holds.
bool GridNeedsKeeping();
// Writes the grid when it needs keeping: what was written, or nothing.
// A failure throws FatalError.
std::optional<GridKeeping> KeepChangedGrid();
// The grid's file when it holds the grid as it is now.
std::optional<std::string> FileHoldingGrid();

}  // namespace tav
