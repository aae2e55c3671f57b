// tavorine-gecode-fill: the fill of a grid file with the words of a word file,
// found by Gecode's restart search (Luby restarts, no-goods kept) on the
// model of gecode_fill_model.h, for measuring tavorine-fill against. Reads
// the grid (of any size) and the words with tavorine-fill's own readers,
// writes the fill as one line a row, and its figures as one line on standard
// error. Exit status as
// tavorine-fill: 0 filled, 1 impossible, 2 bad input, 3 stopped by the limit.
#include <getopt.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gecode/search.hh>
#include <iostream>
#include <memory>
#include <string>

#include "bench/gecode/gecode_fill_model.h"
#include "tools/fill_formats.h"
#include "tools/tool_files.h"

namespace {

using namespace tav;

constexpr const char* kUsage =
    "usage: tavorine-gecode-fill [--words FILE] [--time-limit SECONDS] [--seed N]\n"
    "                            [--restart-scale FAILURES] [--indexed] [GRID]\n"
    "--indexed: a word variable per slot, all different per length, instead of\n"
    "the slots of a length differing pairwise.\n";

struct CommandLine {
  std::string grid = "-";
  std::string words = "TAVORINE.DIC";
  double timeLimit = 60;
  unsigned seed = 1;
  unsigned long restartScale = 256;
  bool indexed = false;
};

// False makes main print the usage and exit with 2: for an unknown option, an option without its
// value, a second GRID or a restart scale of 0. With --version the process ends in here, before
// any file is read.
bool Parse(int argc, char** argv, CommandLine& command) {
  static const option kOptions[] = {
      {"words", required_argument, nullptr, 'w'},
      {"time-limit", required_argument, nullptr, 't'},
      {"seed", required_argument, nullptr, 's'},
      {"restart-scale", required_argument, nullptr, 'r'},
      {"indexed", no_argument, nullptr, 'i'},
      {"version", no_argument, nullptr, 'v'},
      {nullptr, 0, nullptr, 0},
  };
  for (;;) {
    // The empty short-option string leaves long options only; the letters in kOptions serve just
    // as labels for the switch.
    const int option = getopt_long(argc, argv, "", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'w':
        command.words = optarg;
        break;
      case 't':
        // Text that is not a number gives 0, and for 0 or less main sets no time stop at all.
        command.timeLimit = std::atof(optarg);
        break;
      case 's':
        command.seed = static_cast<unsigned>(std::strtoul(optarg, nullptr, 10));
        break;
      case 'r':
        command.restartScale = std::strtoul(optarg, nullptr, 10);
        break;
      case 'i':
        command.indexed = true;
        break;
      case 'v':
        std::cout << "tavorine-gecode-fill " TAVORINE_VERSION "\n";
        std::exit(0);
      default:
        return false;
    }
  }
  // optind now stands at the first argument that is not an option; with none, the grid stays "-".
  if (argc - optind > 1) return false;
  if (argc - optind == 1) command.grid = argv[optind];
  // Text that is not a number also gives a scale of 0, so it is refused here too.
  return command.restartScale > 0;
}

int Fail(const std::string& message) {
  std::cerr << "tavorine-gecode-fill: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine command;
  if (!Parse(argc, argv, command)) {
    std::cerr << kUsage;
    return 2;
  }
  std::string bytes;
  if (ToolProblem problem = ReadWholeInput(command.grid, std::cin, bytes)) return Fail(*problem);
  const GridRead read = ReadGrid(bytes, command.grid == "-" ? "standard input" : command.grid);
  if (!read.error.empty()) return Fail(read.error);
  // The grid is already parsed into `read`, so its bytes can be overwritten by those of the words.
  if (ToolProblem problem = ReadWholeInput(command.words, std::cin, bytes)) return Fail(*problem);

  // The clock starts once both files are read; the figure takes in parsing the words, building the
  // tables and posting the constraints as well as the search.
  const auto start = std::chrono::steady_clock::now();
  const peer::PeerLayout layout = peer::LayoutOf(read.fill.shape);
  // The engine searches on copies of the model.
  peer::FillModel model(read.fill, layout,
                        peer::WordTables(WordsOfFile(bytes, kLongestFillWord), command.indexed),
                        command.indexed, command.seed);
  Gecode::Search::Options options;
  // The cutoffs are Luby's sequence 1, 1, 2, 1, 1, 2, 4 times the scale: at 256, the runs end
  // after 256, 256, 512, 256 failures and so on.
  options.cutoff = Gecode::Search::Cutoff::luby(command.restartScale);
  options.nogoods_limit = 128;
  // options.stop is a bare pointer, so its owner is declared before the engine and outlives it.
  std::unique_ptr<Gecode::Search::Stop> stop;
  if (command.timeLimit > 0) {
    // Gecode takes milliseconds: 60 s becomes 60000. Its count starts here, after the model is
    // built, so the seconds printed can exceed the limit.
    stop.reset(Gecode::Search::Stop::time(static_cast<unsigned long>(command.timeLimit * 1000)));
    options.stop = stop.get();
  }
  Gecode::RBS<peer::FillModel, Gecode::DFS> engine(&model, options);
  // The caller owns the solution. Null comes back both when the limit struck and when the search
  // was exhausted, so stopped() has to tell the two apart below.
  const std::unique_ptr<peer::FillModel> fill(engine.next());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Gecode::Search::Statistics stats = engine.statistics();
  const char* outcome = fill ? "filled" : engine.stopped() ? "stopped" : "impossible";
  std::fprintf(stderr,
               "tavorine-gecode-fill: %s in %.3f s, %lu failures, %lu nodes, %lu restarts\n",
               outcome, seconds, stats.fail, stats.node, stats.restart);
  if (!fill) return engine.stopped() ? 3 : 1;
  const BoardShape& shape = read.fill.shape;
  for (int y = 1; y <= shape.height; ++y) {
    std::string row;
    for (int x = 1; x <= shape.width; ++x) {
      // The model was built on this same layout, so its indices fit Letter; -1 is black. Indices
      // 0, -1, 1 with letters B and E print B#E.
      const int index = layout.square[shape.Index({x, y})];
      row += index < 0 ? '#' : fill->Letter(index);
    }
    std::cout << row << '\n';
  }
  return 0;
}
