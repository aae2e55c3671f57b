#include "tools/fill_command.h"

#include <getopt.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "solver/fill_search.h"
#include "tools/fill_formats.h"
#include "tools/fill_scores.h"
#include "tools/tool_files.h"
#include "words/word_store.h"

namespace tav {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: tavorine-fill [options] [GRID]\n"
    "Fills the free squares of a 9 x 9 grid with words of a word file. GRID\n"
    "(default -, standard input) has 9 lines of 9 characters: # a black square,\n"
    ". a free square, A-Z a given letter; blank lines and lines starting with ;\n"
    "are skipped.\n"
    "  --words FILE          the word file (default TAVORINE.DIC), or a word\n"
    "                        list: one word or WORD;SCORE a line (0 to 100, 50\n"
    "                        when none); higher-scoring words are tried first\n"
    "  --min-score S         only the words of the list scoring at least S\n"
    "  --count N             N different fills (default 1)\n"
    "  --seed N              the seed of the search (default 1)\n"
    "  --time-limit SECONDS  stop after that long (default 60, 0 for none)\n"
    "  --allow-repeats       a word may stand twice in a grid\n"
    "  --format text|ipuz    how fills are written (default text)\n"
    "  -o FILE               write FILE (safely); - is standard output (the default)\n"
    "  --quiet               no progress line\n"
    "  --help, --version\n"
    "Exit status: 0 a fill written, 1 no fill is possible, 3 stopped by the time\n"
    "limit before any fill, 2 bad input or usage.\n";

struct CommandLine {
  std::string grid = "-";
  std::string words = kWordFileName;
  long count = 1;
  uint32_t seed = 1;
  double timeLimit = 60;
  bool allowRepeats = false;
  bool ipuz = false;
  std::optional<std::string> output;
  bool quiet = false;
  std::optional<int> minScore;
  bool help = false;
  bool version = false;
};

using Problem = std::optional<std::string>;

template <typename Number>
bool ParseNumber(const char* text, Number& value) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  return error == std::errc{} && at == end && at != text;
}

Problem ParseOption(int option, const char* value, CommandLine& command) {
  switch (option) {
    case 'w':
      command.words = value;
      return std::nullopt;
    case 'c':
      if (!ParseNumber(value, command.count) || command.count < 1) {
        return "--count needs a whole number of 1 or more";
      }
      return std::nullopt;
    case 's':
      if (!ParseNumber(value, command.seed)) return "--seed needs a whole number";
      return std::nullopt;
    case 't':
      if (!ParseNumber(value, command.timeLimit) || command.timeLimit < 0) {
        return "--time-limit needs a number of seconds, 0 for none";
      }
      return std::nullopt;
    case 'r':
      command.allowRepeats = true;
      return std::nullopt;
    case 'f':
      if (std::strcmp(value, "text") != 0 && std::strcmp(value, "ipuz") != 0) {
        return "--format needs text or ipuz";
      }
      command.ipuz = std::strcmp(value, "ipuz") == 0;
      return std::nullopt;
    case 'o':
      command.output = value;
      return std::nullopt;
    case 'q':
      command.quiet = true;
      return std::nullopt;
    case 'm':
      command.minScore.emplace();
      if (!ParseNumber(value, *command.minScore) || *command.minScore < 0 ||
          *command.minScore > 100) {
        return "--min-score needs a score from 0 to 100";
      }
      return std::nullopt;
    case 'h':
      command.help = true;
      return std::nullopt;
    case 'v':
      command.version = true;
      return std::nullopt;
    default:
      return "unknown option or missing value (see --help)";
  }
}

Problem ParseCommandLine(const std::vector<std::string>& args, CommandLine& command) {
  static const option kOptions[] = {
      {"words", required_argument, nullptr, 'w'},
      {"count", required_argument, nullptr, 'c'},
      {"seed", required_argument, nullptr, 's'},
      {"time-limit", required_argument, nullptr, 't'},
      {"allow-repeats", no_argument, nullptr, 'r'},
      {"format", required_argument, nullptr, 'f'},
      {"quiet", no_argument, nullptr, 'q'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'v'},
      {"min-score", required_argument, nullptr, 'm'},
      {nullptr, 0, nullptr, 0},
  };
  std::vector<std::string> copies = args;
  std::string programName = "tavorine-fill";
  std::vector<char*> argv = {programName.data()};
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;
  optind = 0;  // a fresh scan, also when called again in one process
  opterr = 0;
  for (;;) {
    const int option = getopt_long(argc, argv.data(), "o:", kOptions, nullptr);
    if (option == -1) break;
    if (option == '?' || option == ':') {
      const char* arg = argv[optind - 1];
      return std::string("unknown option or missing value: ") + arg + " (see --help)";
    }
    if (Problem problem = ParseOption(option, optarg, command)) return problem;
  }
  if (argc - optind > 1) return "one grid file at most (see --help)";
  if (argc - optind == 1) command.grid = argv[optind];
  return std::nullopt;
}

