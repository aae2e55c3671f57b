// The input and output of the command-line tools: what they read whole and
// what they write, with a one-line problem instead of an exception.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"

namespace tav {

// A problem in words ("cannot read X: ..."), or nothing when all went well.
using ToolProblem = std::optional<std::string>;

// The whole of a file, or of standard input for "-". Unlike the program's own
// files, a FIFO (as a shell's `<(...)` gives) is read too: a command-line tool
// that waits for its writer is what the user asked for. Folders are refused,
// and so is anything longer than `most` bytes, endless inputs such as
// /dev/zero included.
ToolProblem ReadWholeInput(const std::string& name, std::istream& in, std::string& bytes,
                           long most = kMostListBytes);

// The same input (and the same refusals), a block at a time, so that a
// large one need not be held whole: `block` takes each block as it is read,
// `size` the size of a regular file before its first block.
using BlockReader = std::function<void(std::string_view)>;
ToolProblem ReadInBlocks(const std::string& name, std::istream& in, long most,
                         const BlockReader& block, const std::function<void(long)>& size = {});
// The same, in runs of whole lines: every line of a run but the last of the
// input ends with its line break.
ToolProblem ReadLines(const std::string& name, std::istream& in, long most,
                      const BlockReader& lines);

// Refuses, as cp does, an output file that exists and that its owner may not
// write; nothing for standard output.
ToolProblem CheckOutput(const std::optional<std::string>& file);

// Refuses an output file that a running program holds, by whatever name
// (a symbolic or a hard link): it would be written over, and then over
// again by the program.
ToolProblem HeldByProgram(const std::string& output);

// "cannot write NAME: reason", the reason left out when `error` is 0.
std::string CannotWrite(const std::string& name, int error);

// Writes the bytes to standard output when no file or "-" is named, else to
// the file, safely: a failed write leaves the former file as it was. A
// SIGINT, SIGTERM, SIGHUP or SIGQUIT that ends the tool during the write
// removes its temporary file first.
ToolProblem WriteWholeOutput(const std::optional<std::string>& file, const std::string& bytes,
                             std::ostream& out);

}  // namespace tav
