// The one command-line habit of the programs: the shared reader of options,
// and the three programs' answers to the same kinds of command line.
#include "console/command_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "tools/fill_command.h"
#include "tools/words_command.h"

namespace tav::test {
namespace {

// Ids for options that have no short letter start past any char code, so they cannot collide with
// one that has: 'o' is 111, while --count is 256 and --quiet 257.
enum : int { kCount = 256, kQuiet };

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"count", required_argument, nullptr, kCount},
    {"quiet", no_argument, nullptr, kQuiet},
    kHelpOption,
    kVersionOption,
};

// What the reader gave: the options as "id=value" and the operands, or its problem.
std::string Read(const std::vector<std::string>& args) {
  // Operands gather apart from the options, so the result shows their order among themselves but
  // not where they stood between the options.
  std::vector<std::string> operands;
  std::string seen;
  // A problem returned by the callback must come out of ReadOptions word for word: "--count is
  // bad" carries no "(see --help)", unlike the refusals the reader words itself.
  const OptionProblem problem = ReadOptions(
      args, kOptions,
      [&](int id, const char* value) -> OptionProblem {
        // The value can be made a string without a null test because --count is a
        // required_argument: a missing value is refused before the callback runs, as the bare
        // --count case checks.
        if (id == kCount && std::string(value) == "bad") return "--count is bad";
        // Options without a value arrive with a null pointer, shown as "-": -h reads as "104=- ".
        seen += std::to_string(id) + "=" + (value != nullptr ? value : "-") + " ";
        return std::nullopt;
      },
      operands);
  // A problem replaces everything gathered before it, so a refused line shows no options or
  // operands.
  if (problem) return "problem: " + *problem;
  for (const std::string& operand : operands) seen += "[" + operand + "]";
  return seen;
}

// In the first row, options are found between and after operands, and "--" turns the following -q
// into a plain operand: [a][b][-q]. The second row joins a value to its letter, -ox, and shortens
// --count to --cou, which is enough because no other option begins that way.
TEST(CommandOptionsTest, ReadsOptionsAnywhereAndNamesWhatItRefusesAsTyped) {
  const struct {
    std::vector<std::string> args;
    std::string read;
  } cases[] = {
      {{"a", "-o", "x", "b", "--count=3", "--", "-q"}, "111=x 256=3 [a][b][-q]"},
      {{"-ox", "--output", "y", "--cou", "4"}, "111=x 111=y 256=4 "},
      {{"-h"}, "104=- "},
      {{"--help"}, "104=- "},
      {{"--version"}, std::to_string(kVersionId) + "=- "},
      {{"-x"}, "problem: unknown option -x (see --help)"},
      {{"--colour=red"}, "problem: unknown option --colour (see --help)"},
      {{"--help=1"}, "problem: --help takes no value (see --help)"},
      {{"--quiet=yes"}, "problem: --quiet takes no value (see --help)"},
      {{"a", "-o"}, "problem: -o needs a value (see --help)"},
      {{"--output"}, "problem: --output needs a value (see --help)"},
      {{"--count"}, "problem: --count needs a value (see --help)"},
      {{"--count", "bad"}, "problem: --count is bad"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.args), c.read) << ::testing::PrintToString(c.args);
  }
}

// Both limits belong to the range: 10 and 95 are read, 9 and 96 refused. Twenty nines overflow a
// long long, yet must be called out of range and not be mistaken for something other than a
// number.
TEST(CommandOptionsTest, WholeNumbersAreRefusedWithTheirRange) {
  const struct {
    const char* text;
    const char* problem;  // nullptr: read
  } cases[] = {
      {"10", nullptr},
      {"95", nullptr},
      {"9", "--level is out of range: 9 (10 to 95)"},
      {"96", "--level is out of range: 96 (10 to 95)"},
      {"99999999999999999999", "--level is out of range: 99999999999999999999 (10 to 95)"},
      {"", "--level needs a whole number (10 to 95)"},
      {"5x", "--level needs a whole number (10 to 95)"},
      {"1.5", "--level needs a whole number (10 to 95)"},
  };
  for (const auto& c : cases) {
    // Starts outside the range, so a reader that accepted the text without storing a number would
    // fail the comparison below.
    long long value = -1;
    const OptionProblem problem = ReadWholeNumber("--level", c.text, 10, 95, value);
    EXPECT_EQ(problem.value_or("read"), c.problem != nullptr ? c.problem : "read") << c.text;
    if (c.problem == nullptr) {
      EXPECT_EQ(std::to_string(value), c.text);
    }
  }
}

