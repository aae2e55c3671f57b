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
  // What is wrong in plain words, where the error number's text would
  // mislead ("TAVORINE.GRD is a FIFO, not a regular file"); else empty.
  std::string reason = {};
  // "tavorine: cannot write TAVORINE.DIC: No space left on device (error 28)",
  // the reason in place of the error number when there is one.
  std::string Report() const;
  // The reason, or the error number's text.
  std::string Reason() const;
};

}  // namespace tav
