#pragma once
// The command line of tavorine-export: the grid file read, the crossword
// written as ipuz, .puz, PDF, SVG or text.
#include <iosfwd>
#include <string>
#include <vector>

namespace tav {

inline constexpr int kExportWritten = 0;
inline constexpr int kExportBadInput = 2;
inline constexpr int kExportOutputFailed = 4;

// Arguments without the program name; `in` is the grid "-", `out` gets the
// document unless -o names a file, `err` any error or note. A binary
// document is refused when standard output is `outIsTerminal`. Returns the
// exit code.
int RunExportTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, bool outIsTerminal);

}  // namespace tav
