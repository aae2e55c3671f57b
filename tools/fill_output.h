#pragma once
// Where tavorine-fill's fills go, each as soon as it is found: standard
// output or a device is written and flushed fill by fill; ipuz fills, one
// document each, go to numbered files, all removed again when one of them
// cannot be written; a text file named with -o is replaced safely once, with
// every fill found, when the search ends.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "grid/crossword.h"
#include "solver/fill_search.h"
#include "tools/tool_files.h"

namespace tav {

struct FillOutputChoice {
  std::optional<std::string> file;  // -o; none or "-" is standard output
  bool ipuz = false;
  bool numbered = false;  // several ipuz fills: NAME-1.ipuz, NAME-2.ipuz, ...
  CrosswordText text;     // the grid's title, clues and the rest, for the ipuz
};

// Whether -o names a device, a FIFO or a socket: a stream, never a file
// replaced whole (/dev/stdout, /dev/null, a named pipe).
bool NamesDevice(const std::string& file);

// NAME.ipuz -> NAME-N.ipuz; a name without an extension gets -N at its end.
std::string NumberedName(const std::string& name, size_t number);

class FillOutput {
 public:
  FillOutput(const FillOutputChoice& choice, std::ostream& out);
  ~FillOutput();
  FillOutput(const FillOutput&) = delete;
  FillOutput& operator=(const FillOutput&) = delete;

  // Writes the next fill where it goes at once (a file of -o: at Finish). A
  // problem ends the search; so does a reader that closed the pipe (Closed).
  ToolProblem Add(const FillLetters& letters);
  // Writes what waits for the end; call once, after the last Add.
  ToolProblem Finish();
  // The reader of the output went away: nothing more can be written, and
  // nothing needs to be said.
  bool Closed() const { return closed_; }
  // Whether the fills go to standard output, where a progress line on the
  // same terminal must be cleared before each.
  bool ToStandardOutput() const;

 private:
  ToolProblem WriteNow(const std::string& bytes);
  ToolProblem WriteDevice(const std::string& bytes);
  ToolProblem WriteStandardOutput(const std::string& bytes);

  FillOutputChoice choice_;
  std::ostream& out_;
  int device_ = -1;                    // -o naming a device or a FIFO: written as found
  std::string waiting_;                // the fills for a file of -o
  std::vector<std::string> numbered_;  // the numbered files written so far
  size_t count_ = 0;
  bool closed_ = false;
};

}  // namespace tav
