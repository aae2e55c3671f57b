/*
 * Each tool call ends up in one helper that lends it two string streams and returns its exit code
 * with the text written to them; the overloads taking a string wrap it in a stream and forward to
 * those taking a stream.
 */
#include "support/tool_runs.h"

#include <sstream>

#include "tools/export_command.h"
#include "tools/fill_command.h"
#include "tools/words_command.h"

namespace tav::test {

namespace {

// Runs `tool`, which writes to the two streams it is given, and keeps what
// they hold.
template <typename Tool>
ToolRun Collected(const Tool& tool) {
  std::ostringstream out;
  std::ostringstream err;
  // The tool has to finish first, since str() copies only what a stream holds at that moment.
  const int code = tool(out, err);
  return {code, out.str(), err.str()};
}

}  // namespace

ToolRun RunWords(const std::vector<std::string>& args, std::istream& in) {
  // Capturing by reference is enough because Collected calls the lambda before it returns.
  return Collected(
      [&](std::ostream& out, std::ostream& err) { return RunWordsTool(args, in, out, err); });
}

ToolRun RunFill(const std::vector<std::string>& args, std::istream& in, bool onTerminal) {
  return Collected([&](std::ostream& out, std::ostream& err) {
    return RunFillTool(args, in, out, err, onTerminal);
  });
}

ToolRun RunExport(const std::vector<std::string>& args, std::istream& in, bool onTerminal) {
  return Collected([&](std::ostream& out, std::ostream& err) {
    return RunExportTool(args, in, out, err, onTerminal);
  });
}

ToolRun RunWords(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  // `in` is a stream, so this picks the overload above and does not recurse.
  return RunWords(args, in);
}

ToolRun RunFill(const std::vector<std::string>& args, const std::string& input, bool onTerminal) {
  std::istringstream in(input);
  return RunFill(args, in, onTerminal);
}

ToolRun RunExport(const std::vector<std::string>& args, const std::string& input, bool onTerminal) {
  std::istringstream in(input);
  // Without `onTerminal` here the call would still compile, with the default false.
  return RunExport(args, in, onTerminal);
}

}  // namespace tav::test
