#pragma once
// The three tools run in the test process on in-memory streams, as their
// own tests drive them.
#include <istream>
#include <string>
#include <vector>

namespace tav::test {

// What a run gave: the exit status, standard output and standard error.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// `onTerminal` tells the fill tool that standard error is a terminal (its
// progress line), the export tool that standard output is.
ToolRun RunWords(const std::vector<std::string>& args, std::istream& in);
ToolRun RunFill(const std::vector<std::string>& args, std::istream& in, bool onTerminal = false);
ToolRun RunExport(const std::vector<std::string>& args, std::istream& in, bool onTerminal = false);

// The same with `input` as standard input.
ToolRun RunWords(const std::vector<std::string>& args, const std::string& input = "");
ToolRun RunFill(const std::vector<std::string>& args, const std::string& input = "",
                bool onTerminal = false);
ToolRun RunExport(const std::vector<std::string>& args, const std::string& input = "",
                  bool onTerminal = false);

}  // namespace tav::test
