#pragma once
// The command line of tavorine-fill: options, the grid and the word file,
// the search against the time limit, the progress line and the output.
#include <iosfwd>
#include <string>
#include <vector>

namespace tav {

inline constexpr int kFillWritten = 0;
inline constexpr int kFillImpossible = 1;
inline constexpr int kFillBadInput = 2;
inline constexpr int kFillTimedOut = 3;
inline constexpr int kFillOutputFailed = 4;
// A stop signal N ends the command with kFillSignalBase + N.
inline constexpr int kFillSignalBase = 128;

// Arguments without the program name; `in` is the grid "-", `out` gets the
// fills unless -o names a file, `err` any error and, when `errIsTerminal`,
// the progress line. With `catchSignals`, SIGINT, SIGTERM, SIGHUP and
// SIGQUIT end the search once the inputs are read: the fills found are
// written and the exit code tells the signal. Returns the exit code.
int RunFillTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, bool errIsTerminal, bool catchSignals = false);

}  // namespace tav
