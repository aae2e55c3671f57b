#pragma once
// The command line of tavorine: [GRIDFILE], --help and --version. It is read
// before the terminal is touched, and so is the grid file it names.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "grid/grid_file.h"

namespace tav {

inline constexpr int kUsageError = 2;

// What the program starts with.
struct StartRequest {
  std::string gridFileName = kGridFileName;
  // The named file's grid when the file exists: the grid in progress from the start.
  std::optional<Grid> grid;
  std::string gridText;  // the named file's bytes, when it holds a grid
};

// Arguments without the program's name. Fills `request` and gives nothing
// when the program is to run; otherwise the exit code, after the help or the
// version on `out`, or one line on `err` for a usage error or a grid file
// that cannot be read as a grid.
std::optional<int> ReadCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err, StartRequest& request);

}  // namespace tav