// The exit code, standard output and standard error of one program.
struct Answer {
  int code = 0;
  std::string out;
  std::string err;
};

// ReadCommandLine gives an exit code only when the program should end there, as for help or a
// refusal. An empty result, meaning that the program should start, becomes -1, which no check here
// expects.
Answer Tavorine(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  StartRequest request;
  const std::optional<int> code = ReadCommandLine(args, out, err, request);
  return {code.value_or(-1), out.str(), err.str()};
}

// Standard input is an empty stream, so the tool can never block on the terminal of whoever runs
// the tests.
Answer Fill(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int code = RunFillTool(args, in, out, err, false, false);
  return {code, out.str(), err.str()};
}

Answer Words(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int code = RunWordsTool(args, in, out, err);
  return {code, out.str(), err.str()};
}

struct Program {
  const char* name;
  Answer (*run)(const std::vector<std::string>&);
  // Empty for a program with no such case; the test then ends before its range check.
  std::vector<std::string> outOfRange;  // a number beyond its range
  const char* range;                    // the range the refusal gives
};

class ProgramOptionsTest : public ::testing::TestWithParam<Program> {};

// Runs once for each Program, in process and through its function pointer, so each must word help,
// version and refusals alike with only its own name differing.
TEST_P(ProgramOptionsTest, OneHabitForHelpUnknownOptionsAndNumbers) {
  const Program& program = GetParam();
  const std::string prefix = std::string(program.name) + ": ";
  for (const char* help : {"-h", "--help"}) {
    const Answer answer = program.run({help});
    EXPECT_EQ(answer.code, 0) << help;
    EXPECT_TRUE(answer.out.starts_with(std::string("usage: ") + program.name)) << answer.out;
    EXPECT_NE(answer.out.find("Exit status: 0"), std::string::npos) << answer.out;
    EXPECT_EQ(answer.err, "");
  }
  const Answer version = program.run({"--version"});
  EXPECT_EQ(version.out, std::string(program.name) + " 1.0\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refusals[] = {
      {{"--help=1"}, "--help takes no value (see --help)"},
      {{"-Z"}, "unknown option -Z (see --help)"},
      {{"--no-such-option"}, "unknown option --no-such-option (see --help)"},
  };
  for (const auto& refusal : refusals) {
    const Answer answer = program.run(refusal.args);
    EXPECT_EQ(answer.code, 2) << refusal.err;
    // The whole of standard error is compared, so a refusal is exactly one line, opened by the
    // program's name, and usage text may not follow it.
    EXPECT_EQ(answer.err, prefix + refusal.err + "\n");
    EXPECT_EQ(answer.out, "");
  }
  if (program.outOfRange.empty()) return;
  const Answer answer = program.run(program.outOfRange);
  EXPECT_EQ(answer.code, 2);
  // Only the part with the range is looked for, so the text around it is left free.
  EXPECT_NE(answer.err.find(program.range), std::string::npos) << answer.err;
}

// GoogleTest allows only letters, digits and underscores in the names of parameterised tests, so
// the hyphen goes: "tavorine-fill" becomes "tavorinefill". The names must stay distinct after
// that.
std::string ProgramName(const ::testing::TestParamInfo<Program>& param) {
  std::string name = param.param.name;
  std::erase(name, '-');
  return name;
}

// The numbers lie just outside or below the lower limit: 0 where 1 is the least, 5 where 10 is.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptionsTest,
                         ::testing::Values(Program{"tavorine", Tavorine, {}, ""},
                                           Program{"tavorine-fill",
                                                   Fill,
                                                   {"--count", "0"},
                                                   "--count is out of range: 0 (1 to 1000000)"},
                                           Program{
                                               "tavorine-words",
                                               Words,
                                               {"--scowl", "/usr/share/dict/scowl", "--level", "5"},
                                               "--level is out of range: 5 (10 to 95)"}),
                         ProgramName);

}  // namespace
}  // namespace tav::test
