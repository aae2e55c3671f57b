#pragma once
// A fatal file or memory failure: the program stops at once with a one-line
// report. Thrown where the failure is found and caught at the top, after the
// terminal has been restored.
#include <string>

namespace tav {

struct FatalError {
  std::string file;    // the file concerned, or what could not be had
  std::string action;  // "read", "write", "sync", "rename", "close", "allocate"...
  int error = 0;       // the operating system's error number
  // What became of the user's work despite the failure ("the grid is kept
  // in TAVORINE.GRD"), added to the report; empty when there is nothing to say.
  std::string kept = {};
  // "tavorine: cannot write TAVORINE.DIC: No space left on device (error 28)"
  std::string Report() const;
};

}  // namespace tav
