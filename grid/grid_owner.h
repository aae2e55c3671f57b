#pragma once
// Whose the grid file is. The program writes a grid file only when it is its
// own: absent, or holding exactly the bytes this program last read from it or
// wrote to it. Any other file (changed or made by someone else, not a grid, a
// link to anything but a grid read here) is left as it is, and the grid goes
// to a free name beside it. Nothing here draws.
#include <optional>
#include <string>

#include "grid/grid.h"

namespace tav {

enum class GridFileClaim {
  Free,     // nothing of that name, not even a link
  Ours,     // it holds what this program read from it or wrote to it
  Foreign,  // anything else
};
// `keptText`: the bytes last read from the file or written to it, empty when
// none.
GridFileClaim ClaimGridFile(const std::string& name, const std::string& keptText);

// `name` when nothing of that name exists, else the first free of NAME-2,
// NAME-3, ... before its ending (TAVORINE-2.GRD for TAVORINE.GRD).
std::string FreeGridFileName(const std::string& name);

struct GridKeeping {
  std::string fileName;   // the file written
  std::string leftAlone;  // the grid's former file when it was not the program's own
};
// Writes `kept` to `fileName` when that file is the program's own (see
// ClaimGridFile, `keptText` the bytes last read from it or written to it)
// and no other running program holds it, else to a free name beside it; the
// hold on the grid's file goes to the file written. A file of the program's
// own that its owner made read-only is refused, as any failed write:
// FatalError.
GridKeeping WriteOwnGridFile(const Grid& kept, const std::string& fileName,
                             const std::string& keptText);

// A file beside the grid (its ipuz, its .puz) is the program's own to
// replace when nothing of that name exists, when it holds `lastWritten`,
// what this program last wrote there (nothing when it wrote nothing), or
// when it holds `before`: what the program writes there for the grid as its
// file held it before this keep (empty when none). Any other file, an ipuz
// taken in from elsewhere among them, is the user's.
bool BesideFileIsOurs(const std::string& name, const std::optional<std::string>& lastWritten,
                      const std::string& before);

}  // namespace tav
