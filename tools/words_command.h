#pragma once
// The command line of tavorine-words: options, reading the lists, the report
// and the output.
#include <iosfwd>
#include <string>
#include <vector>

namespace tav {

inline constexpr int kWordsToolFailure = 2;

// Arguments without the program name; `in` is the list named "-", `out`
// gets the word file unless -o names one, `err` the report and any error.
// Returns the exit code: 0, or kWordsToolFailure.
int RunWordsTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace tav
