#include "tools/fill_command.h"

#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/command_options.h"
#include "console/stop_signals.h"
#include "files/files.h"
#include "solver/fill_search.h"
#include "solver/fill_variety.h"
#include "solver/slot_layout.h"
#include "tools/fill_explain.h"
#include "tools/fill_floors.h"
#include "tools/fill_formats.h"
#include "tools/fill_output.h"
#include "tools/fill_scores.h"
#include "tools/tool_files.h"
#include "words/word_store.h"

namespace tav {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: tavorine-fill [options] [GRID]\n"
    "Fills the free squares of a grid with words of a word file. GRID (default\n"
    "-, standard input) has 3 to 25 rows of the same 3 to 25 characters: # a\n"
    "black square, . a free square, A-Z a given letter; blank lines and lines\n"
    "starting with ; are skipped. Words have 2 to 25 letters.\n"
    "  --words FILE          the word file (default TAVORINE.DIC), a list of\n"
    "                        words one a line, or a scored list: WORD;SCORE\n"
    "                        every line (0 to 100); the words scoring 50 or\n"
    "                        more are tried alone first, then 40, 30, ...\n"
    "                        (the floor used goes to standard error)\n"
    "  --min-score S         only the words of the list scoring at least S\n"
    "  --count N             N fills, each differing from every other one in a third\n"
    "                        of the free squares (default 1, at most 1000000)\n"
    "  --seed N              the seed of the search (default 1, 0 to 4294967295)\n"
    "  --time-limit SECONDS  stop after that long (default 60, 0 for none)\n"
    "  --allow-repeats       a word may stand twice in a grid\n"
    "  --format text|ipuz    how fills are written (default text)\n"
    "  -o, --output FILE     write FILE (safely); - is standard output (the default);\n"
    "                        several ipuz fills go to FILE-1.ipuz, FILE-2.ipuz, ...\n"
    "  --quiet               no progress line\n"
    "  --explain             when no fill of the grid is possible, the slots\n"
    "                        that no words fill together, one line each on\n"
    "                        standard error\n"
    "  --explain-time SECONDS  how long to look for them (default 10, 0 for none)\n"
    "  -h, --help            this text\n"
    "  --version             the version\n"
    "Each fill is written as it is found. SIGINT, SIGTERM, SIGHUP and SIGQUIT end\n"
    "the search: the fills found are written and the exit status is 128 + the\n"
    "signal's number.\n"
    "Exit status: 0 a fill written (or the help, the version), 1 no fill is\n"
    "possible, 2 bad input or usage, 3 stopped by the time limit before any\n"
    "fill, 4 the output could not be written, 128 + N stopped by signal N.\n";

constexpr long kMaxCount = 1000000;
constexpr double kMaxTimeLimit = 1e6;

// The initial values are the defaults, and an option given twice keeps its last value. An unset
// minScore differs from 0 in the messages: only a given one is mentioned there.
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
  bool explain = false;
  double explainTime = 10;
  bool help = false;
  bool version = false;
};

using Problem = std::optional<std::string>;

// The signal that ends the search, set by the handler and read by the
// search's stop callback; and whether the output is being written, when a
// stop cannot wait for the search to end (a write may block for ever on a
// FIFO nobody reads or a pipe its reader stopped reading).
struct StopSignals {
  volatile std::sig_atomic_t caught = 0;
  volatile std::sig_atomic_t writing = 0;
};
StopSignals stopSignals;

const char* SignalName(int signal);

// How long a write that a stop came to may go on before the tool ends in it.
constexpr suseconds_t kBlockedWriteMicroseconds = 300'000;

void SetTimer(suseconds_t microseconds) {
  itimerval timer{};
  timer.it_value.tv_usec = microseconds;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

// A write still going on a moment after a stop is blocked: the tool ends in
// it. The temporary of a file goes, so the file is left as it was; what
// reached a stream stays.
void EndBlockedWrite(int) {
  if (!stopSignals.writing) return;
  RemoveTemporaryOfWrite();
  const std::string_view lead = "tavorine-fill: stopped by ";
  const std::string_view name = SignalName(stopSignals.caught);
  const std::string_view tail = " while writing\n";
  for (const std::string_view part : {lead, name, tail}) {
    [[maybe_unused]] const ssize_t put = ::write(STDERR_FILENO, part.data(), part.size());
  }
  ::_exit(kFillSignalBase + stopSignals.caught);
}

void NoteStopSignal(int signal) {
  if (stopSignals.caught == 0) stopSignals.caught = signal;
  if (stopSignals.writing) SetTimer(kBlockedWriteMicroseconds);
}

// Marks the output's writes, for the handler.
class Writing {
 public:
  Writing() { stopSignals.writing = 1; }
  ~Writing() { stopSignals.writing = 0; }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;
};

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // No restart: a call the signal cuts short returns, and nothing waits on.
  action.sa_flags = 0;
  for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
  action.sa_handler = EndBlockedWrite;
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  sigaction(SIGALRM, &action, nullptr);
}

