// The input and output of the command-line tools: what they read whole and
// what they write, with a one-line problem instead of an exception.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace tav {

// A problem in words ("cannot read X: ..."), or nothing when all went well.
using ToolProblem = std::optional<std::string>;

// The whole of a file, or of standard input for "-". Unlike the program's own
// files, a FIFO (as a shell's `<(...)` gives) is read too: a command-line tool
// that waits for its writer is what the user asked for. Folders are refused.
ToolProblem ReadWholeInput(const std::string& name, std::istream& in, std::string& bytes);

// Writes the bytes to standard output when no file or "-" is named, else to
// the file, safely: a failed write leaves the former file as it was.
ToolProblem WriteWholeOutput(const std::optional<std::string>& file, const std::string& bytes,
                             std::ostream& out);

}  // namespace tav
