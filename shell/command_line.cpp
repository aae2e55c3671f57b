/*
 * Turns the arguments into a request to start with or an exit status. An empty result means the
 * program goes on; a value means it ends with that status, its text already written to out or err.
 * Options are settled before any file is read, and an ipuz document is then redirected to a grid
 * file of its own.
 */
#include "shell/command_line.h"

#include <ostream>

#include "console/command_options.h"
#include "grid/grid_ipuz.h"

namespace tav {

namespace {

constexpr const char* kHelp =
    "usage: tavorine [GRIDFILE]\n"
    "Composes a 9 x 9 crossword grid on the terminal, with the word file\n"
    "TAVORINE.DIC and the settings file TAVORINE.YOU of the current folder.\n"
    "GRIDFILE (default TAVORINE.GRD) is the file that F2 keeps the grid in,\n"
    "with an ipuz document beside it once the grid is complete; when it\n"
    "exists, its grid is the grid in progress from the start. A 9 x 9 ipuz\n"
    "crossword (FILE.ipuz) is taken in with its title, author and clues, and\n"
    "kept in FILE.GRD beside it.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n"
    "Exit status: 0 every normal way out, the missing word file included;\n"
    "1 the terminal cannot be used (too small, unknown, not a terminal), a\n"
    "file operation failed, or another tavorine holds the folder; 2 a usage\n"
    "error or a grid file that cannot be read; 128 + N ended by signal N.\n";

struct Parsed {
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
  OptionProblem problem;
};

Parsed Parse(const std::vector<std::string>& args) {
  static constexpr option kOptions[] = {kHelpOption, kVersionOption};
  Parsed parsed;
  // Only two options exist, so any id other than help's is the version's.
  parsed.problem = ReadOptions(
      args, kOptions,
      [&](int id, const char*) -> OptionProblem {
        (id == kHelpOption.val ? parsed.help : parsed.version) = true;
        return std::nullopt;
      },
      parsed.operands);
  // Returning here keeps the operand checks from replacing the option's own message.
  if (parsed.problem) return parsed;
  if (parsed.operands.size() > 1) parsed.problem = "one grid file at most (see --help)";
  if (parsed.operands.size() == 1 && parsed.operands[0].empty()) {
    parsed.problem = "the grid file's name is empty (see --help)";
  }
  return parsed;
}

// An ipuz crossword named on the command line: its grid is the grid in
// progress, kept in a grid file of its own beside it, never in the ipuz.
std::optional<int> TakeCrosswordIn(const GridFileReading& file, std::ostream& err,
                                   StartRequest& request) {
  const std::string gridName = GridFileNameOfIpuz(request.gridFileName);
  // Anything already at the new name stops the start, even a file that cannot be read, since
  // keeping the grid would write over it. An unchanged name is the file just read, so its presence
  // is no conflict.
  if (gridName != request.gridFileName && ReadGridFile(gridName).state != GridFileState::Missing) {
    err << "tavorine: " << gridName << " already exists; start with it, or move it away\n";
    return kUsageError;
  }
  // The request's gridText is not set, because the text read belongs to the ipuz document and not
  // to this grid file.
  request.gridFileName = gridName;
  request.grid = file.reading.grid;
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err, StartRequest& request) {
  const Parsed parsed = Parse(args);
  // Problems come before help, so --help with two grid files is still a usage error.
  if (parsed.problem) {
    err << "tavorine: " << *parsed.problem << "\n";
    return kUsageError;
  }
  if (parsed.help || parsed.version) {
    out << (parsed.help ? kHelp : "tavorine " TAVORINE_VERSION "\n");
    return 0;
  }
  if (parsed.operands.empty()) return std::nullopt;
  // Set before reading, so a file that does not exist yet still gives its name to the request,
  // without a grid.
  request.gridFileName = parsed.operands[0];
  const GridFileReading file = ReadGridFile(request.gridFileName);
  if (file.state == GridFileState::Refused) {
    err << "tavorine: " << file.reading.error << "\n";
    return kUsageError;
  }
  if (file.state == GridFileState::Read && LooksLikeIpuz(file.text)) {
    return TakeCrosswordIn(file, err, request);
  }
  if (file.state == GridFileState::Read) {
    request.grid = file.reading.grid;
    request.gridText = file.text;
  }
  return std::nullopt;
}

}  // namespace tav