void ReleaseStopSignals() {
  SetTimer(0);
  for (const int signal : kStopSignals) std::signal(signal, SIG_DFL);
  std::signal(SIGALRM, SIG_DFL);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGQUIT:
      return "SIGQUIT";
    default:
      return "a signal";
  }
}

Problem ParseSeconds(const char* name, const char* text, double& value) {
  const char* end = text + std::strlen(text);
  double parsed = 0;
  const auto [at, error] = std::from_chars(text, end, parsed);
  if (at != end || at == text ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    return std::string(name) + " needs a number of seconds, 0 for none";
  }
  // The test is written as a negated range because from_chars accepts nan, for which both
  // comparisons are false; this way it is refused. A text such as 1e3 is accepted and means 1000.
  if (error == std::errc::result_out_of_range || !(parsed >= 0 && parsed <= kMaxTimeLimit)) {
    return std::string(name) + " is out of range: " + text + " (0 to 1000000 seconds)";
  }
  value = parsed;
  return std::nullopt;
}

// The long options without a short form.
enum LongOption : int {
  kWords = 256,
  kCount,
  kSeed,
  kTimeLimit,
  kAllowRepeats,
  kFormat,
  kQuiet,
  kMinScore,
  kExplain,
  kExplainTime,
};

constexpr option kOptions[] = {
    {"words", required_argument, nullptr, kWords},
    {"count", required_argument, nullptr, kCount},
    {"seed", required_argument, nullptr, kSeed},
    {"time-limit", required_argument, nullptr, kTimeLimit},
    {"allow-repeats", no_argument, nullptr, kAllowRepeats},
    {"format", required_argument, nullptr, kFormat},
    {"output", required_argument, nullptr, 'o'},
    {"quiet", no_argument, nullptr, kQuiet},
    {"min-score", required_argument, nullptr, kMinScore},
    {"explain", no_argument, nullptr, kExplain},
    {"explain-time", required_argument, nullptr, kExplainTime},
    kHelpOption,
    kVersionOption,
};

Problem ParseOption(int option, const char* value, CommandLine& command) {
  switch (option) {
    case kWords:
      command.words = value;
      return std::nullopt;
    case kCount:
      return ReadWholeNumberInto("--count", value, 1, kMaxCount, command.count);
    case kSeed:
      return ReadWholeNumberInto("--seed", value, 0, UINT32_MAX, command.seed);
    case kTimeLimit:
      return ParseSeconds("--time-limit", value, command.timeLimit);
    case kExplain:
      command.explain = true;
      return std::nullopt;
    case kExplainTime:
      command.explain = true;
      return ParseSeconds("--explain-time", value, command.explainTime);
    case kAllowRepeats:
      command.allowRepeats = true;
      return std::nullopt;
    case kFormat:
      if (std::strcmp(value, "text") != 0 && std::strcmp(value, "ipuz") != 0) {
        return "--format needs text or ipuz";
      }
      command.ipuz = std::strcmp(value, "ipuz") == 0;
      return std::nullopt;
    case 'o':
      command.output = value;
      return std::nullopt;
    case kQuiet:
      command.quiet = true;
      return std::nullopt;
    case kMinScore:
      return ReadWholeNumberInto("--min-score", value, 0, 100, command.minScore.emplace());
    case 'h':
      command.help = true;
      return std::nullopt;
    case kVersionId:
      command.version = true;
      return std::nullopt;
    default:
      return "unknown option or missing value (see --help)";
  }
}

bool ToStandardOutput(const CommandLine& command) {
  return !command.output || *command.output == "-";
}

Problem ParseCommandLine(const std::vector<std::string>& args, CommandLine& command) {
  std::vector<std::string> operands;
  const auto apply = [&](int option, const char* value) {
    return ParseOption(option, value, command);
  };
  if (Problem problem = ReadOptions(args, kOptions, apply, operands)) return problem;
  if (operands.size() > 1) return "one grid file at most (see --help)";
  if (operands.size() == 1) command.grid = operands[0];
  // An ipuz document holds one grid: several go to files of their own.
  if (command.ipuz && command.count > 1 && ToStandardOutput(command)) {
    return "several ipuz fills need -o NAME.ipuz (one file each: NAME-1.ipuz, ...)";
  }
  return std::nullopt;
}

