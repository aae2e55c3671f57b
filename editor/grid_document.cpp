/*
 * Holds the one gridDocument of the editor and answers from it whether the grid must be written.
 * KeepGrid moves fileName and keptText forward together, and GridDiffersFromFile measures a grid
 * against that keptText. KeepChangedGrid and FileHoldingGrid take their grid from GridToKeep, so a
 * fill that is only proposed does not count.
 */
#include "editor/grid_document.h"

#include <optional>
#include <string>

#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_owner.h"

namespace tav {

GridDocument gridDocument;

GridKeeping KeepGrid(const Grid& kept) {
  // A throw here leaves both fields as they were, so a changed grid still counts as unkept.
  GridKeeping keeping = WriteOwnGridFile(kept, gridDocument.fileName, gridDocument.keptText);
  gridDocument.fileName = keeping.fileName;
  gridDocument.keptText = GridText(kept);
  return keeping;
}

std::optional<std::string> WrittenBeside(const std::string& name) {
  const auto written = gridDocument.besideWritten.find(name);
  if (written == gridDocument.besideWritten.end()) return std::nullopt;
  return written->second;
}

void KeepBesideDocument(const std::string& name, const std::string& bytes) {
  WriteGridDocument(name, bytes);
  gridDocument.besideWritten[name] = bytes;
}

const Grid& GridToKeep() {
  return gridDocument.beforeProposal ? *gridDocument.beforeProposal : grid;
}

bool GridDiffersFromFile(const Grid& g) {
  if (gridDocument.keptText.empty()) return true;
  GridReading file = ReadGridText(gridDocument.keptText, gridDocument.fileName);
  if (!file.error.empty()) return true;
  file.grid.gridInProgress = g.gridInProgress;
  // Both sides go through GridText, so a file merely laid out differently is no change.
  return GridText(file.grid) != GridText(g);
}

bool GridNeedsKeeping() {
  const Grid& kept = GridToKeep();
  return (kept.gridInProgress || gridDocument.userSet) && GridDiffersFromFile(kept);
}

std::optional<GridKeeping> KeepChangedGrid() {
  if (!GridNeedsKeeping()) return std::nullopt;
  return KeepGrid(GridToKeep());
}

std::optional<std::string> FileHoldingGrid() {
  if (gridDocument.keptText.empty() || GridDiffersFromFile(GridToKeep())) return std::nullopt;
  return gridDocument.fileName;
}

}  // namespace tav