// The progress line on a terminal: written over itself, cleared at the end.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
  void Show(double seconds, uint64_t nodes, size_t fills) {
    if (!shown_) return;
    const double rate = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    char line[100];
    std::snprintf(line, sizeof line, "\r%.1f s, %.0f nodes/s, %zu fill%s found", seconds, rate,
                  fills, fills == 1 ? "" : "s");
    err_ << line << "\x1b[K" << std::flush;
    drawn_ = true;
  }
  void Clear() {
    if (drawn_) err_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
};

struct Outcome {
  std::vector<FillLetters> fills;
  FillOutcome last = FillOutcome::Stopped;
};

Outcome Search(const CommandLine& command, const BoardValue& board, const WordsByLength& words,
               ProgressLine& progress) {
  Outcome outcome;
  const Clock::time_point start = Clock::now();
  Clock::time_point nextShown = start;
  uint64_t nodesBefore = 0;
  FillOptions options;
  options.seed = command.seed;
  options.allowRepeats = command.allowRepeats;
  options.stop = [&](const FillProgress& now) {
    const Clock::time_point at = Clock::now();
    const double seconds = std::chrono::duration<double>(at - start).count();
    if (at >= nextShown) {
      progress.Show(seconds, nodesBefore + now.nodes, outcome.fills.size());
      nextShown = at + std::chrono::milliseconds(200);
    }
    return command.timeLimit > 0 && seconds >= command.timeLimit;
  };
  while (static_cast<long>(outcome.fills.size()) < command.count) {
    const FillResult result = FindFill(board, words, options);
    nodesBefore += result.progress.nodes;
    outcome.last = result.outcome;
    if (result.outcome != FillOutcome::Filled) break;
    outcome.fills.push_back(result.letters);
    options.exclude.push_back(result.letters);
  }
  progress.Clear();
  return outcome;
}

struct Failure {
  std::string message;
  int code;
};

std::optional<Failure> Run(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err, bool errIsTerminal) {
  CommandLine command;
  if (Problem problem = ParseCommandLine(args, command)) return Failure{*problem, kFillBadInput};
  if (command.help || command.version) {
    out << (command.help ? kUsage : "tavorine-fill " TAVORINE_VERSION "\n");
    return std::nullopt;
  }
  std::string bytes;
  if (Problem problem = ReadWholeInput(command.grid, in, bytes))
    return Failure{*problem, kFillBadInput};
  const GridRead grid = ReadGrid(bytes, command.grid == "-" ? "standard input" : command.grid);
  if (!grid.error.empty()) return Failure{grid.error, kFillBadInput};
  if (Problem problem = ReadWholeInput(command.words, in, bytes))
    return Failure{*problem, kFillBadInput};
  // A word file's words have no score: --min-score takes them as 50.
  ScoredWords list;
  if (IsWordList(bytes)) {
    list = ReadScoredWords(bytes, command.words == "-" ? "standard input" : command.words,
                           command.minScore);
    if (!list.error.empty()) return Failure{list.error, kFillBadInput};
  } else if (command.minScore.value_or(0) <= kUnscoredScore) {
    list.words = WordsOfFile(bytes);
  }
  const bool scored = list.hasScores;
  const OwnedWordIndex index =
      scored ? OwnedWordIndex(list.words, list.scores) : OwnedWordIndex(list.words);
  WordsByLength words{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    words[length] = &index.Words(length);
  }
  ProgressLine progress(err, errIsTerminal && !command.quiet);
  const Outcome outcome = Search(command, grid.board, words, progress);
  if (outcome.fills.empty()) {
    if (outcome.last == FillOutcome::Impossible) {
      return Failure{"no filling of the grid is possible with these words", kFillImpossible};
    }
    return Failure{"stopped by the time limit before any fill", kFillTimedOut};
  }
  for (size_t i = 0; i < outcome.fills.size() && scored && !command.quiet; ++i) {
    err << ScoreLine(i + 1, outcome.fills[i], list);
  }
  std::string written;
  for (size_t i = 0; i < outcome.fills.size(); ++i) {
    if (i > 0) written += '\n';
    written += command.ipuz ? FillAsIpuz(outcome.fills[i]) : FillAsText(outcome.fills[i]);
  }
  if (Problem problem = WriteWholeOutput(command.output, written, out)) {
    return Failure{*problem, kFillBadInput};
  }
  return std::nullopt;
}

}  // namespace

int RunFillTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, bool errIsTerminal) {
  const std::optional<Failure> failure = Run(args, in, out, err, errIsTerminal);
  if (!failure) return kFillWritten;
  err << "tavorine-fill: " << failure->message << "\n";
  return failure->code;
}

}  // namespace tav