// The progress line on a terminal: written over itself, cleared at the end.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
  void Show(double seconds, uint64_t nodes, size_t fills) {
    if (!shown_) return;
    // The first call can come with no time elapsed, and the rate is then shown as 0 instead of
    // dividing by zero.
    const double rate = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    char line[100];
    std::snprintf(line, sizeof line, "\r%.1f s, %.0f nodes/s, %zu fill%s found", seconds, rate,
                  fills, fills == 1 ? "" : "s");
    // The escape sequence erases the rest of the line, so that a shorter text leaves no tail of a
    // longer one.
    err_ << line << "\x1b[K" << std::flush;
    drawn_ = true;
  }
  // Writes only when a line is standing, so nothing reaches a stream on which no progress was
  // shown. Call it before other text goes to the same terminal.
  void Clear() {
    if (drawn_) err_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
};

// Says why Search stopped. Counted is the initial value and stays when --count fills were written.
enum class SearchEnd { Counted, NoOther, TimeLimit, Signal, OutputClosed, OutputFailed };

struct Outcome {
  size_t fills = 0;
  SearchEnd end = SearchEnd::Counted;
  Problem outputProblem;
};

// The words the fills are looked for in: those of a word file, or the words
// of a scored list above each floor in turn.
struct SearchWords {
  WordsByLength plain{};
  FloorWords* floorWords = nullptr;  // with a scored list
  std::vector<int> floors;           // with a scored list, highest first
  size_t Levels() const { return floorWords == nullptr ? 1 : floors.size(); }
  WordsByLength At(size_t level) const {
    return floorWords == nullptr ? plain : floorWords->At(floors[level]);
  }
};

// Without a time limit, how long a floor above the lowest is given.
constexpr double kFloorSecondsWithoutLimit = 10;

// A floor above the lowest has a share of the time limit: together they
// take half of it, the lowest floor the rest.
double FloorSeconds(const CommandLine& command, size_t levels) {
  if (command.timeLimit <= 0) return kFloorSecondsWithoutLimit;
  return command.timeLimit / (2.0 * static_cast<double>(levels - 1));
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// Fills one after another, each written as it is found, until --count of
// them, no other, the time limit, a stop signal or the output's end. Each
// fill differs from every earlier one in a third of the free squares. With
// floors, a floor is left for the next one down when it has no other fill
// or none came within its share of the time; `floorUsed` hears of each
// floor where a fill came, with why the floors above gave none.
// `found` hears of each fill written, with its number from 1.
Outcome Search(const CommandLine& command, const FillBoard& board, const SearchWords& words,
               FillOutput& output, ProgressLine& progress,
               const std::function<void(size_t, const FillLetters&)>& found,
               const std::function<void(int, const std::string&)>& floorUsed) {
  Outcome outcome;
  const Clock::time_point start = Clock::now();
  Clock::time_point nextShown = start;
  uint64_t nodesBefore = 0;
  bool timedOut = false;
  size_t level = 0;
  const double floorSeconds = words.Levels() > 1 ? FloorSeconds(command, words.Levels()) : 0;
  Clock::time_point floorStart = start;
  bool floorTimedOut = false;
  bool floorHasFill = false;
  std::string floorsLeft;  // why the floors above the present one gave no fill
  std::vector<FillLetters> fills;
  FillOptions options;
  options.seed = command.seed;
  options.allowRepeats = command.allowRepeats;
  options.stop = [&](const FillProgress& now) {
    if (stopSignals.caught != 0) return true;
    const Clock::time_point at = Clock::now();
    const double seconds = std::chrono::duration<double>(at - start).count();
    if (at >= nextShown) {
      progress.Show(seconds, nodesBefore + now.nodes, outcome.fills);
      nextShown = at + std::chrono::milliseconds(200);
    }
    timedOut = command.timeLimit > 0 && seconds >= command.timeLimit;
    floorTimedOut = level + 1 < words.Levels() &&
                    std::chrono::duration<double>(at - floorStart).count() >= floorSeconds;
    return timedOut || floorTimedOut;
  };
  while (static_cast<long>(outcome.fills) < command.count) {
    if (!fills.empty()) options.viable = DiffersFromEach(board, fills);
    const FillResult result = FindFill(board, words.At(level), options);
    nodesBefore += result.progress.nodes;
    const bool floorEnded = result.outcome == FillOutcome::Impossible ||
                            (result.outcome == FillOutcome::Stopped && floorTimedOut && !timedOut &&
                             stopSignals.caught == 0);
    if (floorEnded && level + 1 < words.Levels()) {
      if (!floorHasFill) {
        const std::string at = std::to_string(words.floors[level]);
        floorsLeft += (floorsLeft.empty() ? "" : ", ") +
                      (result.outcome == FillOutcome::Impossible
                           ? "no fill at " + at
                           : "none at " + at + " within " + SecondsText(floorSeconds));
      }
      ++level;
      floorStart = Clock::now();
      floorHasFill = false;
      floorTimedOut = false;
      continue;
    }
    if (result.outcome == FillOutcome::Impossible) {
      outcome.end = SearchEnd::NoOther;
      break;
    }
    if (result.outcome == FillOutcome::Stopped) {
      outcome.end = timedOut ? SearchEnd::TimeLimit : SearchEnd::Signal;
      break;
    }
    if (output.ToStandardOutput()) progress.Clear();
    {
      const Writing writing;
      outcome.outputProblem = output.Add(result.letters);
    }
    if (outcome.outputProblem) {
      outcome.end = SearchEnd::OutputFailed;
      break;
    }
    if (output.Closed()) {
      outcome.end = SearchEnd::OutputClosed;
      break;
    }
    if (!floorHasFill && words.floorWords != nullptr) {
      floorUsed(words.floors[level], floorsLeft);
      floorsLeft.clear();
    }
    floorHasFill = true;
    ++outcome.fills;
    found(outcome.fills, result.letters);
    fills.push_back(result.letters);
    options.exclude.push_back(result.letters);
  }
  progress.Clear();
  return outcome;
}

// The lines in after are printed as they are, so they have to bring their own line ends.
struct Failure {
  std::string message;
  int code;
  std::string after = {};  // lines written after the message
};

// How many words of each length the grid's slots need were read, so that a
// list read for too few words shows it: " (read 0 words of 3 letters, 12
// of 5)".
std::string WordsReadLine(const FillBoard& board, const WordLists& lists) {
  std::array<bool, kLongestFillWord + 1> needed{};
  for (const Slot& slot : FindSlots(board.shape)) {
    if (Searches(board, slot)) needed[static_cast<size_t>(slot.length)] = true;
  }
  std::string line;
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    if (!needed[length]) continue;
    const size_t count = lists[length].size();
    line += line.empty() ? " (read " + std::to_string(count) + (count == 1 ? " word" : " words") +
                               " of " + std::to_string(length) + " letters"
                         : ", " + std::to_string(count) + " of " + std::to_string(length);
  }
  return line.empty() ? line : line + ")";
}

// No fill was written: no fill exists, or the time limit came first.
Failure NoFillFailure(const Outcome& outcome, const std::string& wordsRead) {
  if (outcome.end == SearchEnd::NoOther) {
    return Failure{"no filling of the grid is possible with these words" + wordsRead,
                   kFillImpossible};
  }
  return Failure{"stopped by the time limit before any fill", kFillTimedOut};
}

// Fewer fills than --count, and why the search ended there.
std::string FewerFillsLine(const CommandLine& command, const Outcome& outcome) {
  const std::string found =
      std::to_string(outcome.fills) + " of " + std::to_string(command.count) + " fills found: ";
  return found + (outcome.end == SearchEnd::NoOther
                      ? "no other fill differs from those in a third of the free squares"
                      : "the time limit ran out");
}

bool HoldsNoWord(const WordLists& lists) {
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    if (!lists[length].empty()) return false;
  }
  return true;
}

std::optional<Failure> Run(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err, bool errIsTerminal,
                           bool catchSignals) {
  CommandLine command;
  if (Problem problem = ParseCommandLine(args, command)) return Failure{*problem, kFillBadInput};
  if (command.help || command.version) {
    out << (command.help ? kUsage : "tavorine-fill " TAVORINE_VERSION "\n");
    return std::nullopt;
  }
  if (Problem problem = CheckOutput(command.output)) return Failure{*problem, kFillBadInput};
  if (!ToStandardOutput(command)) {
    if (Problem problem = HeldByProgram(*command.output)) return Failure{*problem, kFillBadInput};
    // A device takes the documents as one stream, as standard output would.
    // (/dev/stdout is one whatever standard output is.)
    if (command.ipuz && command.count > 1 &&
        (NamesDevice(*command.output) || command.output->starts_with("/dev/"))) {
      return Failure{"several ipuz fills need -o NAME.ipuz (one file each: NAME-1.ipuz, ...); " +
                         *command.output + " is no file",
                     kFillBadInput};
    }
  }
  std::string bytes;
  if (Problem problem = ReadWholeInput(command.grid, in, bytes, kMostGridBytes))
    return Failure{*problem, kFillBadInput};
  const GridRead grid = ReadGrid(bytes, command.grid == "-" ? "standard input" : command.grid);
  if (!grid.error.empty()) return Failure{grid.error, kFillBadInput};
  if (Problem problem = ReadWholeInput(command.words, in, bytes))
    return Failure{*problem, kFillBadInput};
  // A word file's words and those of a list without scores have none:
  // --min-score takes them as 50.
  ScoredWords list;
  const WordsKind kind = KindOfWords(bytes);
  const bool scored = kind == WordsKind::kScoredList;
  if (kind != WordsKind::kWordFile) {
    list = ReadScoredWords(bytes, command.words == "-" ? "standard input" : command.words,
                           command.minScore);
    if (!list.error.empty()) return Failure{list.error, kFillBadInput};
  } else if (command.minScore.value_or(0) <= kUnscoredScore) {
    list.words = WordsOfFile(bytes, kLongestFillWord, &list.overLongest);
  }
  if (list.overLongest > 0) {
    err << "tavorine-fill: " << list.overLongest << " word" << (list.overLongest == 1 ? "" : "s")
        << " of more than " << kLongestFillWord << " letters skipped\n";
  }
  if (HoldsNoWord(list.words)) {
    std::string what = command.words + " holds no word of 2 to " +
                       std::to_string(kLongestFillWord) + " " +
                       (kind == WordsKind::kWordFile ? "capital letters" : "letters");
    if (command.minScore) what += " scoring at least " + std::to_string(*command.minScore);
    return Failure{what, kFillBadInput};
  }
  std::optional<OwnedWordIndex> index;
  FloorWords floorWords(list);
  SearchWords words;
  if (scored) {
    words.floorWords = &floorWords;
    words.floors = DistinctFloors(ScoreFloors(command.minScore), floorWords);
  } else {
    index.emplace(list.words);
    for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
      words.plain[length] = &index->Words(length);
    }
  }
  FillOutput output({command.output, command.ipuz, command.ipuz && command.count > 1, grid.text},
                    out);
  ProgressLine progress(err, errIsTerminal && !command.quiet);
  stopSignals.caught = 0;
  if (catchSignals) CatchStopSignals();
  // With scores, each fill's lowest and mean word score, unless quiet.
  const auto found = [&](size_t number, const FillLetters& letters) {
    if (!scored || command.quiet) return;
    progress.Clear();
    err << ScoreLine(number, letters, list) << std::flush;
  };
  const auto floorUsed = [&](int floor, const std::string& above) {
    if (command.quiet) return;
    progress.Clear();
    err << "tavorine-fill: score floor " << floor << (above.empty() ? "" : ": " + above) << "\n"
        << std::flush;
  };
  Outcome outcome = Search(command, grid.fill, words, output, progress, found, floorUsed);
  // Looked for while the signals still end it.
  std::string why;
  if (command.explain && outcome.fills == 0 && outcome.end == SearchEnd::NoOther) {
    why = WhyNoFillLines(grid.fill, words.At(words.Levels() - 1), command.allowRepeats,
                         command.explainTime, [] { return stopSignals.caught != 0; });
  }
  if (!outcome.outputProblem) {
    const Writing writing;
    outcome.outputProblem = output.Finish();
  }
  if (catchSignals) ReleaseStopSignals();
  if (outcome.outputProblem) return Failure{*outcome.outputProblem, kFillOutputFailed};
  if (outcome.end == SearchEnd::OutputClosed) return std::nullopt;
  if (const int signal = stopSignals.caught; signal != 0) {
    return Failure{std::string("stopped by ") + SignalName(signal) + " after " +
                       std::to_string(outcome.fills) + " of " + std::to_string(command.count) +
                       " fills",
                   kFillSignalBase + signal};
  }
  if (outcome.fills == 0) {
    Failure failure = NoFillFailure(outcome, WordsReadLine(grid.fill, list.words));
    failure.after = why;
    return failure;
  }
  if (static_cast<long>(outcome.fills) < command.count) {
    err << "tavorine-fill: " << FewerFillsLine(command, outcome) << "\n";
  }
  return std::nullopt;
}

}  // namespace

// No failure means the status of a written fill, which also covers --help, --version and an output
// closed early.
int RunFillTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, bool errIsTerminal, bool catchSignals) {
  const std::optional<Failure> failure = Run(args, in, out, err, errIsTerminal, catchSignals);
  if (!failure) return kFillWritten;
  err << "tavorine-fill: " << failure->message << "\n" << failure->after;
  return failure->code;
}

}  // namespace tav
